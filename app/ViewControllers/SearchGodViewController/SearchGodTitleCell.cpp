/*
 * Lays out a single caption by hand: the constructor fixes the look, and each configuration sets
 * the text and refits the label.
 */
#include "ViewControllers/SearchGodViewController/SearchGodTitleCell.h"

#include "ui/Screen.h"

namespace kvr {

SearchGodTitleCell::SearchGodTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), titleLabel_(std::make_shared<ui::Label>())
{
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // A left inset as wide as the screen pushes the separator line out of sight.
    separatorInset = ui::EdgeInsets{0, ui::Screen::main().bounds().width(), 0, 0};
    titleLabel_->setFont(ui::Font::systemFont(14));
    titleLabel_->setTextColor(ui::Color::rgb(123, 122, 124));
    contentView()->addSubview(titleLabel_);
}

void SearchGodTitleCell::configWithSearchGodViewModel(const SearchGodViewModel& model)
{
    titleLabel_->setText(model.titleCellTitleText);
    // Must follow the new text, because the frame below reuses the fitted size.
    titleLabel_->sizeToFit();
    titleLabel_->setFrame({14, 17, titleLabel_->frame().width(), titleLabel_->frame().height()});
}

} // namespace kvr

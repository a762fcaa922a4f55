/*
 * Builds a row with a caption on the left and a right-aligned text field filling the rest; the
 * constructor creates both views once and each layout pass recomputes their frames.
 */
#include "ViewControllers/OrderViewController/RemarkTableViewCell.h"

namespace kvr {

RemarkTableViewCell::RemarkTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      remarkLabel_(std::make_shared<ui::Label>()),
      remarkTextField_(std::make_shared<ui::TextField>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    remarkLabel_->setText("备注");
    remarkTextField_->setPlaceholder("求大神带我飞~");
    remarkTextField_->textAlignment = ui::TextAlignment::Right;
    remarkTextField_->returnKeyType = ui::ReturnKeyType::Done;
    contentView()->addSubview(remarkLabel_);
    contentView()->addSubview(remarkTextField_);
}

void RemarkTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // The field starts 10 after the caption's right edge (15 + 50) and stops 10 short of the
    // row's, so a width of 320 gives 235; below 85 it is held at 0.
    remarkLabel_->setFrame({{15, 0}, {50, size.height}});
    remarkTextField_->setFrame({{75, 0}, {std::max(0.0, size.width - 85), size.height}});
}

} // namespace kvr

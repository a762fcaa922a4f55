/*
 * Provides the plain title-and-entry row and the factories that give other rows the same label and
 * entry style. Accessors create each subview once and add it to the content view; layoutSubviews
 * uses them too, so it works on a cell that was never configured. Nothing here sets any text, so
 * the cell's user fills the title and entry through the accessors.
 */
#include "ViewControllers/ModifyVipViewController/ModifyVipTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kInset = 15;
constexpr double kLabelTop = 16;
constexpr double kLabelWidth = 100;

} // namespace

ModifyVipTableViewCell::ModifyVipTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    // Clipping matters because the title sits at a fixed top of 16 whatever the row's height; in a
    // row of height 0 it would otherwise be drawn over its neighbours.
    setClipsToBounds(true);
    contentView()->setClipsToBounds(true);
}

// Each call makes a new label that belongs to no view yet. ModifyVipInputVipCardNumberCell uses it
// as well, so a change of style here shows in both rows.
std::shared_ptr<ui::Label> ModifyVipTableViewCell::makeStaticLabel()
{
    auto label = std::make_shared<ui::Label>();
    label->setTextColor(ui::Color::white(0.29));
    label->setFont(KvrNestUtility::getFontForDeviceSize());
    return label;
}

std::shared_ptr<ui::TextField> ModifyVipTableViewCell::makeTextField()
{
    auto field = std::make_shared<ui::TextField>();
    field->setFont(KvrNestUtility::getFontForDeviceSize());
    field->textAlignment = ui::TextAlignment::Right;
    return field;
}

const std::shared_ptr<ui::Label>& ModifyVipTableViewCell::staticLabel()
{
    if (!staticLabel_) {
        staticLabel_ = makeStaticLabel();
        contentView()->addSubview(staticLabel_);
    }
    return staticLabel_;
}

const std::shared_ptr<ui::TextField>& ModifyVipTableViewCell::textField()
{
    if (!textField_) {
        textField_ = makeTextField();
        contentView()->addSubview(textField_);
    }
    return textField_;
}

void ModifyVipTableViewCell::configWithModifyVipViewModel(const ModifyVipViewModel&, ui::IndexPath)
{
    staticLabel();
    textField();
    setNeedsLayout();
}

void ModifyVipTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double labelHeight = staticLabel()->sizeThatFits({kLabelWidth, content.height()}).height;
    staticLabel_->setFrame({kInset, kLabelTop, kLabelWidth, labelHeight});
    const double fieldWidth = ui::Screen::main().bounds().width() / 2;
    const double fieldHeight = textField()->sizeThatFits({fieldWidth, content.height()}).height;
    // Right-aligned and centred on the title: on a screen and content 320 wide the entry is 160
    // wide and starts at 145, clear of the title's end at 115.
    textField_->setFrame({content.width() - kInset - fieldWidth, kLabelTop + labelHeight / 2 - fieldHeight / 2, fieldWidth, fieldHeight});
}

} // namespace kvr

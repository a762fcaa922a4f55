/*
 * Keeps a text field in the content view and places it anew at each layout pass.
 */
#include "ViewControllers/CashSettingsViewController/CashSettingCell.h"

#include "ui/Screen.h"

namespace kvr {

CashSettingCell::CashSettingCell() : ui::TableViewCell(ui::TableViewCellStyle::Value2), textField_(std::make_shared<ui::TextField>())
{
    textLabel()->setTextAlignment(ui::TextAlignment::Left);
    textField_->textAlignment = ui::TextAlignment::Right;
    contentView()->addSubview(textField_);
}

void CashSettingCell::layoutSubviews()
{
    // Must come first: the frames read below are set by the base layout.
    ui::TableViewCell::layoutSubviews();
    const double width = bounds().width() * 2 / 3;
    const double height = contentView()->bounds().height();
    double right = contentView()->bounds().width() - 15;
    if (const auto& accessory = accessoryView()) {
        const double gap = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 6 : 8.5;
        right = convertRect(accessory->frame(), contentView().get()).minX() - gap;
    }
    // With a 375-point row, an equally wide content view and no accessory: width 250, x = 360 -
    // 250 = 110.
    textField_->setFrame({right - width, 0, width, height});
}

} // namespace kvr

/*
 * Stacks two text lines in a table row, measuring each on every layout pass and centring it at a
 * fixed height.
 */
#include "ViewControllers/GetCashViewController/TowLabelCell.h"

#include "ui/Screen.h"

namespace kvr {
TowLabelCell::TowLabelCell() : labelOne_(ui::Label::make(ui::Font::systemFont(16))), labelTwo_(ui::Label::make(ui::Font::systemFont(16)))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->addSubview(labelOne_);
    contentView()->addSubview(labelTwo_);
}

void TowLabelCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double left = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 20 : 15;
    const double width = contentView()->bounds().width() - left;
    for (const auto& [label, centre] : {std::pair{labelOne_, 25.0}, std::pair{labelTwo_, 66.0}}) {
        // Half the measured height is taken off the centre, so a first label 20 points high starts
        // at y = 25 - 10 = 15.
        const double height = label->sizeThatFits({width, 0}).height;
        label->setFrame({left, centre - height / 2, width, height});
    }
}

} // namespace kvr

/*
 * Stretches one centred label across the cell's full width, 8 points from the top, measuring its
 * height from its text again at each layout.
 */
#include "ViewControllers/UserLovedMeViewController/UserLovedMeHeaderCellTableViewCell.h"

namespace kvr {
namespace {

constexpr double kLovedMeHeaderTop = 8;

} // namespace

UserLovedMeHeaderCellTableViewCell::UserLovedMeHeaderCellTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ""), label_(std::make_shared<ui::Label>())
{
    label_->setFont(ui::Font::systemFont(14));
    label_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(label_);
}

void UserLovedMeHeaderCellTableViewCell::layoutSubviews()
{
    // Runs first, so that the content view has its final width when the label's frame is computed.
    ui::TableViewCell::layoutSubviews();
    const double height = label_->sizeThatFits({0, 0}).height;
    label_->setFrame({0, kLovedMeHeaderTop, contentView()->bounds().width(), height});
}

} // namespace kvr

/*
 * Hosts the details card in a table row: the constructor wires the card's taps to the cell's
 * blocks, and configuring the cell settles the card's frame before filling it.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoTableViewCell.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kExtraCardInset = 5;

} // namespace

UserProfileExtraInfoTableViewCell::UserProfileExtraInfoTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), userProfileExtraInfoView_(std::make_shared<UserProfileExtraInfoView>())
{
    setBackgroundColor(ui::Color::clearColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->addSubview(userProfileExtraInfoView_);
    // The card belongs to the cell, so these blocks never outlive it.
    userProfileExtraInfoView_->showAllGroupsBlock = [this] {
        // The cell's own block is looked up at tap time, so the page can set it after
        // construction.
        if (showAllGroupsBlock)
            showAllGroupsBlock();
    };
    userProfileExtraInfoView_->groupDetailTapBlock = [this](const std::shared_ptr<ui::View>& tapped) {
        if (userDetailGroupTapBlock)
            userDetailGroupTapBlock(tapped);
    };
}

void UserProfileExtraInfoTableViewCell::configWithUserProfileViewModel(const UserProfileViewModel& model, bool isShowAllGroup)
{
    // The full height decides, whether or not all groups are shown.
    collapsed_ = !(model.extraInfoCellHeight > 0);
    // Layout is forced now so that the card already has its new frame when it is filled.
    setNeedsLayout();
    layoutIfNeeded();
    userProfileExtraInfoView_->configWithUserProfileViewModel(model, isShowAllGroup);
}

void UserProfileExtraInfoTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // A content width of 320 leaves the card 310; rows narrower than both insets give 0.
    const double width = std::max(0.0, bounds.width() - 2 * kExtraCardInset);
    const double height = collapsed_ ? 0 : std::max(0.0, bounds.height() - 2 * kExtraCardInset);
    userProfileExtraInfoView_->setFrame({kExtraCardInset, kExtraCardInset, width, height});
}

} // namespace kvr

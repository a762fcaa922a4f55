/*
 * Adds a round, web-loaded picture to the caption row. The image view is made once with the cell,
 * configuring loads the group's avatar into it with a placeholder, and layout pins it to the right
 * edge.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupAvatarSettingTableViewCell.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kGroupAvatarSettingSide = 60;

} // namespace

GroupAvatarSettingTableViewCell::GroupAvatarSettingTableViewCell()
    : GroupSettingCaptionCell("Group Avatar"), groupAvatarImageView_(std::make_shared<ui::ImageView>())
{
    // Half the side turns the square into a circle, so the frame set in layoutSubviews must keep
    // this same side.
    groupAvatarImageView_->setCornerRadius(kGroupAvatarSettingSide / 2);
    groupAvatarImageView_->setClipsToBounds(true);
    contentView()->addSubview(groupAvatarImageView_);
}

void GroupAvatarSettingTableViewCell::configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model)
{
    ui::WebImage::shared().setImage(*groupAvatarImageView_, model.groupAvatarURL(), ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
}

void GroupAvatarSettingTableViewCell::layoutSubviews()
{
    GroupSettingCaptionCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // Centred vertically: in content 320 wide and 80 high, with an inset of 16, the picture sits
    // at x = 320 - 16 - 60 = 244 and y = 10.
    groupAvatarImageView_->setFrame({bounds.width() - kSideInset - kGroupAvatarSettingSide, (bounds.height() - kGroupAvatarSettingSide) / 2,
                                     kGroupAvatarSettingSide, kGroupAvatarSettingSide});
}

} // namespace kvr

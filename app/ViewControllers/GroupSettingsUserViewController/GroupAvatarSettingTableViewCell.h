#pragma once
// The avatar row of the owner's group settings: "Group Avatar" and the group's picture in a
// 60-point circle 16 points from the right.
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingCaptionCell.h"

#include "ui/ImageView.h"

#include <memory>

namespace kvr {

class GroupAvatarSettingTableViewCell final : public GroupSettingCaptionCell {
public:
    GroupAvatarSettingTableViewCell();

    void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) override;
    void layoutSubviews() override;

    const ui::LabelPtr& groupAvatarStaticLabel() const { return captionLabel(); }
    const std::shared_ptr<ui::ImageView>& groupAvatarImageView() const { return groupAvatarImageView_; }

private:
    std::shared_ptr<ui::ImageView> groupAvatarImageView_;
};

} // namespace kvr

#pragma once
// The 81-point card of the group on the invite screen: the round 64-point group picture, and right
// of it the name over the location pin and the place name.
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class InviteFriendsJoinGroupTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 81;

    InviteFriendsJoinGroupTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& groupAvatarImageView() const { return groupAvatarImageView_; }
    const ui::LabelPtr& groupNameLabel() const { return groupNameLabel_; }
    const std::shared_ptr<ui::ImageView>& poiImageView() const { return poiImageView_; }
    const ui::LabelPtr& groupPOINameLabel() const { return groupPOINameLabel_; }

    void configWithInviteFriendsJoinGroupViewModel(const InviteFriendsJoinGroupViewModel& viewModel);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> groupAvatarImageView_;
    ui::LabelPtr groupNameLabel_;
    std::shared_ptr<ui::ImageView> poiImageView_;
    ui::LabelPtr groupPOINameLabel_;
};

} // namespace kvr

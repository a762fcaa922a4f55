#pragma once
// A member row of a group's member list, 86 points high: avatar, name, distance and last online on
// the right, zodiac sign and age in the gender's colour with the member's god-category icons in a
// strip after it, and the signature. The strip takes no touches, so a tap anywhere selects the row;
// it scrolls only when the icons are wider than the room the screen leaves for them.
#include "ViewControllers/GroupManagementViewController/GroupManagementViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <vector>

namespace kvr {

class GroupManagementTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GroupManagementTableViewCellId";
    static constexpr double kRowHeight = 86;

    GroupManagementTableViewCell();

    void configWithGroupManagementViewModel(const GroupManagementViewModel& model);
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNickNameLabel() const { return userNickNameLabel_; }
    const ui::LabelPtr& userExtraInfoLabel() const { return userExtraInfoLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& userSignatureLabel() const { return userSignatureLabel_; }
    const std::shared_ptr<ui::ScrollView>& gameIconsScrollView() const { return gameIconsScrollView_; }

private:
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr userExtraInfoLabel_;
    ui::LabelPtr userNickNameLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr userSignatureLabel_;
    std::shared_ptr<ui::ScrollView> gameIconsScrollView_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr

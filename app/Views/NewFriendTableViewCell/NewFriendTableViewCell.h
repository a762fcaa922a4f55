#pragma once
// The user row of the new-friends list: the people-list row (avatar, nickname, distance and last
// online, zodiac sign and age with the god-category icons, signature) with a follow-back button on
// the right. The button shows the mutual-follow picture for an `is_friend` of non-zero value and
// the follow picture otherwise; a tap asks the owner (`followBlock`, with the user's token) to
// follow, except for an `is_friend` of "1". The cell changes nothing itself.
#include "Models/NearUsersListViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class NewFriendTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kMutualFollowImage = "huxiangguanzhu copy";
    static constexpr const char* kFollowImage = "dongtai_newfriend_guanzhu";

    NewFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::string& cellID() const { return cellID_; }
    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& userNickNameLabel() const { return userNickNameLabel_; }
    const ui::LabelPtr& userExtraInfoLabel() const { return userExtraInfoLabel_; }
    const ui::LabelPtr& userSignatureLabel() const { return userSignatureLabel_; }
    const std::shared_ptr<ui::Button>& followButton() const { return followButton_; }
    const std::shared_ptr<NearUsersListViewModel>& nearUsersListViewModel() const { return nearUsersListViewModel_; }

    /// Set by the owner: follow the user of this token.
    std::function<void(const std::string& userToken)> followBlock;

    void configWithNearUsersListViewModel(const std::shared_ptr<NearUsersListViewModel>& model);
    void followButtonAction();
    void layoutSubviews() override;

private:
    std::string cellID_;
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr userNickNameLabel_;
    ui::LabelPtr userExtraInfoLabel_;
    ui::LabelPtr userSignatureLabel_;
    std::shared_ptr<ui::Button> followButton_;
    std::shared_ptr<NearUsersListViewModel> nearUsersListViewModel_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr

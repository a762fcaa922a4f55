#pragma once
// The 86-point row of a followed user: avatar, name, the distance and last-online line, the zodiac
// sign and age in the gender colour with the god-category icons after it, the signature, and the
// mutual-follow picture for a user whose `is_friend` has a non-zero integer value. Each
// configuration first removes the icons of the row's previous use (content subviews tagged 9527
// or more) and adds one 14-point icon per address, tagged 9527 + its position. A hide flag hides
// the distance line.
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class ContactFriendTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kRelationshipImage = "huxiangguanzhu copy";

    ContactFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNickNameLabel() const { return userNickNameLabel_; }
    const ui::LabelPtr& userExtraInfoLabel() const { return userExtraInfoLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& userSignatureLabel() const { return userSignatureLabel_; }
    const std::shared_ptr<ui::ImageView>& relationShipImageView() const { return relationShipImageView_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& gameIcons() const { return icons_; }

    void configWithContactViewModel(const ContactViewModel& model, bool shouldHidInfo);
    void layoutSubviews() override;

protected:
    /// Fills the row; `hideInfo` hides the distance line.
    void configure(const UserRowModel& model, bool hideInfo);

private:
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr userNickNameLabel_;
    ui::LabelPtr userExtraInfoLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr userSignatureLabel_;
    std::shared_ptr<ui::ImageView> relationShipImageView_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr

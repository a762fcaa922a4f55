#pragma once
// The 86-point row of a user found on the adding-friends screen: avatar, name, the distance and
// last-online line, the zodiac sign and age in the gender colour followed by the 14-point
// god-category icons (each fill removes those of the row's previous use), and the signature. The
// row has no follow control: following happens on the profile.
#include "ViewControllers/AddFriendViewController/AddFriendViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class AddFriendTableViewCell : public ui::TableViewCell {
public:
    AddFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::string& reuseID() const { return reuseID_; }
    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNickNameLabel() const { return userNickNameLabel_; }
    const ui::LabelPtr& userExtraInfoLabel() const { return userExtraInfoLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& userSignatureLabel() const { return userSignatureLabel_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& gameIcons() const { return icons_; }

    void configWithAddFriendViewModel(const AddFriendViewModel& model);
    void layoutSubviews() override;

private:
    std::string reuseID_;
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr userNickNameLabel_;
    ui::LabelPtr userExtraInfoLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr userSignatureLabel_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr

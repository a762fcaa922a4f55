#pragma once
// A plain user row of the people lists: avatar, nickname, distance and last online on the right,
// zodiac sign and age in the gender's colour with the user's god-category icons after it, and the
// signature. Every fill rebuilds the icons, so a reused cell keeps none of an earlier row's. The
// following list's rows ("FollowingCellId", "FollowersCellId") have a 70-point
// avatar and no signature line; the others a 68-point avatar and the signature.
#include "Models/NearUsersListViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class NearUsersTableViewCell : public ui::TableViewCell {
public:
    NearUsersTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::string& cellID() const { return cellID_; }
    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& userNickNameLabel() const { return userNickNameLabel_; }
    const ui::LabelPtr& userExtraInfoLabel() const { return userExtraInfoLabel_; }
    /// Nothing on the following list's rows.
    const ui::LabelPtr& userSignatureLabel() const { return userSignatureLabel_; }

    void configWithNearUsersListViewModel(const NearUsersListViewModel& model);
    void layoutSubviews() override;

private:
    bool isFollowingRow() const;

    std::string cellID_;
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr userNickNameLabel_;
    ui::LabelPtr userExtraInfoLabel_;
    ui::LabelPtr userSignatureLabel_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr

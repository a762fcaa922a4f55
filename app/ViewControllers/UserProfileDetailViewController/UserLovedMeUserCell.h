#pragma once
// A row of the list of users who loved a god: a small rounded avatar and the user's nickname.
#include "Models/GodLoveLogViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class UserLovedMeUserCell : public ui::TableViewCell {
public:
    UserLovedMeUserCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::ImageViewPtr& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNameLabel() const { return userNameLabel_; }

    void configWithGodLoveLogViewModel(const GodLoveLogViewModel& model);
    void layoutSubviews() override;

private:
    ui::ImageViewPtr userAvatarImageView_;
    ui::LabelPtr userNameLabel_;
};

} // namespace kvr

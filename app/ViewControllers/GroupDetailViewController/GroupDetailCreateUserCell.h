#pragma once
// The group page's owner row: the caption "CreateUser", the owner's avatar (a tap reports it) and
// nickname, from the view model; an empty name and the default avatar when the group has no owner.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class GroupDetailCreateUserCell : public ui::TableViewCell {
public:
    GroupDetailCreateUserCell();

    std::function<void()> avatarImageViewTapActionBlock;

    void configWithGroupDetail(const GroupDetailViewModel& viewModel);

    const ui::LabelPtr& createUserStaticLabel() const { return createUserStaticLabel_; }
    const ui::ImageViewPtr& createUserAvatarImageView() const { return createUserAvatarImageView_; }
    const ui::LabelPtr& createUserNameLabel() const { return createUserNameLabel_; }

    void layoutSubviews() override;

private:
    void avatarImageViewTapAction();

    ui::LabelPtr createUserStaticLabel_;
    ui::ImageViewPtr createUserAvatarImageView_;
    ui::LabelPtr createUserNameLabel_;
};

} // namespace kvr

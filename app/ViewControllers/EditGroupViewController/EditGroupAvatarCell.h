#pragma once
// The group editor's avatar row: the group's picture, 80 points square with rounded corners and a
// white border, 8 points below the top and centred; a tap on it calls the row's block. The editor
// makes it and gives it the block, but shows the avatar as the first photo tile instead.
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "ui/ImageView.h"
#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class EditGroupAvatarCell final : public ui::TableViewCell {
public:
    static constexpr double kAvatarSide = 80;

    EditGroupAvatarCell();

    std::function<void()> avatarImageViewTapActionBlock;

    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel);
    void avatarImageViewTapAction();
    void layoutSubviews() override;

private:
    ui::ImageViewPtr avatarImageView_;
};

} // namespace kvr

#pragma once
// The group page's members row: "成员（n人）" over a grid of up to three lines of member avatars
// (numberOfItemsInRow a line, by the screen's size class). The slots are made once; a configuration
// shows exactly as many as there are members, at most three lines, and a tap on slot i reports i.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <vector>

namespace kvr {

class GroupAllMembersAvatarCell : public ui::TableViewCell {
public:
    GroupAllMembersAvatarCell();

    std::function<void(long index)> avatarImageViewBlock;

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel);

    const ui::LabelPtr& memberCountLabel() const { return memberCountLabel_; }
    const std::vector<ui::ImageViewPtr>& avatarImageViewArray() const { return avatarImageViewArray_; }
    unsigned long numberOfItemsInRow() const { return numberOfItemsInRow_; }

private:
    void avatarImageViewTapAction(long index);

    ui::LabelPtr memberCountLabel_;
    std::vector<ui::ImageViewPtr> avatarImageViewArray_;
    unsigned long numberOfItemsInRow_;
};

} // namespace kvr

#pragma once
// The group page's first row: a white card with the group's round avatar, its name, the tag as a
// bordered chip, the description, the place line (pin, place name, "|distance ＞") and up to four
// album photos. It only shows a view model and reports taps: on the avatar, on photo slot i, and on
// the place name or the distance. Every view exists from construction; a configuration changes
// texts, pictures, visibility, the chip's height and the place line's position only.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>

namespace kvr {

class GroupDetailMainInfoTableViewCell : public ui::TableViewCell {
public:
    static constexpr size_t kPhotoSlots = 4;

    GroupDetailMainInfoTableViewCell();

    std::function<void()> jumpToMapViewBlock;
    std::function<void(long index)> imageViewTapBlock;
    std::function<void()> avatarImageViewTapBlock;

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel);

    const std::array<ui::ImageViewPtr, kPhotoSlots>& groupPhotoImageViewList() const { return groupPhotoImageViewList_; }
    const ui::ImageViewPtr& groupAvatarImageView() const { return groupAvatarImageView_; }
    const ui::LabelPtr& groupNameLabel() const { return groupNameLabel_; }
    const ui::LabelPtr& groupTagLabel() const { return groupTagLabel_; }
    const ui::LabelPtr& groupDescriptionLabel() const { return groupDescriptionLabel_; }
    const ui::ImageViewPtr& groupAddressImageView() const { return groupAddressImageView_; }
    const ui::LabelPtr& groupAddressLabel() const { return groupAddressLabel_; }
    const ui::LabelPtr& groupDistanceLabel() const { return groupDistanceLabel_; }

    void layoutSubviews() override;

private:
    void avatarImageViewTapAction();
    void imageViewTapAction(long index);
    void groupAddressLabelTapAction();
    void jumpToMapViewAction();

    std::array<ui::ImageViewPtr, kPhotoSlots> groupPhotoImageViewList_;
    ui::ImageViewPtr groupAvatarImageView_;
    ui::LabelPtr groupNameLabel_;
    ui::LabelPtr groupTagLabel_;
    ui::LabelPtr groupDescriptionLabel_;
    ui::ImageViewPtr groupAddressImageView_;
    ui::LabelPtr groupAddressLabel_;
    ui::LabelPtr groupDistanceLabel_;
    /// The place label's left edge, set at each configuration.
    double addressLeft_ = 0;
    double tagHeight_ = 18;
};

} // namespace kvr

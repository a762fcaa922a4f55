#pragma once
// Four rows of a group in a list layout, each filled from the group page's view model: a member
// strip, the address, four picture squares (the avatar and the first three photos) and the tag with
// the description. The captions sit 14 points from the left and the values from 75 points. No
// screen shows them; their host chooses their heights. Taps on an avatar of the strip or on a
// square report its index to the row's block.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>

namespace kvr {

/// "Members", the member count and a scrolling strip of the members' avatars.
class GroupDetailMembersCell final : public ui::TableViewCell {
public:
    static constexpr long kFirstAvatarTag = 9527;

    GroupDetailMembersCell();

    std::function<void(long index)> avatarImageViewTapActionBlock;

    const ui::LabelPtr& membersStaticLabel() const { return membersStaticLabel_; }
    const ui::LabelPtr& membersCountInfoLabel() const { return membersCountInfoLabel_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel);
    void layoutSubviews() override;

private:
    void avatarImageViewTapAction(const ui::View& tapped);

    ui::LabelPtr membersStaticLabel_;
    ui::LabelPtr membersCountInfoLabel_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};

/// "Address" and the place with its distance.
class GroupDetailPositionCell final : public ui::TableViewCell {
public:
    GroupDetailPositionCell();

    const ui::LabelPtr& positionInfoStaticLabel() const { return positionInfoStaticLabel_; }
    const ui::LabelPtr& positionInfoLabel() const { return positionInfoLabel_; }

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel);
    void layoutSubviews() override;

private:
    ui::LabelPtr positionInfoStaticLabel_;
    ui::LabelPtr positionInfoLabel_;
};

/// Four squares filling the screen's width: the group's avatar, then up to three album photos.
class GroupDetailPhotosCell final : public ui::TableViewCell {
public:
    static constexpr long kFirstSquareTag = 9527;
    static constexpr size_t kSquares = 4;

    GroupDetailPhotosCell();

    std::function<void(long index)> imageViewTapActionBlock;

    /// Square `index`: `imageView_0` (the avatar) to `imageView_3`.
    const ui::ImageViewPtr& imageView(size_t index) const { return squares_.at(index); }
    double gapValue() const { return gapValue_; }
    double imageHeight() const { return imageHeight_; }

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel);

private:
    void imageViewTapAction(const ui::View& tapped);

    std::array<ui::ImageViewPtr, kSquares> squares_;
    double gapValue_;
    double imageHeight_;
};

/// "Tag" with the tag chip, a line, and "Description" with the description.
class GroupDetailInfoCell final : public ui::TableViewCell {
public:
    GroupDetailInfoCell();

    const ui::LabelPtr& tagNameLabel() const { return tagNameLabel_; }
    const ui::LabelPtr& tagStaticLabel() const { return tagStaticLabel_; }
    const ui::LabelPtr& groupDescriptionLabel() const { return groupDescriptionLabel_; }
    const ui::LabelPtr& groupDescriptionStaticLabel() const { return groupDescriptionStaticLabel_; }
    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }

    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel);
    void layoutSubviews() override;

private:
    ui::LabelPtr tagNameLabel_;
    ui::LabelPtr tagStaticLabel_;
    ui::LabelPtr groupDescriptionLabel_;
    ui::LabelPtr groupDescriptionStaticLabel_;
    std::shared_ptr<ui::View> lineView_;
    ui::Size tagSize_;
};

} // namespace kvr

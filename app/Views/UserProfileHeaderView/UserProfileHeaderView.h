#pragma once
// The top block of a user's page: the cover across the full width with a dark shade at its top and
// bottom edges, the avatar at the lower left, and beside it the name with the verification mark, a
// badge coloured by gender with the star sign and age, the distance and last-seen line, and the
// signature. Taps on the avatar and on the cover go to the owner with the tapped image view.
//
// The cover is 243 high and pinned to the header's bottom, whatever the header's own height. The
// shades show once the cover's load has reported back.
#include "Models/SelectGodDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>

namespace kvr {

class UserProfileHeaderView : public ui::View {
public:
    using ImageViewTapBlock = std::function<void(ui::ImageView& tapped)>;

    static constexpr double kCoverHeight = 243;

    /// `initWithFrame:`
    explicit UserProfileHeaderView(ui::Rect frame);

    /// Fills the header from a responding god's detail.
    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);

    void setPhotoImageViewTapActionBlock(ImageViewTapBlock block) { photoImageViewTapActionBlock_ = std::move(block); }
    void setBackgroundImageViewTapActionBlock(ImageViewTapBlock block) { backgroundImageViewTapActionBlock_ = std::move(block); }
    const ImageViewTapBlock& photoImageViewTapActionBlock() const { return photoImageViewTapActionBlock_; }
    const ImageViewTapBlock& backgroundImageViewTapActionBlock() const { return backgroundImageViewTapActionBlock_; }

    const ui::ImageViewPtr backgroundImageView;
    const std::shared_ptr<ui::View> topShadowLayerView;
    const std::shared_ptr<ui::View> bottomShadowLayerView;
    const ui::ImageViewPtr avatarImageView;
    const ui::LabelPtr nickNameLabel;
    const ui::LabelPtr ageLabel;
    const ui::LabelPtr signatureLabel;
    const ui::LabelPtr distanceAndTimeLabel;
    const ui::ImageViewPtr authImageView;
    const ui::ImageViewPtr placeholderTextImageView;

private:
    void configUserInterface();
    void showPictures(const std::string& coverUrl, const std::string& avatarUrl);
    void showName(const std::string& name);
    void layOutBadge();

    ImageViewTapBlock photoImageViewTapActionBlock_;
    ImageViewTapBlock backgroundImageViewTapActionBlock_;
};

} // namespace kvr

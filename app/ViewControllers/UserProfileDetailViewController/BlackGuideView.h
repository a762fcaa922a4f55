#pragma once
// The one-time guide over a god's profile: the whole screen darkened except a clear band from 303
// to 395 points down, through which the first category row shows, with the guide picture above
// the band. The profile page decides when it shows and removes it.
#include "ui/ImageView.h"
#include "ui/View.h"

#include <memory>

namespace kvr {

class BlackGuideView : public ui::View {
public:
    explicit BlackGuideView(ui::Rect frame);

    const ui::ImageViewPtr& upperShade() const { return upperShade_; }
    const ui::ImageViewPtr& lowerShade() const { return lowerShade_; }
    const ui::ImageViewPtr& guideImageView() const { return guideImageView_; }

private:
    ui::ImageViewPtr upperShade_;
    ui::ImageViewPtr lowerShade_;
    ui::ImageViewPtr guideImageView_;
};

} // namespace kvr

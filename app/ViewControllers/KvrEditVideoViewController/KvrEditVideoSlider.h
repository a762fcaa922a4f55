#pragma once
// The clip-length slider of the trimming screen: a thumb picture and a 5-point track along the top
// of its bounds. Also the thumbnails of the strip under it.
#include "media/MediaTime.h"
#include "ui/Slider.h"

#include <memory>

namespace kvr {

class KvrEditVideoSlider : public ui::Slider {
public:
    explicit KvrEditVideoSlider(ui::Rect frame);
    ui::Rect trackRectForBounds(ui::Rect bounds) const override { return {bounds.x(), bounds.y(), bounds.width(), 5}; }
};

/// One frame of the strip: its picture and the time it was taken from.
class KvrVideoThumbnail {
public:
    static std::shared_ptr<const KvrVideoThumbnail> thumbnailWithImage(ui::ImagePtr image, media::MediaTime time)
    {
        return std::make_shared<const KvrVideoThumbnail>(std::move(image), time);
    }
    KvrVideoThumbnail(ui::ImagePtr image, media::MediaTime time) : image_(std::move(image)), time_(time) {}

    const ui::ImagePtr& image() const { return image_; }
    media::MediaTime time() const { return time_; }

private:
    const ui::ImagePtr image_;
    const media::MediaTime time_;
};

} // namespace kvr

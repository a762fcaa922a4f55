#include "Vender/Category/UIKit/UIImage/UIImage+Resize.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cmath>

namespace kvr::imageresize {

ui::ImagePtr croppedImage(const ui::ImagePtr& image, ui::Rect rect)
{
    if (!image || !std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
        return nullptr;
    const ui::Size pixels = image->pixelSize();
    const double left = std::clamp(std::floor(rect.minX()), 0.0, pixels.width);
    const double top = std::clamp(std::floor(rect.minY()), 0.0, pixels.height);
    const double right = std::clamp(std::ceil(rect.maxX()), 0.0, pixels.width);
    const double bottom = std::clamp(std::ceil(rect.maxY()), 0.0, pixels.height);
    if (right <= left || bottom <= top) {
        KVR_LOGW("crop rectangle holds no pixel of a {} x {} picture", pixels.width, pixels.height);
        return nullptr;
    }
    const auto source = image->surface();
    if (!source)
        return nullptr;
    return ui::Image::draw({right - left, bottom - top}, 1, [&](cairo_t* cairo) {
        cairo_set_source_surface(cairo, source.get(), -left, -top);
        cairo_paint(cairo);
    });
}

} // namespace kvr::imageresize

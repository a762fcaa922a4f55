/*
 * Redraws a picture so that its stored bitmap appears upright for a given orientation. The
 * orientation picks a matrix that turns or mirrors the bitmap and shifts it back into view, while
 * isTransposed decides whether the canvas swaps width and height; the two must agree, or part of
 * the picture falls outside.
 */
#include "UIImage+FixOrientation.h"

#include "foundation/Log.h"

#include <optional>

namespace kvr::imageorientation {
namespace {

/// Where the stored bitmap's point (x, y) lands in the upright picture, for a bitmap of w x h.
std::optional<cairo_matrix_t> uprightTransform(ImageOrientation orientation, double w, double h)
{
    cairo_matrix_t m;
    switch (orientation) {
    case ImageOrientation::Up: cairo_matrix_init(&m, 1, 0, 0, 1, 0, 0); break;
    case ImageOrientation::Down: cairo_matrix_init(&m, -1, 0, 0, -1, w, h); break;
    // The arguments are xx, yx, xy, yy, x0, y0, so here x' = y and y' = w - x: in a 4 x 3 bitmap
    // the top right corner (4, 0) lands at (0, 0).
    case ImageOrientation::Left: cairo_matrix_init(&m, 0, -1, 1, 0, 0, w); break;
    case ImageOrientation::Right: cairo_matrix_init(&m, 0, 1, -1, 0, h, 0); break;
    case ImageOrientation::UpMirrored: cairo_matrix_init(&m, -1, 0, 0, 1, w, 0); break;
    case ImageOrientation::DownMirrored: cairo_matrix_init(&m, 1, 0, 0, -1, 0, h); break;
    case ImageOrientation::LeftMirrored: cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0); break;
    case ImageOrientation::RightMirrored: cairo_matrix_init(&m, 0, -1, -1, 0, h, w); break;
    // Reached by a value outside the enumeration, such as a number cast to it; the caller then
    // keeps the picture as it is.
    default: return std::nullopt;
    }
    return m;
}

} // namespace

bool isTransposed(ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored: return true;
    default: return false;
    }
}

ui::ImagePtr fixOrientation(const ui::ImagePtr& image, ImageOrientation orientation)
{
    if (!image || orientation == ImageOrientation::Up)
        return image;
    const auto size = image->size();
    const auto transform = uprightTransform(orientation, size.width, size.height);
    if (!transform) {
        KVR_LOGW("invalid image orientation {}", static_cast<int>(orientation));
        return image;
    }
    const ui::Size upright = isTransposed(orientation) ? ui::Size{size.height, size.width} : size;
    const auto source = image->surface();
    return ui::Image::draw(upright, image->scale(), [&](cairo_t* cairo) {
        // Cairo applies the later call to the drawing first, so pixels become points before the
        // turn. The matrix's shifts are in points, and the opposite order would shrink them by the
        // picture's scale.
        cairo_transform(cairo, &*transform);
        cairo_scale(cairo, 1 / image->scale(), 1 / image->scale());
        cairo_set_source_surface(cairo, source.get(), 0, 0);
        cairo_paint(cairo);
    });
}

} // namespace kvr::imageorientation

/*
 * Draws pictures into new bitmaps of another size, angle or extent. The sizing calls form a chain:
 * the content-mode call turns bounds into a size, the orientation call turns that size into a
 * transform, and the last one draws the bitmap under the transform on a black canvas. Turning by
 * an angle and cropping skip that chain and draw straight onto a canvas of their own. Nothing is
 * kept between calls, and failure comes back as a null picture that the caller must check for.
 */
#include "UIImage+Resize.h"

#include "Bitmap.h"
#include "foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvr::imageresize {
namespace {

using bitmap::drawable;

// Default and Medium both take the last branch, as would a value outside the enumeration. None
// keeps hard pixel edges.
cairo_filter_t filterFor(InterpolationQuality quality)
{
    switch (quality) {
    case InterpolationQuality::None: return CAIRO_FILTER_NEAREST;
    case InterpolationQuality::Low: return CAIRO_FILTER_FAST;
    case InterpolationQuality::High: return CAIRO_FILTER_BEST;
    default: return CAIRO_FILTER_GOOD;
    }
}

/// `step` first, then `transform`: the phone's transform helpers add each new step in front.
ui::Transform before(const ui::Transform& step, const ui::Transform& transform) { return step.concat(transform); }

// Both sides read a point as x' = a*x + c*y + tx and y' = b*x + d*y + ty, so the six numbers pass
// over in the same order.
cairo_matrix_t matrixOf(const ui::Transform& t)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return matrix;
}

} // namespace

// `size` is that of the upright result, not of the bitmap. For Right and a size of 2 x 4 the
// bitmap is drawn 4 x 2: a point (x, y) turns to (y, -x) and the shift by h gives (y, 4 - x),
// which lies inside 2 x 4. Without the shift the turned bitmap would fall outside the canvas.
ui::Transform transformForOrientation(ui::Size size, ImageOrientation orientation)
{
    using enum ImageOrientation;
    const double w = size.width;
    const double h = size.height;
    ui::Transform transform;
    switch (orientation) {
    case Down:
    case DownMirrored:
        transform = before(ui::Transform::translation(w, h), transform);
        transform = before(ui::Transform::rotation(std::numbers::pi), transform);
        break;
    case Left:
    case LeftMirrored:
        transform = before(ui::Transform::translation(w, 0), transform);
        transform = before(ui::Transform::rotation(std::numbers::pi / 2), transform);
        break;
    case Right:
    case RightMirrored:
        transform = before(ui::Transform::translation(0, h), transform);
        transform = before(ui::Transform::rotation(-std::numbers::pi / 2), transform);
        break;
    default: break;
    }
    switch (orientation) {
    case UpMirrored:
    case DownMirrored:
        transform = before(ui::Transform::translation(w, 0), transform);
        transform = before(ui::Transform::scale(-1, 1), transform);
        break;
    case LeftMirrored:
    case RightMirrored:
        // The mirroring acts before the turn, while the bitmap still lies on its side, so its
        // extent along x is h here and w in the cases above.
        transform = before(ui::Transform::translation(h, 0), transform);
        transform = before(ui::Transform::scale(-1, 1), transform);
        break;
    default: break;
    }
    return transform;
}

ui::ImagePtr resizedImage(const ui::ImagePtr& image, ui::Size size, const ui::Transform& transform,
                          bool drawTransposed, InterpolationQuality quality)
{
    if (!drawable(image, "resizedImage"))
        return nullptr;
    const ui::Size whole{std::round(size.width), std::round(size.height)};
    // The rectangle is given in the space before `transform`, so a quarter turn to 30 x 40 needs a
    // rectangle of 40 x 30.
    const ui::Rect target = drawTransposed ? ui::Rect{0, 0, whole.height, whole.width} : ui::Rect{{0, 0}, whole};
    auto result = ui::Image::draw(whole, 1, [&](cairo_t* cairo) {
        // No opacity channel: the canvas starts black.
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_paint(cairo);
        // A bitmap context: its y axis points up.
        cairo_translate(cairo, 0, whole.height);
        cairo_scale(cairo, 1, -1);
        const auto matrix = matrixOf(transform);
        // Cairo applies the latest step to a point first: the bitmap goes through `transform` in
        // the y-up space, and then the flip above brings it to the canvas.
        cairo_transform(cairo, &matrix);
        bitmap::drawBitmap(cairo, *image, target, filterFor(quality));
    });
    if (!result)
        KVR_LOGW("resizedImage: no picture of {} x {} could be made", size.width, size.height);
    return result;
}

ui::ImagePtr resizedImage(const ui::ImagePtr& image, ui::Size size, InterpolationQuality quality,
                          ImageOrientation orientation)
{
    return resizedImage(image, size, transformForOrientation(size, orientation),
                        imageorientation::isTransposed(orientation), quality);
}

ui::ImagePtr resizedImageWithContentMode(const ui::ImagePtr& image, ui::ContentMode mode, ui::Size bounds,
                                         InterpolationQuality quality, ImageOrientation orientation)
{
    if (!drawable(image, "resizedImageWithContentMode"))
        return nullptr;
    auto shown = image->size();
    if (imageorientation::isTransposed(orientation))
        shown = {shown.height, shown.width};
    // A 400 x 300 picture in 100 x 100 gives 0.25 and 0.333. Fit takes 0.25 for 100 x 75; fill
    // takes 0.333 for about 133 x 100, which reaches past the bounds and is not cut to them.
    const double horizontal = bounds.width / shown.width;
    const double vertical = bounds.height / shown.height;
    double ratio = 0;
    switch (mode) {
    case ui::ContentMode::ScaleAspectFit: ratio = std::min(horizontal, vertical); break;
    case ui::ContentMode::ScaleAspectFill: ratio = std::max(horizontal, vertical); break;
    default:
        KVR_LOGW("Unsupported content mode: {}", static_cast<long>(mode));
        return nullptr;
    }
    return resizedImage(image, {shown.width * ratio, shown.height * ratio}, quality, orientation);
}

ui::ImagePtr rotatedByDegrees(const ui::ImagePtr& image, double degrees)
{
    if (!drawable(image, "rotatedByDegrees"))
        return nullptr;
    // Brings the angle into -180 to 180 before the conversion, so 450 becomes 90 and 270 becomes
    // -90.
    const double radians = std::remainder(degrees, 360.0) * std::numbers::pi / 180;
    const auto size = image->size();
    // Rounded to a millionth of a point, so that a quarter turn of 2 x 1 gives 1 x 2, not a hair more.
    const auto side = [](double length) { return std::round(length * 1e6) / 1e6; };
    const ui::Size box{side(std::fabs(size.width * std::cos(radians)) + std::fabs(size.height * std::sin(radians))),
                       side(std::fabs(size.width * std::sin(radians)) + std::fabs(size.height * std::cos(radians)))};
    auto result = ui::Image::draw(box, 1, [&](cairo_t* cairo) {
        // With the origin moved to the middle of the box, the turn happens about the centre of the
        // picture, which is why its rectangle starts at minus half its size.
        cairo_translate(cairo, box.width / 2, box.height / 2);
        cairo_rotate(cairo, radians);
        bitmap::drawUpright(cairo, *image, {{-size.width / 2, -size.height / 2}, size});
    });
    if (!result)
        KVR_LOGW("rotatedByDegrees: cannot turn by {} degrees", degrees);
    return result;
}

ui::ImagePtr croppedImage(const ui::ImagePtr& image, ui::Rect rect)
{
    // NaN has to be stopped here: it compares false with everything and would slip past the
    // empty-rectangle test below.
    if (!image || !std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
        return nullptr;
    const ui::Size pixels = image->pixelSize();
    // Edges move outwards to whole pixels and are then held to the bitmap: x from 1.5 to 3.5
    // becomes 1 to 4, three pixels. A rectangle wholly outside collapses to equal edges.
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
        // The offset puts bitmap pixel (left, top) at the canvas origin. The surface is used as
        // stored, with no orientation applied.
        cairo_set_source_surface(cairo, source.get(), -left, -top);
        cairo_paint(cairo);
    });
}

} // namespace kvr::imageresize

/*
 * Makes new pictures from given ones by painting with cairo: colouring, masking, bordering,
 * scaling and cropping. Most operations check their input, work out a canvas size and a placement,
 * and hand a drawing function to one helper that logs when no picture results. The fitting calls
 * work in stages: a size rule picks the target, a scaling step draws it, and the auto-crop variant
 * may first cut a very long picture and run the rule again. Functions share no state, but some
 * return the given picture itself when there is nothing to do, so a result is not sure to be a
 * separate object.
 */
#include "UIImage+Zv.h"

#include "Bitmap.h"
#include "foundation/Log.h"
#include "ui/Painter.h"
#include "ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvr::imagezv {
namespace {

using bitmap::drawable;

constexpr double kTintOpacity = 0.5;
// Compared strictly: 300 x 100 does not count as elongated, 301 x 100 does.
constexpr double kLongSideRatio = 3;
constexpr double kLeastCropSide = 80;

/// A picture drawn by `drawing`; one log line when none could be made (an empty or huge size).
ui::ImagePtr drawn(ui::Size size, double scale, const char* operation, const ui::Image::Drawing& drawing)
{
    auto image = ui::Image::draw(size, scale, drawing);
    if (!image)
        KVR_LOGW("{}: no picture of {} x {} could be made", operation, size.width, size.height);
    return image;
}

// Paints the whole canvas, or the current clip. The save and restore keep the operator and colour
// from leaking into later drawing, which matters for operators that erase what is already there.
void fill(cairo_t* cairo, const ui::Color& color, cairo_operator_t blending = CAIRO_OPERATOR_OVER)
{
    cairo_save(cairo);
    cairo_set_operator(cairo, blending);
    ui::paint::setColor(cairo, color);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

ui::Rect boundsOf(const ui::Image& image) { return {{0, 0}, image.size()}; }

/// The bitmap's pixel size with the point size taken when one side is more than three times the
/// other, as the auto-crop rule reads it.
ui::Size autoCropMeasure(const ui::Image& image)
{
    const auto pixels = image.pixelSize();
    const bool elongated = pixels.width > kLongSideRatio * pixels.height || pixels.height > kLongSideRatio * pixels.width;
    return elongated ? image.size() : pixels;
}

// Takes two rounds for a long picture. At scale 1, a 100 x 1000 picture in a 200 x 200 box first
// fits as 20 x 200, which is more than three times as tall as wide, so its middle is cut to 100 x
// 200. The second round fits that as 100 x 200 and passes it on for scaling.
ui::ImagePtr autoCrop(const ui::ImagePtr& image, ui::Size box, bool scaleIfSmaller, ImageOrientation orientation)
{
    const auto measure = autoCropMeasure(*image);
    const auto fitted = sizeToFit(measure, box, scaleIfSmaller, orientation);
    // The box is turned once, for the picture as given; the cut picture is upright.
    const ui::Size turnedBox = imageorientation::isTransposed(orientation) ? ui::Size{box.height, box.width} : box;
    ui::Size cut;
    if (fitted.height > kLongSideRatio * fitted.width) {
        const double side = std::max(measure.width, kLeastCropSide);
        cut = {side, 2 * side};
    } else if (fitted.width > kLongSideRatio * fitted.height) {
        const double side = std::max(measure.height, kLeastCropSide);
        cut = {2 * side, side};
    } else {
        return resizedImageToSize(image, fitted, orientation);
    }
    const auto cropped = imageByScalingAndCroppingForSize(image, cut);
    // The cut picture is already drawn upright, so the second round gets Up and the turned box;
    // passing the old orientation would turn it twice. Enlarging is off from here on, so a cut
    // picture smaller than the box keeps its size.
    return cropped ? autoCrop(cropped, turnedBox, false, ImageOrientation::Up) : nullptr;
}

} // namespace

ui::ImagePtr imageWithTint(const ui::ImagePtr& image, const ui::Color& color)
{
    if (!drawable(image, "imageWithTint"))
        return nullptr;
    return drawn(image->size(), 1, "imageWithTint", [&](cairo_t* cairo) {
        bitmap::drawUpright(cairo, *image, boundsOf(*image));
        // A colour of opacity 0.8 goes on at 0.4. It covers the whole canvas, so transparent parts
        // of the picture are tinted too.
        fill(cairo, color.withAlpha(color.alpha * kTintOpacity));
    });
}

ui::ImagePtr overlayWithColor(const ui::ImagePtr& image, const ui::Color& color)
{
    if (!drawable(image, "overlayWithColor"))
        return nullptr;
    const double scale = image->scale() > 0 ? image->scale() : 1;
    return drawn(image->size(), scale, "overlayWithColor", [&](cairo_t* cairo) {
        bitmap::drawUpright(cairo, *image, boundsOf(*image));
        // IN keeps the colour in proportion to the opacity already on the canvas, so the picture
        // has to be drawn first. Its own colours vanish and its shape and soft edges stay.
        fill(cairo, color, CAIRO_OPERATOR_IN);
    });
}

ui::ImagePtr imageWithOverlayColor(const ui::ImagePtr& image, const ui::Color& color)
{
    if (!drawable(image, "imageWithOverlayColor"))
        return nullptr;
    return drawn(image->size(), image->scale(), "imageWithOverlayColor", [&](cairo_t* cairo) {
        cairo_save(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_MULTIPLY);
        bitmap::drawUpright(cairo, *image, boundsOf(*image));
        cairo_restore(cairo);
        // The picture's opacity is the clip of the colour.
        cairo_push_group(cairo);
        // Drawn into a group just for its opacity: the mask below ignores the group's colours. The
        // group pattern belongs to this code and must be destroyed after use.
        bitmap::drawUpright(cairo, *image, boundsOf(*image));
        auto shape = cairo_pop_group(cairo);
        ui::paint::setColor(cairo, color);
        cairo_mask(cairo, shape);
        cairo_pattern_destroy(shape);
    });
}

ui::ImagePtr maskImage(const ui::ImagePtr& image, const ui::ImagePtr& mask)
{
    if (!drawable(image, "maskImage") || !drawable(mask, "maskImage (mask)"))
        return nullptr;
    const auto coverage = bitmap::pixelsOf(*image);
    // The mask is redrawn at the picture's size and scale because the loop below reads both
    // buffers at the same offset, using the picture's stride. The two must agree in width, height
    // and row length.
    const auto stretched = ui::Image::draw(image->size(), image->scale(), [&](cairo_t* cairo) {
        bitmap::drawUpright(cairo, *mask, boundsOf(*image));
    });
    const auto maskPixels = stretched ? bitmap::pixelsOf(*stretched) : nullptr;
    if (!coverage || !maskPixels)
        return nullptr;
    // An image mask paints where its samples are dark: the opacity is one minus the lightness.
    auto* out = cairo_image_surface_get_data(coverage.get());
    const auto* in = cairo_image_surface_get_data(maskPixels.get());
    const int stride = cairo_image_surface_get_stride(coverage.get());
    const int width = cairo_image_surface_get_width(coverage.get());
    const int height = cairo_image_surface_get_height(coverage.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto offset = static_cast<ptrdiff_t>(y) * stride + x * 4;
            // Missing opacity counts as white, as if the mask lay on white paper: a clear pixel
            // gives 0 + 255 and hides the picture, an opaque black one gives 0 and shows it. The
            // colour bytes are already multiplied by opacity, so the sum needs no further
            // weighting.
            const unsigned lightness = (in[offset] + in[offset + 1] + in[offset + 2]) / 3 + (255 - in[offset + 3]);
            const unsigned keep = 255 - std::min(lightness, 255U);
            // All four bytes shrink together because the colours are premultiplied; lowering
            // opacity alone would leave colours brighter than it allows. With an opaque mask grey
            // of 100, keep is 155 and a byte of 200 becomes 121.
            for (int c = 0; c < 4; ++c)
                out[offset + c] = static_cast<uint8_t>(out[offset + c] * keep / 255);
        }
    // Cairo has to be told that the pixels were changed behind its back, or it may go on using
    // what it had cached.
    cairo_surface_mark_dirty(coverage.get());
    return bitmap::imageFrom(coverage, image->size(), image->scale());
}

ui::ImagePtr renderAtSize(const ui::ImagePtr& image, ui::Size size)
{
    if (!drawable(image, "renderAtSize"))
        return nullptr;
    // Width and height are stretched separately, so the proportions change when `size` has another
    // shape. At a screen scale of 2, a size of 10 x 10 gives 20 x 20 pixels.
    return drawn(size, ui::Screen::main().scale(), "renderAtSize",
                 [&](cairo_t* cairo) { bitmap::drawUpright(cairo, *image, {{0, 0}, size}); });
}

ui::ImagePtr maskWithImage(const ui::ImagePtr& image, const ui::ImagePtr& mask)
{
    if (!drawable(image, "maskWithImage") || !drawable(mask, "maskWithImage (mask)"))
        return nullptr;
    const auto area = mask->size();
    const auto size = image->size();
    // The larger ratio makes the picture cover the mask on both sides. A 200 x 100 picture over a
    // 100 x 100 mask gives 0.5 and 1, so it stays 200 x 100 and starts at x = -50, losing 50 at
    // each end.
    const double scale = std::max(area.width / size.width, area.height / size.height);
    const ui::Size covering{size.width * scale, size.height * scale};
    const ui::Rect placed{{(area.width - covering.width) / 2, (area.height - covering.height) / 2}, covering};
    return drawn(area, mask->scale(), "maskWithImage", [&](cairo_t* cairo) {
        // Picture and mask are drawn into separate groups so that one can be painted through the
        // other in a single step. Here the mask's opacity decides, whereas maskImage goes by its
        // darkness.
        cairo_push_group(cairo);
        bitmap::drawUpright(cairo, *image, placed);
        auto picture = cairo_pop_group(cairo);
        cairo_push_group(cairo);
        bitmap::drawUpright(cairo, *mask, {{0, 0}, area});
        auto shape = cairo_pop_group(cairo);
        cairo_set_source(cairo, picture);
        cairo_mask(cairo, shape);
        cairo_pattern_destroy(shape);
        cairo_pattern_destroy(picture);
    });
}

ui::ImagePtr imageWithBorder(const ui::ImagePtr& image, double width, const ui::Color& color)
{
    if (!drawable(image, "imageWithBorder"))
        return nullptr;
    const auto size = image->size();
    return drawn(size, ui::Screen::main().scale(), "imageWithBorder", [&](cairo_t* cairo) {
        // A unit circle is stretched to the canvas to make the oval. The restore undoes the
        // stretch but keeps the path, so the later stroke has the same width all round.
        const auto oval = [&] {
            cairo_save(cairo);
            cairo_translate(cairo, size.width / 2, size.height / 2);
            cairo_scale(cairo, size.width / 2, size.height / 2);
            cairo_arc(cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cairo);
        };
        cairo_save(cairo);
        oval();
        cairo_clip(cairo);
        bitmap::drawUpright(cairo, *image, boundsOf(*image));
        cairo_restore(cairo);
        // Clipping used up the path, so it is built again. The clip is gone by now, which lets the
        // outer half of the line show; where the oval touches the canvas edge, that half is cut
        // off.
        oval();
        ui::paint::setColor(cairo, color);
        cairo_set_line_width(cairo, width);
        cairo_stroke(cairo);
    });
}

ui::ImagePtr scaleToSize(const ui::ImagePtr& image, ui::Size size, ImageOrientation orientation)
{
    if (!drawable(image, "scaleToSize"))
        return nullptr;
    const auto pixels = image->pixelSize();
    if (pixels == size)
        return image;
    const double w = pixels.width;
    const double h = pixels.height;
    const bool transposed = imageorientation::isTransposed(orientation);
    // `size` is measured along the bitmap's own sides, so it is exchanged for the canvas. A 400 x
    // 300 bitmap with size 200 x 150 and orientation Right gets a 150 x 200 canvas.
    const ui::Size context = transposed ? ui::Size{size.height, size.width} : size;
    // One ratio serves both axes, so the caller should pass a size with the bitmap's proportions,
    // as sizeToFit does up to rounding.
    const double ratio = size.width / w;
    return drawn(context, image->scale(), "scaleToSize", [&](cairo_t* cairo) {
        // Undo the bitmap's own turn and mirroring, scaled by the width ratio.
        if (orientation == ImageOrientation::Left || orientation == ImageOrientation::Right) {
            cairo_scale(cairo, -ratio, ratio);
            cairo_translate(cairo, -h, 0);
        } else {
            cairo_scale(cairo, ratio, -ratio);
            cairo_translate(cairo, 0, -h);
        }
        switch (orientation) {
        case ImageOrientation::Up: break;
        case ImageOrientation::Down: cairo_translate(cairo, w, h); cairo_rotate(cairo, std::numbers::pi); break;
        case ImageOrientation::Left: cairo_translate(cairo, 0, w); cairo_rotate(cairo, 3 * std::numbers::pi / 2); break;
        // Together with the steps above, a bitmap point (x, y) lands at (ratio * y, ratio * x). At
        // ratio 0.5 the far corner (400, 300) comes to (150, 200), the far corner of the canvas.
        case ImageOrientation::Right: cairo_translate(cairo, h, 0); cairo_rotate(cairo, std::numbers::pi / 2); break;
        case ImageOrientation::UpMirrored: cairo_translate(cairo, w, 0); cairo_scale(cairo, -1, 1); break;
        case ImageOrientation::DownMirrored: cairo_translate(cairo, 0, h); cairo_scale(cairo, 1, -1); break;
        case ImageOrientation::LeftMirrored:
            cairo_translate(cairo, h, w);
            cairo_scale(cairo, -1, 1);
            cairo_rotate(cairo, 3 * std::numbers::pi / 2);
            break;
        case ImageOrientation::RightMirrored:
            cairo_scale(cairo, -1, 1);
            cairo_rotate(cairo, std::numbers::pi / 2);
            break;
        }
        bitmap::drawBitmap(cairo, *image, {0, 0, w, h});
    });
}

ui::ImagePtr resizedImageToSize(const ui::ImagePtr& image, ui::Size size, ImageOrientation orientation)
{
    return scaleToSize(image, size, orientation);
}

// A 400 x 300 bitmap in a 100 x 100 box has ratios 0.25 and 0.333; the width fits first and the
// result is 100 x 75. The result stays in the bitmap's own orientation, which is what scaleToSize
// expects.
ui::Size sizeToFit(ui::Size pixels, ui::Size box, bool scaleIfSmaller, ImageOrientation orientation)
{
    if (imageorientation::isTransposed(orientation))
        box = {box.height, box.width};
    const double w = pixels.width;
    const double h = pixels.height;
    if (w <= 0 || h <= 0)
        return {};
    // Both sides must be strictly smaller for the bitmap to keep its size.
    if (w < box.width && h < box.height && !scaleIfSmaller)
        return pixels;
    // Multiplying before dividing keeps exact results exact. 49 * (1.0 / 49) falls just short of 1
    // and would be floored to 0, while 49 * 1 / 49 is 1.
    if (box.width / w < box.height / h)
        return {box.width, std::floor(h * box.width / w)};
    return {std::floor(w * box.height / h), box.height};
}

ui::ImagePtr resizedImageToFitInSize(const ui::ImagePtr& image, ui::Size box, bool scaleIfSmaller,
                                     ImageOrientation orientation)
{
    if (!drawable(image, "resizedImageToFitInSize"))
        return nullptr;
    return resizedImageToSize(image, sizeToFit(image->pixelSize(), box, scaleIfSmaller, orientation), orientation);
}

ui::ImagePtr resizedImageToFitInSizeAutoCrop(const ui::ImagePtr& image, ui::Size box, bool scaleIfSmaller,
                                             ImageOrientation orientation)
{
    if (!drawable(image, "resizedImageToFitInSizeAutoCrop"))
        return nullptr;
    return autoCrop(image, box, scaleIfSmaller, orientation);
}

ui::ImagePtr imageByScalingAndCroppingForSize(const ui::ImagePtr& image, ui::Size size)
{
    if (!drawable(image, "imageByScalingAndCroppingForSize"))
        return nullptr;
    const auto from = image->size();
    // Covers the target and leaves the overflow outside the canvas: 100 x 1000 into 100 x 200
    // gives scale 1 and a start at y = -400, so the middle 200 rows remain. A smaller picture is
    // enlarged.
    const double scale = std::max(size.width / from.width, size.height / from.height);
    const ui::Size scaled{from.width * scale, from.height * scale};
    const ui::Rect placed{{(size.width - scaled.width) / 2, (size.height - scaled.height) / 2}, scaled};
    auto result = ui::Image::draw(size, 1, [&](cairo_t* cairo) { bitmap::drawUpright(cairo, *image, placed); });
    if (!result)
        KVR_LOGW("could not scale image");
    return result;
}

ui::ImagePtr imageByCropping(const ui::ImagePtr& image, ui::Rect rect)
{
    if (!drawable(image, "imageByCropping"))
        return nullptr;
    if (rect == boundsOf(*image))
        return image;
    return drawn(rect.size, 1, "imageByCropping", [&](cairo_t* cairo) {
        // The whole picture is drawn shifted back by the rectangle's origin, and the canvas edge
        // does the cutting.
        bitmap::drawUpright(cairo, *image, {{-rect.x(), -rect.y()}, image->size()});
    });
}

ui::ImagePtr imageByCropping(const ui::ImagePtr& image, ui::Rect rect, ImageOrientation orientation)
{
    // fixOrientation would hand the picture back unchanged for such a value, so it is refused here
    // first.
    if (static_cast<int>(orientation) < 0 || static_cast<int>(orientation) > 7) {
        KVR_LOGW("imageByCropping: no image orientation {}", static_cast<int>(orientation));
        return nullptr;
    }
    // Turning comes before cutting, so `rect` is read in upright coordinates. A 400 x 300 bitmap
    // at scale 1 with orientation Right becomes 300 x 400, and a rectangle from y = 300 with
    // height 100 takes its bottom strip.
    return imageByCropping(imageorientation::fixOrientation(image, orientation), rect);
}

ui::ImagePtr resizedImage(const ui::ImagePtr& image, ui::Size size, ImageOrientation orientation)
{
    if (!drawable(image, "resizedImage"))
        return nullptr;
    double angle = 0;
    switch (orientation) {
    case ImageOrientation::Down:
    case ImageOrientation::DownMirrored: angle = std::numbers::pi; break;
    case ImageOrientation::Left:
    case ImageOrientation::LeftMirrored: angle = std::numbers::pi / 2; break;
    case ImageOrientation::Right:
    case ImageOrientation::RightMirrored: angle = -std::numbers::pi / 2; break;
    default: break;
    }
    const auto bitmapSize = image->pixelSize();
    // The sine is 1 or -1 for a quarter turn and nearly 0 for none or a half turn, so 0.5
    // separates them despite rounding in pi.
    const bool quarterTurn = std::fabs(std::sin(angle)) > 0.5;
    const ui::Size turned = quarterTurn ? ui::Size{bitmapSize.height, bitmapSize.width} : bitmapSize;
    const double fit = std::min(size.width / turned.width, size.height / turned.height);
    return drawn(size, 1, "resizedImage", [&](cairo_t* cairo) {
        fill(cairo, ui::Color::blackColor());
        cairo_translate(cairo, size.width / 2, size.height / 2);
        cairo_rotate(cairo, angle);
        // The fit is measured on the turned sides but the drawing uses the unturned ones, as the
        // canvas is already rotated. For 400 x 300, Left and a 150 x 150 target, fit is 0.375; the
        // bitmap is drawn 150 x 112.5 and covers 112.5 x 150, with black at the sides.
        const ui::Size shown{bitmapSize.width * fit, bitmapSize.height * fit};
        bitmap::drawUpright(cairo, *image, {{-shown.width / 2, -shown.height / 2}, shown});
    });
}

ui::ImagePtr imageWithRoundedCornersSize(const ui::ImagePtr& image, double radius)
{
    if (!drawable(image, "imageWithRoundedCornersSize"))
        return nullptr;
    return drawn(image->size(), 1, "imageWithRoundedCornersSize", [&](cairo_t* cairo) {
        ui::paint::roundedRectangle(cairo, boundsOf(*image), radius);
        // The clip has to be in place before the picture is drawn, since it affects later drawing
        // only.
        cairo_clip(cairo);
        bitmap::drawUpright(cairo, *image, boundsOf(*image));
    });
}

} // namespace kvr::imagezv

/*
 * Copies a picture's surface into a bitmap that can be written to, turns such a bitmap back into a
 * picture, and draws pictures into rectangles either way up. The round trip is pixelsOf, edits of
 * the bytes, then imageFrom; the flush that ends the first and the mark-dirty that starts the last
 * keep cairo in step with edits made behind its back.
 */
#include "Bitmap.h"

#include "foundation/Log.h"

#include <cmath>

namespace kvr::bitmap {

bool drawable(const ui::ImagePtr& image, const char* operation)
{
    if (image && !image->size().isEmpty() && image->surface())
        return true;
    KVR_LOGW("{}: no picture to work on", operation);
    return false;
}

ui::Image::Surface pixelsOf(const ui::Image& image)
{
    const auto source = image.surface();
    const auto pixels = image.pixelSize();
    const int width = static_cast<int>(std::lround(pixels.width));
    const int height = static_cast<int>(std::lround(pixels.height));
    if (!source || width <= 0 || height <= 0)
        return nullptr;
    ui::Image::Surface copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_t* cairo = cairo_create(copy.get());
    const double sourceWidth = cairo_image_surface_get_width(source.get());
    const double sourceHeight = cairo_image_surface_get_height(source.get());
    // The stored surface can differ from the rounded pixel size, so it is stretched to fill the
    // copy exactly.
    if (sourceWidth > 0 && sourceHeight > 0)
        cairo_scale(cairo, width / sourceWidth, height / sourceHeight);
    cairo_set_source_surface(cairo, source.get(), 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(copy.get());
    return copy;
}

ui::ImagePtr imageFrom(const ui::Image::Surface& pixels, ui::Size pointSize, double scale)
{
    return ui::Image::draw(pointSize, scale, [&](cairo_t* cairo) {
        // Without pixels the drawing is skipped, and whatever picture the draw call makes stays
        // blank.
        if (!pixels)
            return;
        cairo_surface_mark_dirty(pixels.get());
        cairo_scale(cairo, pointSize.width / cairo_image_surface_get_width(pixels.get()),
                    pointSize.height / cairo_image_surface_get_height(pixels.get()));
        cairo_set_source_surface(cairo, pixels.get(), 0, 0);
        cairo_paint(cairo);
    });
}

void drawUpright(cairo_t* cairo, const ui::Image& image, ui::Rect rect, cairo_filter_t filter)
{
    const auto source = image.surface();
    if (!source || rect.size.isEmpty())
        return;
    const double width = cairo_image_surface_get_width(source.get());
    const double height = cairo_image_surface_get_height(source.get());
    if (width <= 0 || height <= 0)
        return;
    cairo_save(cairo);
    cairo_translate(cairo, rect.x(), rect.y());
    // From here one unit is one source pixel, so the area filled below is given in source pixels
    // yet lands exactly on `rect`.
    cairo_scale(cairo, rect.width() / width, rect.height() / height);
    cairo_set_source_surface(cairo, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), filter);
    // The edge pixels carry on to the edge of the rectangle instead of fading into nothing.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void drawBitmap(cairo_t* cairo, const ui::Image& image, ui::Rect rect, cairo_filter_t filter)
{
    cairo_save(cairo);
    // Puts the origin on the bottom edge and turns y upwards: for a rectangle at y 10 with height
    // 20, local y 0 lands at 30 and local y 20 at 10.
    cairo_translate(cairo, rect.x(), rect.maxY());
    cairo_scale(cairo, 1, -1);
    drawUpright(cairo, image, {{0, 0}, rect.size}, filter);
    cairo_restore(cairo);
}

} // namespace kvr::bitmap

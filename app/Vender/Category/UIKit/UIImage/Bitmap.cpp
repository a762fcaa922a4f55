#include "Bitmap.h"

#include <cmath>

namespace kvr::bitmap {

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
        if (!pixels)
            return;
        cairo_surface_mark_dirty(pixels.get());
        cairo_scale(cairo, pointSize.width / cairo_image_surface_get_width(pixels.get()),
                    pointSize.height / cairo_image_surface_get_height(pixels.get()));
        cairo_set_source_surface(cairo, pixels.get(), 0, 0);
        cairo_paint(cairo);
    });
}

} // namespace kvr::bitmap

/*
 * Paints the pixel picture of a layer into the view. The layer takes the view's size at
 * construction and again whenever the bounds change size. Drawing converts the picture's RGBA
 * bytes to Cairo's pixel format in a temporary buffer and leaves the scaling to Cairo.
 */
#include "ui/LayerBackedView.h"

#include <cairo.h>

namespace ui {

LayerBackedView::LayerBackedView(Rect frame) : View(frame) { layer_.setSize(frame.size); }

void LayerBackedView::boundsSizeDidChange(Size oldSize)
{
    layer_.setSize(bounds().size);
    View::boundsSizeDidChange(oldSize);
}

void LayerBackedView::draw(cairo_t* cairo, Rect rect) const
{
    const auto picture = layer_.contents();
    if (!picture || picture->width <= 0 || picture->height <= 0 || rect.width() <= 0 || rect.height() <= 0)
        return;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, picture->width);
    std::vector<unsigned char> argb(static_cast<size_t>(stride) * static_cast<size_t>(picture->height));
    const bool opaque = layer_.isOpaque();
    for (int y = 0; y < picture->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(argb.data() + static_cast<size_t>(y) * static_cast<size_t>(stride));
        for (int x = 0; x < picture->width; ++x) {
            const auto* rgba = picture->pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x)) * 4;
            const uint32_t alpha = opaque ? 255 : rgba[3];
            // Cairo keeps premultiplied colour.
            const auto premultiplied = [alpha](uint8_t channel) { return static_cast<uint32_t>(channel) * alpha / 255; };
            // Each pixel is one 32-bit number with alpha in the top byte. Red 200 at alpha 128 is
            // stored as 200 * 128 / 255 = 100; an opaque layer uses alpha 255, which leaves the
            // colours unchanged.
            row[x] = (alpha << 24) | (premultiplied(rgba[0]) << 16) | (premultiplied(rgba[1]) << 8) | premultiplied(rgba[2]);
        }
    }
    // The surface borrows the memory of `argb` without copying it, so the buffer must outlive the
    // surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(argb.data(), CAIRO_FORMAT_ARGB32, picture->width, picture->height, stride);
    cairo_save(cairo);
    cairo_translate(cairo, rect.x(), rect.y());
    cairo_scale(cairo, rect.width() / picture->width, rect.height() / picture->height);
    // Cairo fixes a source to the transform in force when it is set, so the move and the scale
    // have to come first.
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_restore(cairo);
    cairo_surface_destroy(surface);
}

} // namespace ui

#pragma once
// Reading pictures back in the picture helpers' tests: the colour of one pixel, and a small
// picture of two coloured pixels side by side.
#include "ui/Image.h"

#include <array>
#include <cstdint>

namespace kvr::test {

using Rgba = std::array<int, 4>;

/// The unpremultiplied colour of the pixel at (x, y), in pixels.
inline Rgba pixelAt(const ui::Image& image, int x, int y)
{
    const auto surface = image.surface();
    cairo_surface_flush(surface.get());
    const auto* row = cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    const int alpha = static_cast<int>(argb >> 24);
    const auto channel = [&](int shift) {
        const int value = static_cast<int>((argb >> shift) & 0xFF);
        return alpha == 0 ? 0 : (value * 255 + alpha / 2) / alpha;
    };
    return {channel(16), channel(8), channel(0), alpha};
}

inline ui::ImagePtr twoPixels(ui::Color first, ui::Color second)
{
    return ui::Image::draw({2, 1}, 1, [&](cairo_t* cairo) {
        cairo_set_source_rgba(cairo, first.red, first.green, first.blue, first.alpha);
        cairo_rectangle(cairo, 0, 0, 1, 1);
        cairo_fill(cairo);
        cairo_set_source_rgba(cairo, second.red, second.green, second.blue, second.alpha);
        cairo_rectangle(cairo, 1, 0, 1, 1);
        cairo_fill(cairo);
    });
}

} // namespace kvr::test

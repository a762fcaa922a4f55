#pragma once
// Reading a drawing back: the colour of a pixel or of the pixel under a point, and how far a dark
// run reaches along a line.
#include "ui/Image.h"

#include <array>
#include <cstdint>

namespace kvr::test {

using Rgba = std::array<int, 4>;

/// The unpremultiplied red, green, blue and alpha (0 to 255) of the pixel at (x, y), in pixels.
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

/// The same of the pixel under the point (x, y), in points.
inline Rgba drawnColourAt(const ui::Image& drawn, double x, double y)
{
    return pixelAt(drawn, static_cast<int>(x * drawn.scale()), static_cast<int>(y * drawn.scale()));
}

/// How dark the point is over white: 0 for white, 255 for black (the red channel, turned round).
inline int drawnDarknessAt(const ui::Image& drawn, double x, double y) { return 255 - drawnColourAt(drawn, x, y)[0]; }

/// Points along the row at `y` that are drawn darker than mid grey.
inline int darkPointsInRow(const ui::Image& drawn, double y)
{
    int dark = 0;
    for (double x = 0.5; x < drawn.size().width; x += 1)
        dark += drawnDarknessAt(drawn, x, y) > 128 ? 1 : 0;
    return dark;
}

} // namespace kvr::test

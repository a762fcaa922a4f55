#pragma once
// Reading a drawing back: the colour drawn at a point, and how far a dark run reaches along a line.
#include "ui/Image.h"

#include <array>
#include <cstdint>

namespace kvr::test {

/// Unpremultiplied red, green, blue and alpha (0 to 255) of the pixel under the point (x, y).
inline std::array<int, 4> drawnColourAt(const ui::Image& drawn, double x, double y)
{
    const auto surface = drawn.surface();
    cairo_surface_flush(surface.get());
    const auto* row = cairo_image_surface_get_data(surface.get()) +
                      static_cast<int>(y * drawn.scale()) * cairo_image_surface_get_stride(surface.get());
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[static_cast<int>(x * drawn.scale())];
    const int alpha = static_cast<int>(argb >> 24);
    const auto channel = [&](int shift) {
        const int value = static_cast<int>((argb >> shift) & 0xFF);
        return alpha == 0 ? 0 : (value * 255 + alpha / 2) / alpha;
    };
    return {channel(16), channel(8), channel(0), alpha};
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

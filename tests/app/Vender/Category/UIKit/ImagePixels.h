#pragma once
// Pictures for the picture helpers' tests: a small picture of two coloured pixels side by side,
// read back with the support's pixelAt.
#include "support/DrawnPixels.h"

#include "ui/Image.h"

namespace kvr::test {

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

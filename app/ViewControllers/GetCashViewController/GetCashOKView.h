#pragma once
// The header of the withdraw confirmation: a label that draws only a check mark in the theme
// colour, 4 points wide with round ends, through (w/2 - 10, h/2 - 20), (w/2, h/2 - 10) and
// (w/2 + 24, h/2 - 33) of its area. Its own text is never drawn.
#include "ui/Label.h"

#include <array>

namespace kvr {

class GetCashOKView : public ui::Label {
public:
    using ui::Label::Label;

    /// The three points of the check mark in an area of `size`.
    static std::array<ui::Point, 3> checkMark(ui::Size size);

    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

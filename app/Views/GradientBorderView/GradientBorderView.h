#pragma once
// A 10-pt frame of colour along the edges of the view: a red-to-green linear gradient from (-1, 0)
// to (0, 480), painted only between the rectangle and the rectangle inset by 10 (even-odd rule).
#include "ui/View.h"

namespace kvr {

class GradientBorderView : public ui::View {
public:
    using View::View;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

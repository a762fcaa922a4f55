#pragma once
// A dashed outline along the view's bounds: dashes and gaps of given lengths, a line width, a
// corner radius and a colour; the inside stays clear. The line lies on the bounds' edge, inset by
// half its width so that it is drawn whole.
#include "ui/View.h"

namespace kvr {

class DashedBorderView : public ui::View {
public:
    using View::View;

    double dashLength = 4;
    double gapLength = 4;
    double lineWidth = 1;
    double cornerRadius = 0;
    ui::Color lineColor = ui::Color::blackColor();

    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

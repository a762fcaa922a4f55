#include "ui/CircularProgressView.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

void CircularProgressView::setProgress(double progress, bool)
{
    if (std::isfinite(progress))
        progress_ = std::clamp(progress, 0.0, 1.0);
}

void CircularProgressView::draw(cairo_t* cairo, Rect) const
{
    const double radius = std::min(bounds().width(), bounds().height()) / 2;
    const double width = std::clamp(thicknessRatio, 0.0, 1.0) * radius;
    if (radius <= 0 || width <= 0)
        return;
    const Point centre = bounds().center();
    const double middle = radius - width / 2;
    const double top = -std::numbers::pi / 2;
    cairo_set_line_width(cairo, width);
    cairo_set_line_cap(cairo, roundedCorners ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    paint::setColor(cairo, trackTintColor);
    cairo_arc(cairo, centre.x, centre.y, middle, 0, 2 * std::numbers::pi);
    cairo_stroke(cairo);
    if (progress_ <= 0)
        return;
    paint::setColor(cairo, progressTintColor);
    cairo_arc(cairo, centre.x, centre.y, middle, top, top + progress_ * 2 * std::numbers::pi);
    cairo_stroke(cairo);
}

} // namespace ui

/*
 * Paints the track over the whole bounds, then the filled share over it from the left edge.
 */
#include "ui/ProgressView.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {

void ProgressView::setProgress(double progress, bool)
{
    // NaN and infinities keep the old value; 1.4 becomes 1.
    if (std::isfinite(progress))
        progress_ = std::clamp(progress, 0.0, 1.0);
}

void ProgressView::draw(cairo_t* cairo, Rect) const
{
    paint::setColor(cairo, trackTintColor);
    cairo_rectangle(cairo, 0, 0, bounds().width(), bounds().height());
    cairo_fill(cairo);
    paint::setColor(cairo, progressTintColor);
    cairo_rectangle(cairo, 0, 0, bounds().width() * progress_, bounds().height());
    cairo_fill(cairo);
}

} // namespace ui

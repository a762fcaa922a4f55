/*
 * Draws a ring-shaped track with an arc over it for the progress. draw() reads the presented
 * value, so an animation added by setValue() under the key "value" moves the arc while value()
 * already holds the target.
 */
#include "ui/CircularProgressView.h"

#include "ui/LayerAnimation.h"
#include "ui/Painter.h"
#include "ui/Presentation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

void CircularProgressView::setProgress(double progress, bool)
{
    // NaN and infinities leave the progress as it was.
    if (std::isfinite(progress))
        progress_ = std::clamp(progress, 0.0, 1.0);
}

void CircularProgressView::setValue(double value, double animateWithDuration)
{
    // Read before the new value replaces it, as the animation starts here.
    const double from = this->value();
    setValue(value);
    removeAnimation("value");
    if (animateWithDuration > 0)
        addAnimation(LayerAnimation::basic("value", from, this->value(), animateWithDuration), "value");
}

void CircularProgressView::draw(cairo_t* cairo, Rect) const
{
    const double radius = std::min(bounds().width(), bounds().height()) / 2;
    const double ratioWidth = std::clamp(thicknessRatio, 0.0, 1.0) * radius;
    const double trackWidth = std::clamp(trackLineWidth.value_or(ratioWidth), 0.0, radius);
    const double arcWidth = std::clamp(progressLineWidth.value_or(ratioWidth), 0.0, radius);
    const double outerWidth = std::max(trackWidth, arcWidth);
    if (radius <= 0 || outerWidth <= 0)
        return;
    const Point centre = bounds().center();
    // Track and arc share this centre line, set so that the wider one just touches the edge:
    // radius 50 and width 10 give 45.
    const double middle = radius - outerWidth / 2;
    // Cairo's angle 0 points right, so a quarter turn back starts at the top. startRotation counts
    // whole turns.
    const double start = -std::numbers::pi / 2 + startRotation * 2 * std::numbers::pi;
    cairo_set_line_cap(cairo, roundedCorners ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    if (trackWidth > 0) {
        cairo_set_line_width(cairo, trackWidth);
        paint::setColor(cairo, trackTintColor);
        cairo_new_path(cairo);
        cairo_arc(cairo, centre.x, centre.y, middle, 0, 2 * std::numbers::pi);
        cairo_stroke(cairo);
    }
    const double shown = std::clamp(presentedNumber(*this, "value", value()) / countedMaximum(), 0.0, 1.0);
    if (shown <= 0 || arcWidth <= 0)
        return;
    cairo_set_line_width(cairo, arcWidth);
    paint::setColor(cairo, progressTintColor);
    cairo_new_path(cairo);
    cairo_arc(cairo, centre.x, centre.y, middle, start, start + shown * 2 * std::numbers::pi);
    cairo_stroke(cairo);
}

} // namespace ui

#include "ui/Slider.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Slider::setValue(double value, bool)
{
    if (std::isfinite(value))
        value_ = std::clamp(value, minimumValue, std::max(minimumValue, maximumValue));
}

void Slider::slide(double value)
{
    if (!isEnabled())
        return;
    setValue(value);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Slider::draw(cairo_t* cairo, Rect) const
{
    const double span = maximumValue - minimumValue;
    const double fraction = span > 0 ? (value_ - minimumValue) / span : 0;
    const double y = bounds().height() / 2;
    const double split = bounds().width() * fraction;
    paint::setColor(cairo, minimumTrackTintColor);
    cairo_rectangle(cairo, 0, y - 1, split, 2);
    cairo_fill(cairo);
    paint::setColor(cairo, maximumTrackTintColor);
    cairo_rectangle(cairo, split, y - 1, bounds().width() - split, 2);
    cairo_fill(cairo);
    paint::setColor(cairo, Color::whiteColor());
    cairo_arc(cairo, split, y, std::min(14.0, y), 0, 2 * std::acos(-1.0));
    cairo_fill(cairo);
}

} // namespace ui

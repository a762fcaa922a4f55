/*
 * Holds one flag, which a tap flips before telling listeners and which draw reads for the track's
 * colour and the knob's side.
 */
#include "ui/Switch.h"

#include "ui/Painter.h"

#include <cmath>

namespace ui {

// An empty frame keeps its origin but takes the standard size.
Switch::Switch(Rect frame) : Control(frame.isEmpty() ? Rect{frame.origin, {51, 31}} : frame) {}

void Switch::setOn(bool on, bool) { on_ = on; }

bool Switch::tap()
{
    if (!isEnabled() || !isUserInteractionEnabled())
        return false;
    on_ = !on_;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

void Switch::draw(cairo_t* cairo, Rect) const
{
    const Rect box{0, 0, bounds().width(), bounds().height()};
    paint::setColor(cairo, on_ ? onTintColor : Color::white(0.9));
    paint::roundedRectangle(cairo, box, box.height() / 2);
    cairo_fill(cairo);
    // At 51 by 31 the knob is 27 across, with its left edge at 22 when on and 2 when off.
    const double knob = box.height() - 4;
    const double x = on_ ? box.width() - knob - 2 : 2;
    paint::setColor(cairo, thumbTintColor);
    cairo_arc(cairo, x + knob / 2, box.midY(), knob / 2, 0, 2 * std::acos(-1.0));
    cairo_fill(cairo);
}

} // namespace ui

/*
 * Draws the button first, then strokes one path over it: top edge, then right edge.
 */
#include "Views/NumberButton/NumberButton.h"

#include "ui/Painter.h"

namespace kvr {

void NumberButton::draw(cairo_t* cairo, ui::Rect rect) const
{
    Button::draw(cairo, rect);
    ui::paint::strokeLine(cairo, {0, 0}, {{rect.width(), 0}, {rect.width(), rect.height()}}, ui::Color::white(0.898), 0.5);
}

} // namespace kvr

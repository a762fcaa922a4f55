#include "Views/NumberButton/NumberButton.h"

#include "ui/Painter.h"

namespace kvr {

void NumberButton::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::Button::draw(cairo, rect);
    const double width = bounds().width();
    cairo_save(cairo);
    ui::paint::setColor(cairo, ui::Color::white(0.898));
    cairo_set_line_width(cairo, 0.5);
    cairo_move_to(cairo, 0, 0);
    cairo_line_to(cairo, width, 0);
    cairo_line_to(cairo, width, bounds().height());
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

} // namespace kvr

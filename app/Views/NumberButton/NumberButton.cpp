#include "Views/NumberButton/NumberButton.h"

#include "ui/Painter.h"

namespace kvr {

void NumberButton::draw(cairo_t* cairo, ui::Rect rect) const
{
<<<<<<< HEAD
    Button::draw(cairo, rect);
    ui::paint::strokeLine(cairo, {0, 0}, {{rect.width(), 0}, {rect.width(), rect.height()}}, ui::Color::white(0.898), 0.5);
=======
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
>>>>>>> main
}

} // namespace kvr

/*
 * Clips to the ring between `rect` and its inset, then paints the gradient, leaving the middle
 * untouched.
 */
#include "Views/GradientBorderView/GradientBorderView.h"

#include "ui/Painter.h"

namespace kvr {

void GradientBorderView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::paint::clipEvenOdd(cairo, {rect, rect.insetBy(10, 10)});
    ui::paint::linearGradient(cairo, {-1, 0}, {0, 480}, ui::Color::redColor(), ui::Color::greenColor());
}

} // namespace kvr

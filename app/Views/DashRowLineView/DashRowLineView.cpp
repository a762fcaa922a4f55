/*
 * Strokes the dashed rule across the full width of the rect `draw` is given.
 */
#include "Views/DashRowLineView/DashRowLineView.h"

#include "ui/Painter.h"

namespace kvr {

void DashRowLineView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::paint::strokeLine(cairo, {0, 0}, {{rect.width(), 0}}, ui::Color::rgb(239, 146, 15), 1, {3, 3});
}

} // namespace kvr

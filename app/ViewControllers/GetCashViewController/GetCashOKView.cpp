/*
 * Strokes a three-point check mark whose position follows the centre of the area it is given.
 */
#include "ViewControllers/GetCashViewController/GetCashOKView.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/Painter.h"

namespace kvr {

std::array<ui::Point, 3> GetCashOKView::checkMark(ui::Size size)
{
    const double w = size.width;
    const double h = size.height;
    return {ui::Point{w / 2 - 10, h / 2 - 20}, ui::Point{w / 2, h / 2 - 10}, ui::Point{w / 2 + 24, h / 2 - 33}};
}

void GetCashOKView::draw(cairo_t* cairo, ui::Rect rect) const
{
    // The points are relative to the area's corner, so its origin is added to each below.
    const auto points = checkMark(rect.size);
    // Save and restore keep the round caps and joins from leaking into later drawing.
    cairo_save(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    ui::paint::strokeLine(cairo, {rect.x() + points[0].x, rect.y() + points[0].y},
                          {{rect.x() + points[1].x, rect.y() + points[1].y}, {rect.x() + points[2].x, rect.y() + points[2].y}},
                          themeColor(), 4);
    cairo_restore(cairo);
}

} // namespace kvr

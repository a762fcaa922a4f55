/*
 * Draws a dotted rule of fixed length, whatever the view's height; the factory stores the flag and
 * asks for a first draw.
 */
#include "Views/DottedLineView/DottedLineView.h"

#include "ui/Painter.h"

namespace kvr {

std::shared_ptr<DottedLineView> DottedLineView::initWithYellowColor(bool yellow)
{
    auto view = std::make_shared<DottedLineView>();
    view->isYellow = yellow;
    view->setNeedsDisplay();
    return view;
}

void DottedLineView::draw(cairo_t* cairo, ui::Rect) const
{
    ui::paint::strokeLine(cairo, {0, 0}, {{0, 25}}, ui::Color::white(0.538), 1, {3, 3});
}

} // namespace kvr

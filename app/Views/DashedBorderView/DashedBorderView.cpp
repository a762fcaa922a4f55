/*
 * Strokes the dashed outline from the view's fields as they stand when it is drawn.
 */
#include "Views/DashedBorderView/DashedBorderView.h"

#include "ui/Painter.h"

namespace kvr {

void DashedBorderView::draw(cairo_t* cairo, ui::Rect) const
{
    // A line width of 2 insets the outline by 1 on each side.
    const auto outline = bounds().insetBy(lineWidth / 2, lineWidth / 2);
    ui::paint::strokeRoundedRectangle(cairo, outline, cornerRadius, lineColor, lineWidth, {dashLength, gapLength});
}

} // namespace kvr

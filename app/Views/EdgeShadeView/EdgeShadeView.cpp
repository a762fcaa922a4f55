/*
 * Paints a black-to-clear gradient over the base view's own drawing, against the top or the bottom
 * edge as chosen at construction.
 */
#include "Views/EdgeShadeView/EdgeShadeView.h"

#include "ui/Painter.h"

namespace kvr {

EdgeShadeView::EdgeShadeView(bool darkAtTop, double fadeFraction) : darkAtTop_(darkAtTop), fadeFraction_(fadeFraction)
{
    setUserInteractionEnabled(false);
}

void EdgeShadeView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::View::draw(cairo, rect);
    const double height = bounds().height();
    // A height of 64 and a fraction of 0.8 give a fade of 51.2.
    const double fade = height * fadeFraction_;
    const auto dark = ui::Color::white(0, 0.5);
    const auto clear = ui::Color::clearColor();
    if (darkAtTop_)
        ui::paint::linearGradient(cairo, {0, 0}, {0, fade}, dark, clear);
    else
        ui::paint::linearGradient(cairo, {0, height - fade}, {0, height}, clear, dark);
}

} // namespace kvr

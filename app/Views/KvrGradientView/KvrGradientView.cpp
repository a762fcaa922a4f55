/*
 * Keeps two colours and two unit points fixed at construction and turns them into a gradient at
 * each draw. The points are scaled by the current bounds then, so a resized view needs no new
 * values.
 */
#include "Views/KvrGradientView/KvrGradientView.h"

#include "ui/Painter.h"

namespace kvr {

KvrGradientView::KvrGradientView(ui::Rect frame, ui::Color startColor, ui::Color endColor, ui::Point startPoint,
                                 ui::Point endPoint)
    : ui::View(frame), startColor_(startColor), endColor_(endColor), startPoint_(startPoint), endPoint_(endPoint)
{
    setUserInteractionEnabled(false);
    setBackgroundColor(ui::Color::clearColor());
}

std::shared_ptr<KvrGradientView> KvrGradientView::verticalShade(ui::Rect frame, ui::Color bottomColor)
{
    return std::make_shared<KvrGradientView>(frame, ui::Color::clearColor(), bottomColor, ui::Point{0.5, 0},
                                             ui::Point{0.5, 1});
}

void KvrGradientView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::View::draw(cairo, rect);
    // A vertical shade in a 100 × 40 view runs from (50, 0) to (50, 40).
    const auto size = bounds().size;
    // The gradient fills this view only, never the column or row it spans beyond it.
    cairo_rectangle(cairo, 0, 0, size.width, size.height);
    // Must come before the gradient, since a clip limits only what is painted after it.
    cairo_clip(cairo);
    ui::paint::linearGradient(cairo, {startPoint_.x * size.width, startPoint_.y * size.height},
                              {endPoint_.x * size.width, endPoint_.y * size.height}, startColor_, endColor_);
}

} // namespace kvr

/*
 * Keeps a page count and a current page within it, and draws a centred row of dots for them. Both
 * setters end in the same clamp, and a tap steps forward through it before telling the control's
 * listeners.
 */
#include "ui/PageControl.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double DotSize = 7;
constexpr double DotSpacing = 9;

} // namespace

void PageControl::setNumberOfPages(long pages)
{
    pages_ = std::max(0L, pages);
    // Clamps the current page again, as it may lie beyond the new count: page 4 of 5 becomes page
    // 2 when 3 pages remain.
    setCurrentPage(current_);
}

// Without pages the upper bound is 0, not -1, which keeps the range valid for std::clamp.
void PageControl::setCurrentPage(long page) { current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1)); }

bool PageControl::tap()
{
    if (!isEnabled() || current_ + 1 >= pages_)
        return false;
    setCurrentPage(current_ + 1);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

Size PageControl::sizeForNumberOfPages(long pages)
{
    // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39 points.
    return {pages > 0 ? static_cast<double>(pages) * DotSize + (static_cast<double>(pages) - 1) * DotSpacing : 0, 37};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(pages_); }

void PageControl::draw(cairo_t* cairo, Rect) const
{
    if (pages_ == 0 || (hidesForSinglePage && pages_ == 1))
        return;
    const double width = sizeThatFits({}).width;
    double x = (bounds().width() - width) / 2;
    for (long page = 0; page < pages_; ++page) {
        // Chosen per dot, so with only one picture set the other dots are still filled circles.
        if (const auto& picture = page == current_ ? currentPageImage : pageImage) {
            paint::image(cairo, *picture, {x, (bounds().height() - DotSize) / 2, DotSize, DotSize}, ContentMode::Center);
            x += DotSize + DotSpacing;
            continue;
        }
        paint::setColor(cairo, page == current_ ? currentPageIndicatorTintColor : pageIndicatorTintColor);
        cairo_arc(cairo, x + DotSize / 2, bounds().height() / 2, DotSize / 2, 0, 2 * std::acos(-1.0));
        cairo_fill(cairo);
        x += DotSize + DotSpacing;
    }
}

} // namespace ui

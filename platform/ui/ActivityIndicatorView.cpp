/*
 * Draws a ring of twelve spokes and ties the view's visibility to whether it is animating. A new
 * indicator is hidden and takes no touches; startAnimating() shows it, and stopAnimating() hides
 * it again only while hidesWhenStopped_ is set.
 */
#include "ui/ActivityIndicatorView.h"

#include "ui/Painter.h"

#include <cmath>

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(Style style) : style_(style)
{
    setFrame({{0, 0}, sizeThatFits({})});
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::startAnimating()
{
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating()
{
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
}

// Takes effect at once: turning it off reveals a stopped spinner, and turning it on hides one.
void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    setHidden(hides && !animating_);
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return style_ == Style::WhiteLarge ? Size{37, 37} : Size{20, 20}; }

void ActivityIndicatorView::draw(cairo_t* cairo, Rect) const
{
    const Color tint = color.value_or(style_ == Style::Gray ? Color::grayColor() : Color::whiteColor());
    // Half the shorter side serves as both the radius and the centre, which suits the square sizes
    // of sizeThatFits().
    const double radius = std::min(bounds().width(), bounds().height()) / 2;
    const double pi = std::acos(-1.0);
    cairo_set_line_width(cairo, std::max(1.5, radius / 5));
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int spoke = 0; spoke < 12; ++spoke) {
        const double angle = spoke * pi / 6;
        // Opacity climbs from a quarter at spoke 0 to the full tint at spoke 11, scaled by the
        // tint's own alpha.
        paint::setColor(cairo, tint.withAlpha(tint.alpha * (0.25 + 0.75 * spoke / 11.0)));
        cairo_move_to(cairo, radius + std::cos(angle) * radius * 0.45, radius + std::sin(angle) * radius * 0.45);
        cairo_line_to(cairo, radius + std::cos(angle) * radius * 0.9, radius + std::sin(angle) * radius * 0.9);
        cairo_stroke(cairo);
    }
}

} // namespace ui

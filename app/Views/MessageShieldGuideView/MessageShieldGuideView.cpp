/*
 * Paints a dimming layer with a round hole and sets a picture below it. The hole is computed from
 * the main screen but drawn in the view's own coordinates, so the view has to cover the screen
 * from its origin for the two to match.
 */
#include "Views/MessageShieldGuideView/MessageShieldGuideView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Painter.h"
#include "ui/Screen.h"

#include <numbers>

namespace kvr {

MessageShieldGuideView::MessageShieldGuideView(ui::Rect frame, std::function<void()> tapAction)
    : ui::View(frame), imageView_(std::make_shared<ui::ImageView>(ui::Image::named("msg_guide_shield")))
{
    setBackgroundColor(ui::Color::clearColor());
    addSubview(imageView_);
    // The view doesn't remove itself on a tap; that is left to the action.
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([tapAction = std::move(tapAction)](ui::GestureRecognizer&) {
        if (tapAction)
            tapAction();
    }));
}

double MessageShieldGuideView::holeLeft(double width, ui::DeviceSizeClass sizeClass)
{
    const bool wide = sizeClass == ui::DeviceSizeClass::Inch5_5 || sizeClass == ui::DeviceSizeClass::None;
    return width - (wide ? 43 : 40);
}

ui::Rect MessageShieldGuideView::holeRect() const
{
    const auto& screen = ui::Screen::main();
    const double left = holeLeft(screen.bounds().width(), screen.sizeClass());
    return {{left, kHoleCentreY - kHoleDiameter / 2}, {kHoleDiameter, kHoleDiameter}};
}

void MessageShieldGuideView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = 115;
    // The top of 67 is 10 pt below the hole, which spans 27 to 57.
    imageView_->setFrame({{bounds().width() - 10 - width, 67}, {width, 104.5}});
}

void MessageShieldGuideView::draw(cairo_t* cairo, ui::Rect) const
{
    // One path: the hole counter-clockwise, the whole view clockwise, filled by the non-zero rule.
    const auto hole = holeRect();
    const auto centre = hole.center();
    cairo_new_path(cairo);
    cairo_arc_negative(cairo, centre.x, centre.y, kHoleDiameter / 2, 0, -2 * std::numbers::pi);
    cairo_close_path(cairo);
    cairo_rectangle(cairo, 0, 0, bounds().width(), bounds().height());
    // Inside the hole the two opposite windings add up to zero, so nothing is painted there. Drawn
    // in the same direction they would add up to two, and the hole would be dimmed as well.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    ui::paint::setColor(cairo, ui::Color::white(0, 0.7));
    cairo_fill(cairo);
}

} // namespace kvr

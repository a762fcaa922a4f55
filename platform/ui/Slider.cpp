/*
 * Keeps a value within its limits and draws it as a two-coloured track with a thumb where the
 * colours meet. slide goes through setValue, so listeners find the clamped value.
 */
#include "ui/Slider.h"

#include "ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Slider::setValue(double value, bool)
{
    // NaN and infinity leave the old value. The inner max keeps std::clamp's bounds in order: with
    // a maximum below the minimum, the value becomes the minimum.
    if (std::isfinite(value))
        value_ = std::clamp(value, minimumValue, std::max(minimumValue, maximumValue));
}

void Slider::slide(double value)
{
    if (!isEnabled())
        return;
    setValue(value);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Slider::setThumbImage(ImagePtr image, unsigned) { thumbImage_ = std::move(image); }

ImagePtr Slider::thumbImage(unsigned) const { return thumbImage_; }

Rect Slider::trackRectForBounds(Rect bounds) const { return {bounds.x(), bounds.y() + bounds.height() / 2 - 1, bounds.width(), 2}; }

void Slider::draw(cairo_t* cairo, Rect) const
{
    const double span = maximumValue - minimumValue;
    // Without a positive span the thumb stays at the left end, avoiding a division by zero. Value
    // 2.5 in 0 to 10 on a 200-wide track splits at 50.
    const double fraction = span > 0 ? (value_ - minimumValue) / span : 0;
    const Rect track = trackRectForBounds(bounds());
    const double split = track.x() + track.width() * fraction;
    paint::setColor(cairo, minimumTrackTintColor);
    cairo_rectangle(cairo, track.x(), track.y(), split - track.x(), track.height());
    cairo_fill(cairo);
    paint::setColor(cairo, maximumTrackTintColor);
    cairo_rectangle(cairo, split, track.y(), track.maxX() - split, track.height());
    cairo_fill(cairo);
    const double y = bounds().height() / 2;
    if (thumbImage_) {
        const Size size = thumbImage_->size();
        paint::image(cairo, *thumbImage_, {split - size.width / 2, y - size.height / 2, size.width, size.height}, ContentMode::ScaleToFill);
        return;
    }
    paint::setColor(cairo, Color::whiteColor());
    // The radius is capped at half the height: 10 when the slider is 20 high.
    cairo_arc(cairo, split, y, std::min(14.0, y), 0, 2 * std::acos(-1.0));
    cairo_fill(cairo);
}

} // namespace ui

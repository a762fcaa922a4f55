#pragma once
// A slider between a minimum and a maximum value. Moving it sends value changed.
#include "ui/Control.h"
#include "ui/Image.h"

namespace ui {

class Slider : public Control {
public:
    explicit Slider(Rect frame = {}) : Control(frame) {}

    double value() const { return value_; }
    /// Kept between the minimum and the maximum.
    void setValue(double value, bool animated = false);
    double minimumValue = 0;
    double maximumValue = 1;
    bool continuous = true;
    Color minimumTrackTintColor = Color::rgb(0, 122, 255);
    Color maximumTrackTintColor = Color::white(0.85);

    /// A finger moves the thumb to `value`: value changed is sent.
    void slide(double value);

    /// The thumb's picture (a white disc when none).
    void setThumbImage(ImagePtr image, unsigned state = ControlState::Normal);
    ImagePtr thumbImage(unsigned state) const;
    /// Where the track lies: a 2-point line across the middle unless a subclass says otherwise.
    virtual Rect trackRectForBounds(Rect bounds) const;

    void draw(cairo_t* cairo, Rect rect) const override;

private:
    double value_ = 0;
    ImagePtr thumbImage_;
};

} // namespace ui

#pragma once
// An on/off switch. A tap flips it and sends value changed; setting it in code sends nothing.
#include "ui/Control.h"

namespace ui {

class Switch : public Control {
public:
    explicit Switch(Rect frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    Color onTintColor = Color::rgb(76, 217, 100);
    Color thumbTintColor = Color::whiteColor();

    bool tap() override;
    Size sizeThatFits(Size) const override { return {51, 31}; }
    Size intrinsicContentSize() const override { return {51, 31}; }
    void draw(cairo_t* cairo, Rect rect) const override;
    std::string visibleText() const override { return on_ ? "[on]" : "[off]"; }

private:
    bool on_ = false;
};

} // namespace ui

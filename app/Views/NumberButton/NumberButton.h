#pragma once
// A key of the custom number keyboards: a button that draws a 0.5-pt line of white 0.898 along its
// top and right edges, so adjacent keys form a grid. Titles, images, actions and the keyboard's
// layout belong to the keyboards that make the keys.
#include "ui/Button.h"

namespace kvr {

class NumberButton : public ui::Button {
public:
    using ui::Button::Button;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

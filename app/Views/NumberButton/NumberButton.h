#pragma once
// A key of the custom number keyboards: a button that draws a 0.5-pt line (white 0.898) along its
// top and right edges, so neighbouring keys form a grid. Titles, images and actions are the
// keyboard's.
#include "ui/Button.h"

namespace kvr {

class NumberButton : public ui::Button {
public:
    using Button::Button;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

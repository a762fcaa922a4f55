#pragma once
<<<<<<< HEAD
// A key of the custom number keyboards: a button that draws a 0.5-pt line (white 0.898) along its
// top and right edges, so neighbouring keys form a grid. Titles, images and actions are the
// keyboard's.
=======
// A key of the custom number keyboards: a button that draws a 0.5-pt line of white 0.898 along its
// top and right edges, so adjacent keys form a grid. Titles, images, actions and the keyboard's
// layout belong to the keyboards that make the keys.
>>>>>>> main
#include "ui/Button.h"

namespace kvr {

class NumberButton : public ui::Button {
public:
<<<<<<< HEAD
    using Button::Button;
=======
    using ui::Button::Button;
>>>>>>> main
    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

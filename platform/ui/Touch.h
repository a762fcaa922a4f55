#pragma once
// One finger's touch as a view hears it: where it is in the window, how many taps in quick
// succession it ends (1, 2, 3, ...) and the view it landed on.
#include "ui/Geometry.h"

#include <vector>

namespace ui {

class View;

struct Touch {
    Point locationInWindow;
    int tapCount = 1;
    View* view = nullptr;

    /// The location in `view`'s coordinates (the window's when null).
    Point locationInView(const View* in) const;
};

using Touches = std::vector<Touch>;

} // namespace ui

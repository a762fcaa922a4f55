#pragma once
// A horizontal dashed rule along the view's top edge: 1 pt, 3 on and 3 off, orange (239, 146, 15);
// only its lower half lies inside the view.
#include "ui/View.h"

namespace kvr {

class DashRowLineView : public ui::View {
public:
    using View::View;
    void draw(cairo_t* cairo, ui::Rect rect) const override;
};

} // namespace kvr

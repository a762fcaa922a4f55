#pragma once
// A band that darkens one edge of a picture: black at half opacity along that edge, fading to
// clear over `fadeFraction` of the band's height (the rest stays clear). It takes no touches.
#include "ui/View.h"

namespace kvr {

class EdgeShadeView final : public ui::View {
public:
    explicit EdgeShadeView(bool darkAtTop, double fadeFraction = 1);
    void draw(cairo_t* cairo, ui::Rect rect) const override;

private:
    bool darkAtTop_;
    double fadeFraction_;
};

} // namespace kvr

#pragma once
// A ring that fills clockwise from the top with progress from 0 to 1: a track in one colour, the
// progress arc over it in another, the ring's width a share of the radius, with flat or rounded ends.
#include "ui/View.h"

namespace ui {

class CircularProgressView : public View {
public:
    explicit CircularProgressView(Rect frame = {}) : View(frame) { setBackgroundColor(Color::clearColor()); }

    double progress() const { return progress_; }
    /// Values are kept between 0 and 1; a value that is not finite is ignored.
    void setProgress(double progress, bool animated = false);
    Color trackTintColor = Color::white(1, 0.3);
    Color progressTintColor = Color::whiteColor();
    /// The ring's width as a share of the radius.
    double thicknessRatio = 0.3;
    bool roundedCorners = false;

    void draw(cairo_t* cairo, Rect rect) const override;

private:
    double progress_ = 0;
};

} // namespace ui

#pragma once
// A ring that fills clockwise from the top with progress from 0 to 1: a track in one colour, the
// progress arc over it in another, the ring's width a share of the radius (or the track's and the
// arc's own widths in points), with flat or rounded ends. The arc may start further round than the
// top, and a ring may count its value up to a maximum other than 1.
#include "ui/View.h"

#include <optional>

namespace ui {

class CircularProgressView : public View {
public:
    explicit CircularProgressView(Rect frame = {}) : View(frame) { setBackgroundColor(Color::clearColor()); }

    double progress() const { return progress_; }
    /// Values are kept between 0 and 1; a value that is not finite is ignored.
    void setProgress(double progress, bool animated = false);
    /// The progress counted up to `maxValue`; a maximum that is not above 0 counts as 1.
    double value() const { return progress_ * countedMaximum(); }
    void setValue(double value, bool animated = false) { setProgress(value / countedMaximum(), animated); }
    /// The value at once, with a "value" animation from the former value that runs
    /// `animateWithDuration` seconds on the main queue's clock (the ring draws its running value),
    /// replacing one still running.
    void setValue(double value, double animateWithDuration);
    double maxValue = 1;
    Color trackTintColor = Color::white(1, 0.3);
    Color progressTintColor = Color::whiteColor();
    /// The ring's width as a share of the radius.
    double thicknessRatio = 0.3;
    bool roundedCorners = false;
    /// Widths in points of the track and of the arc; unset, both take the width from thicknessRatio.
    std::optional<double> trackLineWidth;
    std::optional<double> progressLineWidth;
    /// Where the arc starts, as a share of a full turn clockwise from the top.
    double startRotation = 0;

    void draw(cairo_t* cairo, Rect rect) const override;

private:
    double countedMaximum() const { return maxValue > 0 ? maxValue : 1; }

    double progress_ = 0;
};

} // namespace ui

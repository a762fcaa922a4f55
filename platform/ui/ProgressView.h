/*
 * A bar view that keeps its progress as a fraction, which draw turns into a filled width.
 */
#pragma once
// A bar that fills with progress from 0 to 1.
#include "ui/View.h"

namespace ui {

class ProgressView : public View {
public:
    explicit ProgressView(Rect frame = {}) : View(frame) {}

    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);
    Color progressTintColor = Color::rgb(0, 122, 255);
    Color trackTintColor = Color::white(0.85);

    // The height is fixed at 2; without a positive width the current one stays.
    Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : bounds().width(), 2}; }
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    double progress_ = 0;
};

} // namespace ui

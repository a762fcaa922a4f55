#pragma once
// The one-time guide over the grab list: the whole screen dimmed (black at 70 %) but for a round
// hole 30 pt across over the bar's settings button, and the guide picture "msg_guide_shield" just
// below it at the right. A tap anywhere runs `tapAction`.
#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class MessageShieldGuideView : public ui::View {
public:
    static constexpr double kHoleDiameter = 30;
    static constexpr double kHoleCentreY = 42;

    explicit MessageShieldGuideView(ui::Rect frame, std::function<void()> tapAction);

    /// The hole's left edge on a screen `width` wide of `sizeClass`: 40 pt in from the right edge,
    /// 43 pt on the 5.5-inch class and on screens of no known class.
    static double holeLeft(double width, ui::DeviceSizeClass sizeClass);
    ui::Rect holeRect() const;
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

    void layoutSubviews() override;
    void draw(cairo_t* cairo, ui::Rect rect) const override;

private:
    std::shared_ptr<ui::ImageView> imageView_;
};

} // namespace kvr

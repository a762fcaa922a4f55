#pragma once
// One step of a chat order's progress row: a line across the step, a dot in its middle, the
// step's name under it and a half line running from the left edge into the dot. A step looks
// "future" (grey dot and line), "current" (an open dot, the half line in the theme colour, the
// line as it was) or "passed" (a larger theme-coloured dot on a theme-coloured line).
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class MessageOrderStepView : public ui::View {
public:
    /// `godShow`: the step is a third of the screen's width (the seller's row), else a quarter.
    MessageOrderStepView(ui::Rect frame, bool godShow);

    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }
    const std::shared_ptr<ui::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<ui::View>& halfLine() const { return halfLine_; }
    const ui::LabelPtr& statusLabel() const { return statusLabel_; }

    /// The current look when `current`, else the future look.
    void configWithOrderStatus(bool current);
    /// The passed look.
    void arriveMe();
    void layoutSubviews() override;

private:
    void placeDot(const std::string& image, double side, double top);

    bool godShow_;
    std::shared_ptr<ui::View> lineView_;
    std::shared_ptr<ui::ImageView> iconImageView_;
    std::shared_ptr<ui::View> halfLine_;
    ui::LabelPtr statusLabel_;
    double dotSide_ = 0;
    double dotTop_ = 0;
};

} // namespace kvr

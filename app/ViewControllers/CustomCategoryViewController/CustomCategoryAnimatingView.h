#pragma once
// The pill that follows the finger while a subscribed item of the category editor is dragged: the
// item's name on grey, filling the view.
#include "ui/Label.h"

#include <string>

namespace kvr {

class CustomCategoryAnimatingView : public ui::View {
public:
    explicit CustomCategoryAnimatingView(ui::Rect frame = {});

    void setText(const std::string& text) { categoryNameLabel->setText(text); }
    void layoutSubviews() override;

    const ui::LabelPtr categoryNameLabel;
};

} // namespace kvr

#pragma once
// The root view of a container screen (navigation, tab bar): its layout pass hands over to the
// container, which places its bar and the view of the screen it shows.
#include "ui/View.h"

#include <functional>

namespace ui {

class ContainerView : public View {
public:
    ContainerView(Rect frame, std::function<void()> layout) : View(frame), layout_(std::move(layout)) {}

    void layoutSubviews() override
    {
        View::layoutSubviews();
        if (layout_)
            layout_();
    }

private:
    std::function<void()> layout_;
};

} // namespace ui

#pragma once
// A row of segments of equal width, one selected. Each segment is a view of its own (its picture
// centred in it) and, but for the last, holds at its right edge a divider 1 pt wide showing the
// divider picture for the states of the segments on either side. Screens may walk the segment
// views and their subviews to paint them. Selecting a segment by touch sends value changed;
// setting the selection in code sends nothing.
#include "ui/Control.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

#include <memory>
#include <vector>

namespace ui {

class SegmentedControl : public Control {
public:
    static constexpr long NoSegment = -1;
    static constexpr double DefaultHeight = 29;
    static constexpr double DividerWidth = 1;

    /// One segment per picture.
    explicit SegmentedControl(std::vector<ImagePtr> images, Rect frame = {});

    long numberOfSegments() const { return static_cast<long>(segments_.size()); }
    long selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(long index);
    /// A touch on segment `index`: it becomes the selected one and value changed is sent.
    void selectSegment(long index);

    void setImage(ImagePtr image, long segment);
    ImagePtr imageForSegment(long segment) const;
    /// The divider between a segment in `leftSelected` state and one in `rightSelected` state.
    void setDividerImage(ImagePtr image, bool leftSelected, bool rightSelected);

    /// The segment views, in order.
    const std::vector<std::shared_ptr<View>>& segmentViews() const { return segments_; }

    Size sizeThatFits(Size) const override;
    void layoutSubviews() override;

private:
    void updateDividers();

    std::vector<std::shared_ptr<View>> segments_;
    std::vector<std::shared_ptr<ImageView>> images_;
    std::vector<std::shared_ptr<ImageView>> dividers_;
    ImagePtr dividerImages_[2][2];
    long selected_ = NoSegment;
};

} // namespace ui

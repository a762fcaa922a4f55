/*
 * Builds its segment views once, at construction, and keeps them, their pictures and the dividers
 * in lists matched by index. Changes to the selection or to a divider picture go through
 * updateDividers, which picks each divider's picture afresh. A touch takes the same path as code
 * does, then notifies listeners.
 */
#include "ui/SegmentedControl.h"

#include <algorithm>

namespace ui {

SegmentedControl::SegmentedControl(std::vector<ImagePtr> images, Rect frame) : Control(frame)
{
    for (std::size_t index = 0; index < images.size(); ++index) {
        auto segment = std::make_shared<View>();
        auto picture = std::make_shared<ImageView>(images[index]);
        picture->setContentMode(ContentMode::Center);
        segment->addSubview(picture);
        // Divider i sits between segments i and i + 1, so three pictures make two dividers.
        if (index + 1 < images.size()) {
            auto divider = std::make_shared<ImageView>();
            segment->addSubview(divider);
            dividers_.push_back(divider);
        }
        addSubview(segment);
        segments_.push_back(segment);
        images_.push_back(picture);
    }
}

void SegmentedControl::setSelectedSegmentIndex(long index)
{
    // An index out of range clears the selection: with three segments, both -1 and 3 give
    // NoSegment.
    selected_ = index >= 0 && index < numberOfSegments() ? index : NoSegment;
    updateDividers();
}

void SegmentedControl::selectSegment(long index)
{
    // Unlike the setter, a bad index here changes nothing. Selecting the segment already selected
    // still sends value changed.
    if (!isEnabled() || index < 0 || index >= numberOfSegments())
        return;
    setSelectedSegmentIndex(index);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void SegmentedControl::setImage(ImagePtr image, long segment)
{
    if (segment >= 0 && segment < numberOfSegments())
        images_[static_cast<std::size_t>(segment)]->setImage(std::move(image));
}

ImagePtr SegmentedControl::imageForSegment(long segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? images_[static_cast<std::size_t>(segment)]->image() : nullptr;
}

void SegmentedControl::setDividerImage(ImagePtr image, bool leftSelected, bool rightSelected)
{
    dividerImages_[leftSelected ? 1 : 0][rightSelected ? 1 : 0] = std::move(image);
    updateDividers();
}

void SegmentedControl::updateDividers()
{
    // With three segments and selected_ 1, divider 0 shows picture [0][1] and divider 1 shows
    // [1][0]. At most one segment is selected, so [1][1] is not picked.
    for (std::size_t index = 0; index < dividers_.size(); ++index) {
        const bool left = static_cast<long>(index) == selected_;
        const bool right = static_cast<long>(index) + 1 == selected_;
        dividers_[index]->setImage(dividerImages_[left ? 1 : 0][right ? 1 : 0]);
    }
}

Size SegmentedControl::sizeThatFits(Size) const { return {bounds().width(), DefaultHeight}; }

void SegmentedControl::layoutSubviews()
{
    Control::layoutSubviews();
    // Guards the division by the segment count below.
    if (segments_.empty())
        return;
    const auto size = bounds().size;
    const double width = size.width / static_cast<double>(segments_.size());
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        // At 300 wide, three segments start at 0, 100 and 200; each divider lies at 99 within its
        // own segment.
        segments_[index]->setFrame({width * static_cast<double>(index), 0, width, size.height});
        images_[index]->setFrame({0, 0, width, size.height});
        if (index < dividers_.size())
            dividers_[index]->setFrame({width - DividerWidth, 0, DividerWidth, size.height});
    }
}

} // namespace ui

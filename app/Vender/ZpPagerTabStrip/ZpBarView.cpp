/*
 * Lays a selection bar over one of several equal segments and moves it by index or by the progress
 * of a swipe. Its place derives from the selected index and the segment width, so layoutSubviews
 * can recompute it after a resize. Position updates read the bar view directly, so it has to exist
 * first; initWithFrame creates it through selectedBar().
 */
#include "Vender/ZpPagerTabStrip/ZpBarView.h"

#include "ui/Animations.h"

#include <algorithm>

namespace kvr {

ZpBarView::ZpBarView(ui::Rect frame) : View(frame) {}

std::shared_ptr<ZpBarView> ZpBarView::initWithFrame(ui::Rect frame, unsigned long optionsAmount, unsigned long selectedOptionIndex)
{
    auto bar = std::make_shared<ZpBarView>(frame);
    bar->optionsAmount_ = std::max(optionsAmount, 1UL);
    bar->selectedOptionIndex = selectedOptionIndex;
    bar->addSubview(bar->selectedBar());
    return bar;
}

const std::shared_ptr<ui::View>& ZpBarView::selectedBar()
{
    if (!selectedBar_) {
        selectedBar_ = std::make_shared<ui::View>(ui::Rect{0, 0, frame().width(), frame().height()});
        updateSelectedBarPositionWithAnimation(false);
    }
    return selectedBar_;
}

double ZpBarView::segmentWidth() const { return frame().width() / static_cast<double>(optionsAmount_); }

void ZpBarView::setOptionsAmount(unsigned long amount, bool animated)
{
    // At least one segment keeps segmentWidth() from dividing by zero and optionsAmount_ - 1 from
    // wrapping.
    optionsAmount_ = std::max(amount, 1UL);
    if (selectedOptionIndex >= optionsAmount_)
        selectedOptionIndex = optionsAmount_ - 1;
    updateSelectedBarPositionWithAnimation(animated);
}

void ZpBarView::moveToIndex(unsigned long index, bool animated)
{
    selectedOptionIndex = index;
    updateSelectedBarPositionWithAnimation(animated);
}

void ZpBarView::moveFromIndex(long fromIndex, long toIndex, double progress)
{
    // The selection changes only past the halfway point, and -1, a move before the first segment,
    // becomes 0 before the unsigned cast.
    selectedOptionIndex = static_cast<unsigned long>(std::max(progress > 0.5 ? toIndex : fromIndex, 0L));
    const double width = segmentWidth();
    const double from = static_cast<double>(fromIndex) * width;
    const ui::Rect bar = selectedBar()->frame();
    // With segments 80 wide, going from 1 to 2 at 0.25 gives x = 80 + (160 - 80) * 0.25 = 100.
    selectedBar()->setFrame({from + (static_cast<double>(toIndex) * width - from) * progress, bar.y(), width, bar.height()});
}

void ZpBarView::updateSelectedBarPositionWithAnimation(bool animated)
{
    const double width = segmentWidth();
    const ui::Rect bar = selectedBar_->frame();
    const ui::Rect target{width * static_cast<double>(selectedOptionIndex), bar.y(), width, bar.height()};
    if (animated)
        ui::Animations::animate(0.3, [this, target] { selectedBar_->setFrame(target); });
    else
        selectedBar_->setFrame(target);
}

void ZpBarView::layoutSubviews()
{
    View::layoutSubviews();
    updateSelectedBarPositionWithAnimation(false);
}

} // namespace kvr

/*
 * Keeps a selection bar under one tab of a scrolling collection and scrolls the collection to
 * follow it. A jump runs from moveToIndex through the position update, which sets the offset and
 * then the bar; a page swipe runs through moveFromIndex, which interpolates between two tab
 * frames. Both store the index and finish pending layout before they read frames. Moves change
 * only the selection bar's x and width.
 */
#include "Vender/ZpPagerTabStrip/ZpButtonBarView.h"

#include "ui/Animations.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr double kRestFromLeft = 30;
constexpr double kFollowLead = 35;
constexpr double kAnimatedFollow = 30;

} // namespace

ZpButtonBarView::ZpButtonBarView(ui::Rect frame, std::shared_ptr<ui::CollectionViewFlowLayout> layout)
    : CollectionView(frame, std::move(layout))
{
}

std::shared_ptr<ZpButtonBarView> ZpButtonBarView::initWithFrame(ui::Rect frame, std::shared_ptr<ui::CollectionViewFlowLayout> layout)
{
    auto bar = std::make_shared<ZpButtonBarView>(frame, std::move(layout));
    bar->initializeZpButtonBarView();
    return bar;
}

void ZpButtonBarView::initializeZpButtonBarView()
{
    selectedOptionIndex = 0;
    // The height has to be set before selectedBar() builds its frame from it.
    selectedBarHeight_ = 5;
    if (!selectedBar()->superview())
        addSubview(selectedBar());
    if (!separatorLineView()->superview())
        addSubview(separatorLineView());
}

const std::shared_ptr<ui::View>& ZpButtonBarView::selectedBar()
{
    if (!selectedBar_) {
        // The width stays 0 until the first move gives the bar a tab's frame.
        selectedBar_ = std::make_shared<ui::View>(ui::Rect{0, frame().height() - selectedBarHeight_, 0, selectedBarHeight_});
        selectedBar_->setZPosition(9999);
        selectedBar_->setBackgroundColor(ui::Color::blackColor());
    }
    return selectedBar_;
}

const std::shared_ptr<ui::View>& ZpButtonBarView::separatorLineView()
{
    if (!separatorLineView_) {
        separatorLineView_ = std::make_shared<ui::View>(ui::Rect{0, frame().height() - 0.5, frame().width(), 0.5});
        separatorLineView_->setBackgroundColor(ui::Color::white(0.873));
    }
    return separatorLineView_;
}

void ZpButtonBarView::setSelectedBarHeight(double height)
{
    selectedBarHeight_ = height;
    const ui::Rect bar = selectedBar()->frame();
    selectedBar()->setFrame({bar.x(), frame().height() - height, bar.width(), height});
}

void ZpButtonBarView::moveToIndex(long index, bool animated, zppager::ZpSwipeDirection swipeDirection, ZpBarScrollMode pagerScroll)
{
    selectedOptionIndex = index;
    updateSelectedBarPositionWithAnimation(animated, swipeDirection, pagerScroll);
}

void ZpButtonBarView::updateSelectedBarPositionWithAnimation(bool animated, zppager::ZpSwipeDirection, ZpBarScrollMode pagerScroll)
{
    layoutIfNeeded();
    const auto frame = frameForItem({0, selectedOptionIndex});
    // With no frame for the index, the index is kept but nothing moves.
    if (!frame)
        return;
    updateContentOffsetAnimated(animated, pagerScroll, *frame);
    const ui::Rect bar = selectedBar()->frame();
    const ui::Rect target{frame->x(), bar.y(), frame->width(), bar.height()};
    if (animated)
        ui::Animations::animate(0.3, [this, target] { selectedBar()->setFrame(target); });
    else
        selectedBar()->setFrame(target);
}

void ZpButtonBarView::updateContentOffsetAnimated(bool animated, ZpBarScrollMode pagerScroll, ui::Rect toFrame)
{
    if (pagerScroll == ZpBarScrollNone)
        return;
    const double left = layout().sectionInset.left;
    const double offset = contentOffset().x;
    // Only the tab's left edge is tested: at offset 100 in a bar 320 wide with no inset, a tab at
    // x = 400 counts as visible even if its right part is cut off.
    if (pagerScroll == ZpBarScrollOnlyIfOutOfScreen && toFrame.x() >= offset && toFrame.x() < offset + frame().width() - left)
        return;
    const double contentWidth = layout().contentSize().width;
    // With content 800, bar 320 and no inset, a tab at x = 200 gives min(480, max(-200, 170)) =
    // 170. The first tab at 0 gives max(0, -30) = 0, and content narrower than the bar caps the
    // target at 0.
    const double target = std::min(std::max(contentWidth - frame().width(), 0.0),
                                   std::max(left - toFrame.x(), toFrame.x() - left - kRestFromLeft));
    setContentOffset({static_cast<double>(static_cast<float>(target)), 0}, animated);
}

ui::Rect ZpButtonBarView::tabFrame(long index) const
{
    const long count = numberOfItems(0);
    if (index >= 0 && index < count)
        return frameForItem({0, index}).value_or(ui::Rect{});
    if (count == 0)
        return {};
    if (index < 0) {
        ui::Rect first = frameForItem({0, 0}).value_or(ui::Rect{});
        first.origin.x -= first.width();
        return first;
    }
    ui::Rect last = frameForItem({0, count - 1}).value_or(ui::Rect{});
    last.origin.x += last.width();
    return last;
}

void ZpButtonBarView::moveFromIndex(long fromIndex, long toIndex, double progress, ZpBarScrollMode)
{
    selectedOptionIndex = progress > 0.5 ? toIndex : fromIndex;
    layoutIfNeeded();
    const ui::Rect from = tabFrame(fromIndex);
    const ui::Rect to = tabFrame(toIndex);
    // From x = 100 to 160 at progress 0.25 the bar sits at 115; with content 600 wide in a view
    // 320 wide, the offset becomes min(280, 80) = 80.
    const double x = from.x() + (to.x() - from.x()) * progress;
    const double width = from.width() + (to.width() - from.width()) * progress;
    const double contentWidth = layout().contentSize().width;
    double target = 0;
    if (contentWidth > frame().width())
        target = static_cast<float>(std::min(contentWidth - frame().width(), std::max(x - kFollowLead, 0.0)));
    // Small steps are set directly so the tabs keep up with the swipe; a larger gap, as after the
    // bar was scrolled by hand, is animated instead of jumping.
    const bool animated = std::fabs(contentOffset().x - target) > kAnimatedFollow;
    setContentOffset({target, 0}, animated);
    const ui::Rect bar = selectedBar()->frame();
    selectedBar()->setFrame({x, bar.y(), width, bar.height()});
}

} // namespace kvr

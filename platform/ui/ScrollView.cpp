/*
 * Scrolls by changing the origin of the view's bounds. Each offset change made here ends in
 * moveContentOffset, and a real change then reaches the delegate, the header and footer, and the
 * observers, in that order. setContentOffset first cancels a running animation, then moves at once
 * or starts a display link; it does not clamp, so callers that need the limits clamp beforehand.
 * The view must be owned by a shared_ptr before its offset changes, because the notification step
 * takes a strong reference to it.
 */
#include "ui/ScrollView.h"

#include "ui/DisplayLink.h"
#include "ui/RefreshControl.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView()
{
    // attach was given a raw pointer to this view, and a control may live on through another
    // owner, so null is passed before the view goes.
    for (const auto& control : {header_, footer_}) {
        if (control)
            control->attach(nullptr);
    }
}

void ScrollView::setContentSize(Size size)
{
    contentSize_ = {std::max(0.0, size.width), std::max(0.0, size.height)};
    if (footer_)
        footer_->scrollViewContentSizeDidChange();
}

void ScrollView::setContentInset(EdgeInsets insets)
{
    contentInset_ = insets;
    setNeedsLayout();
}

void ScrollView::setBarInsets(EdgeInsets bars)
{
    // Tested before the insets change, because the minimum offset is derived from them.
    const bool restingAtTop = contentOffset().y == minimumContentOffset().y;
    EdgeInsets insets = contentInset_;
    // Only the difference is applied: with a top inset of 114, of which the bar had 64, a new bar
    // of 44 gives 94 and the other 50 stays.
    insets.top += bars.top - barInsets_.top;
    insets.bottom += bars.bottom - barInsets_.bottom;
    barInsets_ = bars;
    setContentInset(insets);
    if (restingAtTop)
        moveContentOffset({contentOffset().x, minimumContentOffset().y});
}

// Insets extend the range below zero: a top inset of 64 gives a minimum y of -64, which leaves
// that room above the content.
Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const
{
    const double footer = footer_ && !footer_->isHidden() ? footer_->bounds().height() : 0;
    const Point minimum = minimumContentOffset();
    const Size content = contentSize();
    // Content shorter than the view rests at the minimum: height 300 in bounds of 600 gives -300,
    // raised to -64 under a top inset of 64. This also keeps the maximum from falling below the
    // minimum, which std::clamp requires.
    return {std::max(minimum.x, content.width + contentInset_.right - bounds().width()),
            std::max(minimum.y, content.height + footer + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clamped(Point offset) const
{
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    return {std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y)};
}

void ScrollView::tapStatusBar()
{
    if (!scrollsToTop)
        return;
    // Without a delegate the scroll goes ahead.
    if (const auto watcher = delegate_.lock(); watcher && !watcher->scrollViewShouldScrollToTop(*this))
        return;
    setContentOffset({contentOffset().x, minimumContentOffset().y}, true);
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // A non-finite offset is dropped before the cancellation below, so a running animation carries
    // on.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return;
    // The cancelled animation does not report its end.
    if (scrollAnimation_) {
        scrollAnimation_->invalidate();
        scrollAnimation_.reset();
    }
    // An animated call to the current offset starts no link, but falls through to the code below
    // and still reports an end.
    if (animated && scrollAnimationDuration > 0 && offset != contentOffset()) {
        animateContentOffset(contentOffset(), offset);
        return;
    }
    moveContentOffset(offset);
    if (animated) {
        std::weak_ptr<View> weak = weak_from_this();
        // Queued so that the delegate hears the end after the caller has returned; the weak
        // pointer lets the view go away in the meantime.
        gcd::async([weak] {
            if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
                self->reportScrollingAnimationEnd();
        });
    }
}

void ScrollView::moveContentOffset(Point offset)
{
    // Compared before setBounds, because contentOffset reads the origin of those same bounds.
    const bool moved = offset != contentOffset();
    setBounds({offset, bounds().size});
    if (moved)
        contentOffsetDidChange();
}

void ScrollView::animateContentOffset(Point from, Point to)
{
    const double started = gcd::mainQueue().now();
    const double duration = scrollAnimationDuration;
    std::weak_ptr<View> weak = weak_from_this();
    // The view owns the link, so the callback holds the view weakly to avoid a cycle, and stops
    // the link if the view is gone.
    scrollAnimation_ = DisplayLink::create([weak, from, to, started, duration](DisplayLink& link) {
        const auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) {
            link.invalidate();
            return;
        }
        // Progress follows elapsed time, not the number of frames: from 0 to 200 in 0.5 s, a step
        // 0.125 s after the start gives 0.25 and offset 50. The cap at 1 makes a late last frame
        // land on the target.
        const double progress = std::min(1.0, (link.timestamp() - started) / duration);
        self->moveContentOffset({from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress});
        if (progress < 1)
            return;
        link.invalidate();
        // Cleared before the report, so that an animation the delegate starts from it is not
        // dropped here.
        self->scrollAnimation_.reset();
        self->reportScrollingAnimationEnd();
    });
    scrollAnimation_->addToRunLoop();
}

void ScrollView::reportScrollingAnimationEnd()
{
    if (auto watcher = delegate_.lock())
        watcher->scrollViewDidEndScrollingAnimation(*this);
}

void ScrollView::contentOffsetDidChange()
{
    // Keeps the view alive to the end of this method, even if a callback releases its last other
    // owner.
    const auto keep = shared_from_this();
    if (auto watcher = delegate_.lock())
        watcher->scrollViewDidScroll(*this);
    // The braced list copies both pointers, so a control replaced during its callback lives until
    // the loop ends.
    for (const auto& control : {header_, footer_}) {
        if (control)
            control->scrollViewContentOffsetDidChange();
    }
    // Copied: an observer may add or remove observers.
    const auto observers = offsetObservers_;
    // An observer removed during this loop still hears the current change; one added hears the
    // next.
    for (const auto& [id, observer] : observers)
        observer(*this);
}

std::uint64_t ScrollView::addContentOffsetObserver(OffsetObserver observer)
{
    // Ids count up from 1 and are not handed back on removal, so an old id cannot remove a newer
    // observer.
    const auto id = nextObserverId_++;
    offsetObservers_.emplace_back(id, std::move(observer));
    return id;
}

void ScrollView::removeContentOffsetObserver(std::uint64_t id)
{
    std::erase_if(offsetObservers_, [id](const auto& entry) { return entry.first == id; });
}

namespace {

std::atomic<bool>& passesTouches()
{
    // One flag shared by all scroll views, created on first use.
    static std::atomic<bool> passes = false;
    return passes;
}

} // namespace

void ScrollView::setPassesTouchesToNextResponder(bool passes) { passesTouches() = passes; }

void ScrollView::touchesBegan(const Touches& touches)
{
    if (passesTouches())
        Responder::touchesBegan(touches);
}

void ScrollView::touchesMoved(const Touches& touches)
{
    if (passesTouches())
        Responder::touchesMoved(touches);
}

void ScrollView::touchesEnded(const Touches& touches)
{
    if (passesTouches())
        Responder::touchesEnded(touches);
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated)
{
    Point offset = contentOffset();
    const Rect visible = bounds();
    // Moves as little as needed: with 0 to 100 visible, a rectangle from 150 to 180 gives offset
    // 80. The start edge is checked second and wins when the rectangle is larger than the view:
    // 150 to 300 first gives 200, then 150.
    if (rect.maxX() > visible.maxX())
        offset.x = rect.maxX() - visible.width();
    if (rect.minX() < offset.x)
        offset.x = rect.minX();
    if (rect.maxY() > visible.maxY())
        offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    setContentOffset(clamped(offset), animated);
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    if (!std::isfinite(scale))
        return;
    // The inner max keeps the bounds of std::clamp in order; if the maximum is set below the
    // minimum, the minimum applies.
    zoomScale_ = std::clamp(scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale));
    auto watcher = delegate_.lock();
    if (auto zoomed = watcher ? watcher->viewForZoomingInScrollView(*this) : nullptr) {
        const Size base = zoomed->bounds().size;
        zoomed->setTransform(Transform::scale(zoomScale_, zoomScale_));
        zoomed->setFrame({0, 0, base.width * zoomScale_, base.height * zoomScale_});
        setContentSize(zoomed->frame().size);
        // Clamped only after the content size is updated, since the limits depend on it; zooming
        // out can leave the old offset past the end.
        setContentOffset(clamped(contentOffset()), animated);
    }
    if (watcher)
        watcher->scrollViewDidZoom(*this);
    setNeedsLayout();
}

void ScrollView::zoomToRect(Rect rect, bool animated)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The smaller ratio lets the whole rectangle fit: bounds of 300 by 400 and a rectangle of 100
    // by 200 give 3 and 2, so 2 is used.
    setZoomScale(std::min(bounds().width() / rect.width(), bounds().height() / rect.height()), animated);
    // Uses the scale actually reached after the limits, not the one requested. At scale 2, x 50
    // and width 100 put the centre at 200, so bounds 300 wide start at 50.
    const Point middle{(rect.x() + rect.width() / 2) * zoomScale_, (rect.y() + rect.height() / 2) * zoomScale_};
    setContentOffset(clamped({middle.x - bounds().width() / 2, middle.y - bounds().height() / 2}), animated);
}

void ScrollView::pinch(double scale)
{
    auto watcher = delegate_.lock();
    auto zoomed = watcher ? watcher->viewForZoomingInScrollView(*this) : nullptr;
    zooming_ = true;
    if (watcher)
        watcher->scrollViewWillBeginZooming(*this, zoomed.get());
    setZoomScale(scale);
    zooming_ = false;
    // The delegate is looked up again because it may have changed during the zoom; `zoomed` is
    // kept, so both reports name the same view.
    if ((watcher = delegate_.lock()))
        watcher->scrollViewDidEndZooming(*this, zoomed.get(), zoomScale_);
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshControl> header)
{
    if (header_)
        header_->removeFromSuperview();
    header_ = std::move(header);
    if (header_) {
        addSubview(header_);
        header_->attach(this);
    }
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshControl> footer)
{
    if (footer_)
        footer_->removeFromSuperview();
    footer_ = std::move(footer);
    if (footer_) {
        addSubview(footer_);
        footer_->attach(this);
    }
}

Point ScrollView::pageFor(Point offset) const
{
    const double width = std::max(1.0, bounds().width());
    const double height = std::max(1.0, bounds().height());
    // Rounds to the nearest page: offset 500 with width 320 is 1.56 pages, so 2, or 640 before
    // clamping. The floor of 1 above avoids division by zero.
    return clamped({std::round(offset.x / width) * width, std::round(offset.y / height) * height});
}

void ScrollView::drag(Point distance)
{
    if (!scrollEnabled_ || !std::isfinite(distance.x) || !std::isfinite(distance.y))
        return;
    const auto keep = shared_from_this();
    if (keyboardDismissOnDrag)
        endEditing(true);
    dragging_ = true;
    if (auto watcher = delegate_.lock())
        watcher->scrollViewWillBeginDragging(*this);
    const Point start = contentOffset();
    Point moved = start + distance;
    // Without bouncing the content stops at its limits; with it, it may be pulled past them.
    if (!bounces)
        moved = clamped(moved);
    // Also cancels a running scroll animation, so the drag takes over from it.
    setContentOffset(moved);
    // With a largest offset of 500, a bouncing drag from 480 by 60 reaches 540 and gets 500 as its
    // target. The delegate may then change that target.
    Point target = pagingEnabled_ ? pageFor(moved) : clamped(moved);
    if (auto watcher = delegate_.lock())
        watcher->scrollViewWillEndDragging(*this, {0, 0}, target);
    dragging_ = false;
    for (const auto& control : {header_, footer_}) {
        if (control)
            control->scrollViewDidEndDragging();
    }
    // A header that began refreshing has moved the content already.
    if (header_ && header_->isRefreshing())
        target = clamped(contentOffset());
    // Compared with the offset as it is now, because the controls and the delegate may have moved
    // the content since the drag.
    const bool decelerate = target != contentOffset();
    if (auto watcher = delegate_.lock())
        watcher->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate)
        return;
    decelerating_ = true;
    if (auto watcher = delegate_.lock())
        watcher->scrollViewWillBeginDecelerating(*this);
    // Deceleration is a single immediate move, so its begin, scroll and end reports all come
    // before drag returns.
    setContentOffset(target);
    decelerating_ = false;
    if (auto watcher = delegate_.lock())
        watcher->scrollViewDidEndDecelerating(*this);
}

void ScrollView::layoutSubviews()
{
    View::layoutSubviews();
    // setContentInset only marks the layout as needed, so this pass is how the controls hear of an
    // inset change.
    for (const auto& control : {header_, footer_}) {
        if (control)
            control->scrollViewContentSizeDidChange();
    }
}

} // namespace ui

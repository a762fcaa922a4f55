#pragma once
// A view whose content is larger than itself: the content offset is the origin of its bounds,
// limited by the content size and the content insets. Programmatic scrolling reports each move to
// the delegate (an animated move also reports the end of its animation on the next turn of the
// main queue, or, with a scroll animation duration, moves frame by frame on the clock and reports
// each step and then the end); the driver scrolls like a finger, with dragging, paging and deceleration reported
// as the phone does. A refresh header and footer may sit at the ends of the content.
#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

class DisplayLink;
class RefreshControl;

class ScrollView : public View {
public:
    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;

    virtual Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    /// How long an animated change of the content offset takes on the clock, linearly, one step a
    /// frame; 0 (the default) moves at once. A new change of the offset ends a running one.
    double scrollAnimationDuration = 0;
    const EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets);
    /// The part of the top and bottom insets that the screen's container keeps clear for its bars.
    /// Setting it moves those insets by the change only, so what others added (a refreshing
    /// header's room) stays. A list resting at its top when the top room changes moves to its new
    /// top, so its first row stays just below the bar; a list scrolled away from its top stays.
    const EdgeInsets& barInsets() const { return barInsets_; }
    void setBarInsets(EdgeInsets bars);
    EdgeInsets scrollIndicatorInsets;
    /// The smallest and largest offsets the content can rest at.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    void scrollRectToVisible(Rect rect, bool animated);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    bool scrollsToTop = true;
    /// A tap on the status bar: with scrollsToTop and the delegate's consent, an animated scroll
    /// to the top.
    void tapStatusBar();
    bool keyboardDismissOnDrag = false;
    double minimumZoomScale = 1;
    double maximumZoomScale = 1;
    double zoomScale() const { return zoomScale_; }
    /// Zooms the delegate's view for zooming (scaled about its top-left corner, which stays at the
    /// content's origin; the content size becomes its scaled size), clamped to the limits. The
    /// delegate hears scrollViewDidZoom. Without a zooming view only the value changes.
    void setZoomScale(double scale, bool animated = false);
    /// Zooms so that `rect` of the zooming view fills the bounds (as far as the maximum allows),
    /// centred on the rectangle's centre.
    void zoomToRect(Rect rect, bool animated);
    bool isZooming() const { return zooming_; }
    /// A pinch: begins zooming (the delegate hears scrollViewWillBeginZooming), zooms to `scale`,
    /// ends (scrollViewDidEndZooming).
    void pinch(double scale);
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    std::weak_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate_; }
    void setScrollDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    /// The pull-to-refresh header above the content and the load-more footer below it.
    const std::shared_ptr<RefreshControl>& refreshHeader() const { return header_; }
    void setRefreshHeader(std::shared_ptr<RefreshControl> header);
    const std::shared_ptr<RefreshControl>& refreshFooter() const { return footer_; }
    void setRefreshFooter(std::shared_ptr<RefreshControl> footer);

    /// A finger drags the content by `distance` (positive y moves towards the end) and lets go:
    /// paging snaps to a page, bouncing returns inside the limits.
    void drag(Point distance);

    /// Watches the content offset: `observer` hears the view after each change, until removed by
    /// the id it got.
    using OffsetObserver = std::function<void(ScrollView&)>;
    std::uint64_t addContentOffsetObserver(OffsetObserver observer);
    void removeContentOffsetObserver(std::uint64_t id);

    /// A scroll view keeps the touches it gets unless every scroll view is told to hand them to
    /// its next responder first (the app's choice, made once).
    static void setPassesTouchesToNextResponder(bool passes);
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

protected:
    void layoutSubviews() override;
    /// Called after every change of the content offset.
    virtual void contentOffsetDidChange();

private:
    Point clamped(Point offset) const;
    void moveContentOffset(Point offset);
    void animateContentOffset(Point from, Point to);
    void reportScrollingAnimationEnd();
    Point pageFor(Point offset) const;

    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets barInsets_;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
    double zoomScale_ = 1;
    bool zooming_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<RefreshControl> header_;
    std::shared_ptr<RefreshControl> footer_;
    std::shared_ptr<DisplayLink> scrollAnimation_;
    std::vector<std::pair<std::uint64_t, OffsetObserver>> offsetObservers_;
    std::uint64_t nextObserverId_ = 1;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace ui

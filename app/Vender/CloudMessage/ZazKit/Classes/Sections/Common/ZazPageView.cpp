/*
 * Pages horizontally through views that a data source supplies on demand. A reload empties the
 * slots, asks for the page count, clamps the current page and loads the pages around it; layout
 * then moves the scroll offset to that page. Scrolling runs the other way: the offset decides the
 * current page, which loads and drops neighbours. Because offset and current page drive each
 * other, the scroll delegate is detached while sizes change. The view must be owned by a
 * shared_ptr before its first reload.
 */
#include "ZazPageView.h"

#include <algorithm>
#include <cmath>

namespace kvr {

ZazPageView::ZazPageView(ui::Rect frame) : ui::View(frame) { setupControls(); }

void ZazPageView::setupControls()
{
    scrollView_ = std::make_shared<ui::ScrollView>(bounds());
    scrollView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    scrollView_->setPagingEnabled(true);
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->scrollsToTop = false;
    addSubview(scrollView_);
}

// The scroll view is shared and may outlive this object, so it must not keep reporting to it.
ZazPageView::~ZazPageView() { scrollView_->setScrollDelegate({}); }

// Kept out of the constructor because shared_from_this() works only once a shared_ptr owns the
// view.
void ZazPageView::attachScrollDelegate()
{
    scrollView_->setScrollDelegate(std::static_pointer_cast<ZazPageView>(shared_from_this()));
}

void ZazPageView::scrollToPage(long page)
{
    if (page != 0 && page == currentPage_)
        return;
    // Stored unchecked; reloadPage() clamps it once the new count is known. With 3 pages, a
    // request for page 5 ends on page 2.
    currentPage_ = page;
    reloadData();
}

void ZazPageView::reloadData()
{
    calculatePageNumbers();
    reloadPage();
}

std::shared_ptr<ui::View> ZazPageView::viewAtIndex(long index) const
{
    if (index < 0 || index >= pageCount())
        return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void ZazPageView::calculatePageNumbers()
{
    for (const auto& page : pages_) {
        if (page)
            page->removeFromSuperview();
    }
    const auto source = dataSource_.lock();
    // A missing data source or a negative count gives no pages.
    const long count = source ? std::max(0L, source->numberOfPages(*this)) : 0;
    pages_.assign(static_cast<size_t>(count), nullptr);
    // Resizing the content may move the offset; with the delegate detached, that cannot change
    // currentPage_ in the middle of a reload.
    scrollView_->setScrollDelegate({});
    scrollView_->setContentSize({static_cast<double>(count) * bounds().width(), bounds().height()});
    attachScrollDelegate();
}

void ZazPageView::reloadPage()
{
    // The inner max keeps the upper bound at 0 when there are no pages, since clamp needs low <=
    // high.
    currentPage_ = std::clamp(currentPage_, 0L, std::max(0L, pageCount() - 1));
    loadPagesForCurrentPage(currentPage_);
    reportScrollEnd();
    setNeedsLayout();
}

void ZazPageView::loadPagesForCurrentPage(long currentPage)
{
    if (pages_.empty())
        return;
    const long last = pageCount() - 1;
    // The window shrinks at the ends: of 5 pages, current page 0 keeps 0 and 1, page 2 keeps 1 to
    // 3, and page 4 keeps 3 and 4.
    const long first = std::clamp(currentPage - 1, 0L, last);
    const long end = std::clamp(currentPage + 1, 0L, last);
    const auto source = dataSource_.lock();
    for (long index = 0; index <= last; ++index) {
        auto& slot = pages_[static_cast<size_t>(index)];
        const bool near = index >= first && index <= end;
        // Loaded slots are left alone, so a page is requested once while it stays near. If the
        // source returns null, the slot stays empty and is asked for again at the next load.
        if (near && !slot && source) {
            slot = source->pageView(*this, index);
            if (slot) {
                scrollView_->addSubview(slot);
                slot->setFrame(pageFrame(index));
            }
        } else if (!near && slot) {
            slot->removeFromSuperview();
            slot = nullptr;
        }
    }
}

ui::Rect ZazPageView::pageFrame(long index) const
{
    return {static_cast<double>(index) * bounds().width(), 0, bounds().width(), bounds().height()};
}

void ZazPageView::framePages()
{
    scrollView_->setContentSize({static_cast<double>(pageCount()) * bounds().width(), bounds().height()});
    for (long index = 0; index < pageCount(); ++index) {
        if (const auto& page = pages_[static_cast<size_t>(index)])
            page->setFrame(pageFrame(index));
    }
}

void ZazPageView::layoutSubviews()
{
    ui::View::layoutSubviews();
    scrollView_->setFrame(bounds());
    framePages();
    const auto delegate = pageViewDelegate_.lock();
    // Comes after framePages(), which sets the content size this offset has to lie within.
    scrollView_->setContentOffset(pageFrame(currentPage_).origin, delegate && delegate->needScrollAnimation());
}

void ZazPageView::setFrame(ui::Rect frame)
{
    const double oldWidth = bounds().width();
    ui::View::setFrame(frame);
    // Page positions depend on the width, so only a new width asks the data source again.
    if (frame.width() != oldWidth)
        reloadData();
}

void ZazPageView::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double width = scrollView.bounds().width();
    if (width > 0) {
        // Truncation makes the page at the left edge the current one: at width 320, offset 319 is
        // page 0 and offset 320 is page 1.
        const long page = static_cast<long>(std::fabs(scrollView.contentOffset().x / width));
        if (page >= 0 && page < pageCount()) {
            if (page == currentPage_)
                return;
            currentPage_ = page;
            loadPagesForCurrentPage(page);
        }
    }
    if (const auto delegate = pageViewDelegate_.lock())
        delegate->pageViewDidScroll(*this);
}

void ZazPageView::scrollViewDidEndDecelerating(ui::ScrollView&) { reportScrollEnd(); }

void ZazPageView::reportScrollEnd()
{
    if (const auto delegate = pageViewDelegate_.lock())
        delegate->pageViewScrollEnd(*this, currentPage_, pageCount());
}

void ZazPageView::willRotateToInterfaceOrientation()
{
    // Detached so that resizing during the rotation does not alter the page being remembered.
    // willAnimateRotationToInterfaceOrientation() has to follow, as it restores the offset and
    // attaches the delegate again.
    scrollView_->setScrollDelegate({});
    currentPageForRotation_ = currentPage_;
}

void ZazPageView::willAnimateRotationToInterfaceOrientation()
{
    framePages();
    scrollView_->setContentOffset({static_cast<double>(currentPageForRotation_) * bounds().width(), 0});
    attachScrollDelegate();
}

} // namespace kvr

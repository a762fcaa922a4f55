/*
 * Keeps a horizontal scroll view and a list of page controllers in step: the scroll offset decides
 * which pages are attached and which index is current. Scroll callbacks, size changes and reloads
 * lead to updateContent, which sets the content size, attaches or detaches pages, derives
 * currentIndex_ from the offset and passes the old index to reportIndicator. A move inside a
 * window therefore changes the offset and lets the index follow. viewDidLoad has to come first,
 * since it makes sure of a container and fills pages_. During a long animated jump pages_ holds a
 * swapped order until the animation ends.
 */
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"

#include "ui/NavigationController.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvr {

// Both pointers start at the controller itself, so a subclass supplies pages and receives
// indicator moves by overriding the virtual methods.
ZpPagerTabStripViewController::ZpPagerTabStripViewController() : delegate(this), dataSource(this) {}

ZpPagerTabStripViewController::~ZpPagerTabStripViewController()
{
    // The container is shared and may outlive the pager, so it must not keep reporting scrolls to
    // it.
    if (containerView_)
        containerView_->setScrollDelegate({});
}

// Returns the list already held, so with no other source a reload attaches the same pages again.
std::vector<ui::ViewControllerPtr> ZpPagerTabStripViewController::childViewControllersForPagerTabStripViewController(
    ZpPagerTabStripViewController&)
{
    return pages_;
}

// Geometry ------------------------------------------------------------------------------------------

double ZpPagerTabStripViewController::pageWidth() const { return containerView_ ? containerView_->bounds().width() : 0; }

double ZpPagerTabStripViewController::pageOffsetForChildIndex(long index) const { return static_cast<double>(index) * pageWidth(); }

// With a container 400 wide and a root view 320 wide, page 2 goes to 2 * 400 + 40 = 840, while its
// scroll offset stays 800.
double ZpPagerTabStripViewController::offsetForChildIndex(long index)
{
    const double rootWidth = isViewLoaded() ? view()->bounds().width() : 0;
    return static_cast<double>(index) * pageWidth() + (pageWidth() - rootWidth) * 0.5;
}

// Compares addresses and gives the slot in the present order, which differs from the original
// order while a jump has two pages swapped.
std::optional<long> ZpPagerTabStripViewController::indexOfPage(const ui::ViewController& controller) const
{
    const auto found = std::find_if(pages_.begin(), pages_.end(), [&](const auto& page) { return page.get() == &controller; });
    if (found == pages_.end())
        return std::nullopt;
    return static_cast<long>(found - pages_.begin());
}

double ZpPagerTabStripViewController::offsetForChildViewController(const ui::ViewController& controller)
{
    const auto index = indexOfPage(controller);
    if (!index)
        throw std::out_of_range("not a page of this pager");
    return offsetForChildIndex(*index);
}

// The page flips at half a width: at width 320, offset 460 gives trunc(940 / 320) - 1 = 1, and
// offset 500 gives trunc(980 / 320) - 1 = 2.
long ZpPagerTabStripViewController::virtualPageForContentOffset(double x) const
{
    return zppager::virtualPageForContentOffset(x, pageWidth());
}

long ZpPagerTabStripViewController::pageForVirtualPage(long virtualPage) const
{
    return zppager::pageForVirtualPage(virtualPage, static_cast<long>(pages_.size()));
}

long ZpPagerTabStripViewController::pageForContentOffset(double x) const { return pageForVirtualPage(virtualPageForContentOffset(x)); }

// Measured against the offset where the last drag began, not the previous callback: after a start
// at 640, moving to 700 and back to 660 is still Forward.
zppager::ZpSwipeDirection ZpPagerTabStripViewController::scrollDirection() const
{
    const double x = containerView_ ? containerView_->contentOffset().x : 0;
    if (x > lastContentOffset_)
        return zppager::Forward;
    if (x < lastContentOffset_)
        return zppager::Backward;
    return zppager::None;
}

double ZpPagerTabStripViewController::scrollPercentage() const
{
    return zppager::scrollPercentage(containerView_ ? containerView_->contentOffset().x : 0, pageWidth(), scrollDirection());
}

bool ZpPagerTabStripViewController::canMoveToIndex(long index) const
{
    return index != currentIndex_ && index < static_cast<long>(pages_.size());
}

// Life cycle ----------------------------------------------------------------------------------------

void ZpPagerTabStripViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // A container set beforehand is configured below but not added to the view here; its owner
    // places it.
    if (!containerView_) {
        const ui::Rect bounds = view()->bounds();
        containerView_ = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, bounds.width(), bounds.height()});
        containerView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
        view()->addSubview(containerView_);
    }
    containerView_->bounces = true;
    containerView_->alwaysBounceHorizontal = true;
    containerView_->alwaysBounceVertical = false;
    containerView_->scrollsToTop = false;
    // shared_from_this requires that a shared_ptr already owns the controller when its view loads.
    const auto self = std::static_pointer_cast<ZpPagerTabStripViewController>(shared_from_this());
    containerView_->setScrollDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
    containerView_->showsVerticalScrollIndicator = false;
    containerView_->showsHorizontalScrollIndicator = false;
    containerView_->setPagingEnabled(true);
    if (dataSource)
        pages_ = dataSource->childViewControllersForPagerTabStripViewController(*this);
}

void ZpPagerTabStripViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The first layout pass comes before the screen has appeared, as on the phone.
    view()->layoutIfNeeded();
    // Recording the laid-out size makes updateIfNeeded idle until the container really changes
    // size.
    lastSize_ = containerView_->bounds().size;
}

void ZpPagerTabStripViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    updateIfNeeded();
}

void ZpPagerTabStripViewController::viewWillTransitionToSize(ui::Size size, ui::TransitionCoordinator& coordinator)
{
    ui::ViewController::viewWillTransitionToSize(size, coordinator);
    // Saved before the new size arrives, because offset changes during the transition can make
    // updateContent derive another index.
    pageBeforeRotate_ = currentIndex_;
    // Held weakly, so a pager released during the transition is skipped and not kept alive by the
    // completion.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    coordinator.animateAlongsideTransition(nullptr, [weak] {
        if (const auto pager = std::static_pointer_cast<ZpPagerTabStripViewController>(weak.lock()))
            pager->didRotateFromInterfaceOrientation();
    });
}

void ZpPagerTabStripViewController::didRotateFromInterfaceOrientation()
{
    currentIndex_ = pageBeforeRotate_;
    updateIfNeeded();
}

// Moving --------------------------------------------------------------------------------------------

ui::View& ZpPagerTabStripViewController::interactionView()
{
    // The navigation controller's view is preferred, so that an animated jump blocks touches
    // beyond this screen's own view.
    if (auto* navigation = navigationController())
        return *navigation->view();
    return *view();
}

void ZpPagerTabStripViewController::moveToViewControllerAtIndex(long index, bool animated)
{
    // Before the view loads the page count is unknown, so then just a negative index is refused.
    if (index < 0 || (isViewLoaded() && !pages_.empty() && index >= static_cast<long>(pages_.size()))) {
        KVR_LOGW("{}: no page {} to move to", className(), index);
        return;
    }
    if (!isViewLoaded() || !view()->window()) {
        currentIndex_ = index;
        return;
    }
    const long distance = std::labs(index - currentIndex_);
    // Jumping from 0 to 3 in [A, B, C, D] gives neighbour 2 and the order [C, B, A, D]. Starting
    // from slot 2, the user sees A slide directly to D.
    if (animated && skipIntermediateViewControllers && distance > 1) {
        const long neighbour = index > currentIndex_ ? index - 1 : index + 1;
        auto swapped = pages_;
        std::swap(swapped[static_cast<size_t>(currentIndex_)], swapped[static_cast<size_t>(neighbour)]);
        auto original = std::exchange(pages_, std::move(swapped));
        // The unanimated step goes to the slot that now holds the current page, so the picture
        // stays the same before the animation.
        containerView_->setContentOffset({pageOffsetForChildIndex(neighbour), 0}, false);
        interactionView().setUserInteractionEnabled(false);
        // Must be stored before the animated scroll, since the end callback restores the order and
        // the interaction only when it finds this value.
        originalPagerTabStripChildViewControllers_ = std::move(original);
        containerView_->setContentOffset({pageOffsetForChildIndex(index), 0}, true);
        return;
    }
    containerView_->setContentOffset({pageOffsetForChildIndex(index), 0}, animated);
}

void ZpPagerTabStripViewController::moveToViewController(const ui::ViewController& controller, bool animated)
{
    const auto index = indexOfPage(controller);
    if (!index) {
        KVR_LOGW("{}: a screen that is no page cannot be moved to", className());
        return;
    }
    moveToViewControllerAtIndex(*index, animated);
}

void ZpPagerTabStripViewController::reloadPagerTabStripView()
{
    if (!isViewLoaded())
        return;
    // The old pages are detached while the list still names them; once pages_ is replaced,
    // updateContent could no longer reach them.
    for (const auto& page : pages_) {
        if (page->parentViewController()) {
            page->view()->removeFromSuperview();
            page->willMoveToParentViewController(nullptr);
            page->removeFromParentViewController();
        }
    }
    pages_ = dataSource ? dataSource->childViewControllersForPagerTabStripViewController(*this) : std::vector<ui::ViewControllerPtr>{};
    const auto count = static_cast<long>(pages_.size());
    containerView_->setContentSize({pageWidth() * static_cast<double>(count), containerView_->contentSize().height});
    // With index 4 and a reload to three pages, the index becomes 2.
    if (currentIndex_ >= count)
        currentIndex_ = std::max(count - 1, 0L);
    containerView_->setContentOffset({pageOffsetForChildIndex(currentIndex_), 0}, false);
    // Called directly because the offset may be unchanged, in which case no scroll callback can be
    // counted on to attach the new pages.
    updateContent();
}

void ZpPagerTabStripViewController::updateIfNeeded()
{
    if (isViewLoaded() && containerView_ && containerView_->bounds().size != lastSize_)
        updateContent();
}

// Laying out the pages ------------------------------------------------------------------------------

void ZpPagerTabStripViewController::showPage(const ui::ViewControllerPtr& page, long index)
{
    const ui::Rect frame{offsetForChildIndex(index), 0, view()->bounds().width(), containerView_->bounds().height()};
    // The appearance transition encloses the whole attachment. A page that already has a parent
    // skips it, so scrolling does not repeat its appearance calls.
    if (!page->parentViewController()) {
        page->beginAppearanceTransition(true, false);
        addChildViewController(page);
        page->view()->setFrame(frame);
        page->view()->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
        containerView_->addSubview(page->view());
        page->didMoveToParentViewController(this);
        page->endAppearanceTransition();
    } else {
        // An attached page still gets its frame again, which is how it follows a new container
        // size.
        page->view()->setFrame(frame);
        page->view()->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    }
}

// Runs on each update for pages out of range, so one that is already detached returns at once. The
// parent is told before the removal, the reverse of showPage's order.
void ZpPagerTabStripViewController::hidePage(const ui::ViewControllerPtr& page)
{
    if (!page->parentViewController())
        return;
    page->willMoveToParentViewController(nullptr);
    page->beginAppearanceTransition(false, false);
    page->view()->removeFromSuperview();
    page->removeFromParentViewController();
    page->endAppearanceTransition();
}

void ZpPagerTabStripViewController::updateContent()
{
    if (!isViewLoaded() || !containerView_)
        return;
    // Page and delegate callbacks below may drop the last outside reference; this one keeps the
    // controller alive until the method returns.
    const auto keep = shared_from_this();
    const ui::Size size = containerView_->bounds().size;
    if (size != lastSize_) {
        // A new width moves the offset of the current page: page 2 goes from 640 to 1136 when the
        // width grows from 320 to 568. A new height alone needs no scroll.
        if (size.width != lastSize_.width) {
            // Set before the offset changes, since the scroll callback may re-enter this method
            // and would otherwise find the size still different.
            lastSize_ = size;
            containerView_->setContentOffset({pageOffsetForChildIndex(currentIndex_), 0}, false);
        } else {
            lastSize_ = size;
        }
    }
    // A copy, so the loop stays valid if a page's appearance callback replaces pages_.
    const auto pages = pages_;
    const auto count = static_cast<long>(pages.size());
    containerView_->setContentSize({pageWidth() * static_cast<double>(count), containerView_->contentSize().height});
    const double x = containerView_->contentOffset().x;
    for (long i = 0; i < count; ++i) {
        const auto& page = pages[static_cast<size_t>(i)];
        // The comparison is strict: resting at page 2 attaches page 2 alone, while 2.3 widths
        // attaches pages 2 and 3. A zero width attaches none.
        if (std::fabs(x - pageOffsetForChildIndex(i)) < pageWidth())
            showPage(page, i);
        else
            hidePage(page);
    }
    if (count == 0)
        return;
    const long oldIndex = currentIndex_;
    // Kept unclamped for the indicator: at width 320 a pull to -200 gives -1, while currentIndex_
    // becomes 0.
    const long virtualPage = virtualPageForContentOffset(x);
    currentIndex_ = pageForVirtualPage(virtualPage);
    reportIndicator(oldIndex, virtualPage);
}

void ZpPagerTabStripViewController::reportIndicator(long oldIndex, long virtualPage)
{
    if (!delegate)
        return;
    const auto count = static_cast<long>(pages_.size());
    const bool changed = currentIndex_ != oldIndex;
    if (isProgressiveIndicator) {
        const double percentage = scrollPercentage();
        // A percentage of 0 sends nothing in progressive mode, even if the page changed.
        if (percentage <= 0)
            return;
        const auto move = zppager::progressiveMove(currentIndex_, virtualPage, count, scrollDirection(), percentage,
                                                   isElasticIndicatorLimit);
        delegate->pagerTabStripViewController(*this, move.from, move.to, move.percentage, changed);
    } else if (changed) {
        const auto move = zppager::discreteMove(oldIndex, currentIndex_, count);
        delegate->pagerTabStripViewController(*this, move.from, move.to);
    }
}

// Scrolling -----------------------------------------------------------------------------------------

void ZpPagerTabStripViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (&scrollView == containerView_.get())
        updateContent();
}

void ZpPagerTabStripViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    if (&scrollView == containerView_.get())
        lastContentOffset_ = scrollView.contentOffset().x;
}

void ZpPagerTabStripViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView)
{
    // Animations that did not come from a swapped jump have nothing to restore.
    if (&scrollView != containerView_.get() || !originalPagerTabStripChildViewControllers_)
        return;
    pages_ = std::move(*originalPagerTabStripChildViewControllers_);
    originalPagerTabStripChildViewControllers_.reset();
    interactionView().setUserInteractionEnabled(true);
    // With the order restored, the page the jump started from is back in its distant slot, and
    // this pass detaches it.
    updateContent();
}

} // namespace kvr

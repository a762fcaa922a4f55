#pragma once
// The base of every paging screen: a horizontal, paging scroll view (containerView) holds the pages
// side by side, each a child screen. The controller keeps the current page's index, adds the pages
// within a page width of the offset as children (with their appearance calls) and removes the
// others, and tells its delegate how the page indicator moves: once per page change (discrete) or
// continuously while the pages scroll (progressive).
//
// A move before the view is loaded or while it is out of a window only sets currentIndex; the first
// layout then places the container on that page. An animated jump over more than one page swaps the
// current page into the slot next to the target, so only the two show, with user interaction off
// until the scroll animation ends. A rotation keeps the page. A move past the pages or to a screen
// that is no page is ignored (one log line). A reload that brings no pages leaves currentIndex 0,
// no child, and reports nothing.
#include "Vender/ZpPagerTabStrip/ZpPagerGeometry.h"

#include "ui/Image.h"
#include "ui/ScrollView.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ZpPagerTabStripViewController;

/// Adopted by page screens: the tab title (image and colour are asked by nothing).
class ZpPagerTabStripChildItem {
public:
    virtual ~ZpPagerTabStripChildItem() = default;
    virtual std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController& pager) = 0;
    virtual ui::ImagePtr imageForPagerTabStripViewController(ZpPagerTabStripViewController&) { return nullptr; }
    virtual std::optional<ui::Color> colorForPagerTabStripViewController(ZpPagerTabStripViewController&) { return std::nullopt; }
};

class ZpPagerTabStripViewControllerDataSource {
public:
    virtual ~ZpPagerTabStripViewControllerDataSource() = default;
    virtual std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController& pager) = 0;
};

class ZpPagerTabStripViewControllerDelegate {
public:
    virtual ~ZpPagerTabStripViewControllerDelegate() = default;
    /// Discrete mode: the indicator moves from one page to another.
    virtual void pagerTabStripViewController(ZpPagerTabStripViewController&, long /*updateIndicatorFromIndex*/, long /*toIndex*/) {}
    /// Progressive mode: the indicator is `withProgressPercentage` of the way.
    virtual void pagerTabStripViewController(ZpPagerTabStripViewController&, long /*updateIndicatorFromIndex*/, long /*toIndex*/,
                                             double /*withProgressPercentage*/, bool /*indexWasChanged*/)
    {
    }
};

class ZpPagerTabStripViewController : public ui::ViewController,
                                      public ZpPagerTabStripViewControllerDelegate,
                                      public ZpPagerTabStripViewControllerDataSource,
                                      public ui::ScrollViewDelegate {
public:
    ZpPagerTabStripViewController();
    ~ZpPagerTabStripViewController() override;

    long currentIndex() const { return currentIndex_; }
    const std::vector<ui::ViewControllerPtr>& pagerTabStripChildViewControllers() const { return pages_; }
    const ui::ScrollViewPtr& containerView() const { return containerView_; }
    /// A container of the screen's own, set before the view loads.
    void setContainerView(ui::ScrollViewPtr container) { containerView_ = std::move(container); }
    /// Not owned; the controller itself unless set.
    ZpPagerTabStripViewControllerDelegate* delegate;
    ZpPagerTabStripViewControllerDataSource* dataSource;
    bool skipIntermediateViewControllers = true;
    bool isProgressiveIndicator = false;
    bool isElasticIndicatorLimit = false;

    void moveToViewControllerAtIndex(long index, bool animated = true);
    void moveToViewController(const ui::ViewController& controller, bool animated = true);
    virtual void reloadPagerTabStripView();
    void updateIfNeeded();
    void updateContent();
    zppager::ZpSwipeDirection scrollDirection() const;
    double scrollPercentage() const;
    bool canMoveToIndex(long index) const;

    double pageWidth() const;
    double pageOffsetForChildIndex(long index) const;
    /// Where the page's view goes: centred in its slot when the container is wider than the root view.
    double offsetForChildIndex(long index);
    /// Throws std::out_of_range when `controller` is no page.
    double offsetForChildViewController(const ui::ViewController& controller);
    long virtualPageForContentOffset(double x) const;
    long pageForVirtualPage(long virtualPage) const;
    long pageForContentOffset(double x) const;

    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController& pager) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(ui::Size size, ui::TransitionCoordinator& coordinator) override;
    void didRotateFromInterfaceOrientation();

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

protected:
    /// The view whose interaction an animated jump turns off.
    ui::View& interactionView();
    std::optional<long> indexOfPage(const ui::ViewController& controller) const;

private:
    void showPage(const ui::ViewControllerPtr& page, long index);
    void hidePage(const ui::ViewControllerPtr& page);
    void reportIndicator(long oldIndex, long virtualPage);

    long currentIndex_ = 0;
    std::vector<ui::ViewControllerPtr> pages_;
    std::optional<std::vector<ui::ViewControllerPtr>> originalPagerTabStripChildViewControllers_;
    ui::ScrollViewPtr containerView_;
    double lastContentOffset_ = 0;
    ui::Size lastSize_;
    long pageBeforeRotate_ = 0;
};

} // namespace kvr

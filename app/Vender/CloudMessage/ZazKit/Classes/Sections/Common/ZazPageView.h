#pragma once
// A horizontally paged scroll view that keeps only the pages near the visible one: every page has
// a slot, which holds its view while loaded (the current page and its two neighbours) and nothing
// otherwise. The data source gives the number of pages and each page's view; the delegate hears
// when a reload or a swipe comes to rest on a page, and when the page in view changes. Page 0
// always reloads; another page reloads only when it is not already current. A page beyond the
// last shows the last.
#include "ui/ScrollView.h"
#include "ui/View.h"

#include <memory>
#include <vector>

namespace kvr {

class ZazPageView;

class ZazPageViewDataSource {
public:
    virtual ~ZazPageViewDataSource() = default;
    virtual long numberOfPages(ZazPageView& pageView) = 0;
    virtual std::shared_ptr<ui::View> pageView(ZazPageView& pageView, long viewInPage) = 0;
};

class ZazPageViewDelegate {
public:
    virtual ~ZazPageViewDelegate() = default;
    virtual void pageViewScrollEnd(ZazPageView& /*pageView*/, long /*currentIndex*/, long /*totolPages*/) {}
    virtual void pageViewDidScroll(ZazPageView& /*pageView*/) {}
    virtual bool needScrollAnimation() { return false; }
};

class ZazPageView : public ui::View, public ui::ScrollViewDelegate {
public:
    explicit ZazPageView(ui::Rect frame = {});
    ~ZazPageView() override;

    void setDataSource(std::weak_ptr<ZazPageViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setPageViewDelegate(std::weak_ptr<ZazPageViewDelegate> delegate) { pageViewDelegate_ = std::move(delegate); }
    std::shared_ptr<ZazPageViewDelegate> pageViewDelegate() const { return pageViewDelegate_.lock(); }

    /// Makes the page current and reloads.
    void scrollToPage(long page);
    /// Asks the data source again and reloads.
    void reloadData();
    /// The loaded view of the page, or nothing.
    std::shared_ptr<ui::View> viewAtIndex(long index) const;

    long currentPage() const { return currentPage_; }
    long currentPageForRotation() const { return currentPageForRotation_; }
    long pageCount() const { return static_cast<long>(pages_.size()); }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

    /// Keeps the current page across a rotation.
    void willRotateToInterfaceOrientation();
    void willAnimateRotationToInterfaceOrientation();

    void setFrame(ui::Rect frame) override;
    void layoutSubviews() override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

private:
    void setupControls();
    void calculatePageNumbers();
    void reloadPage();
    void loadPagesForCurrentPage(long currentPage);
    void framePages();
    void reportScrollEnd();
    void attachScrollDelegate();
    ui::Rect pageFrame(long index) const;

    long currentPage_ = 0;
    long currentPageForRotation_ = 0;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::weak_ptr<ZazPageViewDataSource> dataSource_;
    std::weak_ptr<ZazPageViewDelegate> pageViewDelegate_;
    std::vector<std::shared_ptr<ui::View>> pages_;
};

} // namespace kvr

#pragma once
// A pager with a bar of tabs above the pages (ZpButtonBarView, 44 pt high, orange, black selection
// bar): one tab per page titled by the page's titleForPagerTabStripViewController. Tapping a tab
// moves to its page; scrolling the pages moves the selection and keeps the selected tab in view.
// Screens restyle the tabs through changeCurrentIndexBlock (discrete) or
// changeCurrentIndexProgressiveBlock (progressive).
//
// Tab width: with n tabs fitting the screen class (5, 5, 6, 7, 7) and k pages, (W - 10n) / n when
// k > n, else (W - 10k) / k. While a tab tap's scroll runs the pager's indicator updates do not move
// the bar; that ends when the pages' scroll animation ends or when a drag of the pages begins.
#include "Vender/ZpPagerTabStrip/ZpButtonBarView.h"
#include "Vender/ZpPagerTabStrip/ZpButtonBarViewCell.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"

#include "ui/CollectionViewDataSource.h"
#include "ui/Screen.h"

#include <functional>
#include <memory>

namespace kvr {

class ZpButtonBarPagerTabStripViewController : public ZpPagerTabStripViewController,
                                               public ui::CollectionViewDataSource,
                                               public ui::CollectionViewDelegate {
public:
    static constexpr double kBarHeight = 44;
    using ChangeBlock = std::function<void(ZpButtonBarViewCell* oldCell, ZpButtonBarViewCell* newCell, bool animated)>;
    using ProgressiveChangeBlock = std::function<void(ZpButtonBarViewCell* oldCell, ZpButtonBarViewCell* newCell,
                                                      double progressPercentage, bool changeCurrentIndex, bool animated)>;

    const std::shared_ptr<ZpButtonBarView>& buttonBarView();
    bool shouldUpdateButtonBarView = true;
    ChangeBlock changeCurrentIndexBlock;
    ProgressiveChangeBlock changeCurrentIndexProgressiveBlock;

    /// The width of each tab for `pages` pages on a screen `screenWidth` wide of `sizeClass`.
    static double tabWidth(double screenWidth, ui::DeviceSizeClass sizeClass, long pages);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadPagerTabStripView() override;

    void pagerTabStripViewController(ZpPagerTabStripViewController& pager, long fromIndex, long toIndex) override;
    void pagerTabStripViewController(ZpPagerTabStripViewController& pager, long fromIndex, long toIndex, double progressPercentage,
                                     bool indexWasChanged) override;

    long numberOfItems(ui::CollectionView&, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& collection, ui::IndexPath path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView& collection, ui::IndexPath path) override;

    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

protected:
    /// Moves the bar's selection for a progressive indicator move and restyles the two tabs through
    /// changeCurrentIndexProgressiveBlock; the pager's own update does so unless a tab tap's scroll runs.
    void moveProgressiveIndicator(long fromIndex, long toIndex, double progressPercentage, bool indexWasChanged);

private:
    ZpButtonBarViewCell* visibleCell(long index);
    /// The cells the blocks get for an indicator move: the one at `from` (at `to` when `from` is the
    /// current page) and the one at the current page.
    std::pair<ZpButtonBarViewCell*, ZpButtonBarViewCell*> cellsForMove(long from, long to);

    std::shared_ptr<ZpButtonBarView> buttonBarView_;
};

} // namespace kvr

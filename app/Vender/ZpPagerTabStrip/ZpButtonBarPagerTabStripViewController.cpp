/*
 * Couples a pager's pages to a bar of tabs, supplying the bar's cells and handling its taps. Page
 * scrolling reaches the bar through the two pagerTabStripViewController callbacks, one discrete
 * and one progressive, while a tap goes the other way: the bar moves first, then the pager.
 * shouldUpdateButtonBarView links the two paths, as a tap clears it so that the page scroll it
 * starts does not drive the bar again. Restyling is left to the change blocks, which also run when
 * a cell is supplied.
 */
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"

#include <cmath>

namespace kvr {
namespace {

constexpr const char* kCellIdentifier = "Cell";
constexpr double kTabGap = 10;

long tabsThatFit(ui::DeviceSizeClass sizeClass)
{
    switch (sizeClass) {
    case ui::DeviceSizeClass::Inch3_5:
    case ui::DeviceSizeClass::Inch4: return 5;
    case ui::DeviceSizeClass::Inch4_7: return 6;
    default: return 7;
    }
}

} // namespace

// The gaps come off before the division, so tabs and gaps together fill the screen. At width 375
// with 6 fitting, 8 pages give (375 - 60) / 6 = 52.5 and 3 pages give (375 - 30) / 3 = 115. Zero
// pages count as one, which avoids dividing by zero.
double ZpButtonBarPagerTabStripViewController::tabWidth(double screenWidth, ui::DeviceSizeClass sizeClass, long pages)
{
    const long fit = tabsThatFit(sizeClass);
    const auto shown = static_cast<double>(pages > fit ? fit : std::max(pages, 1L));
    return (screenWidth - kTabGap * shown) / shown;
}

const std::shared_ptr<ZpButtonBarView>& ZpButtonBarPagerTabStripViewController::buttonBarView()
{
    if (!buttonBarView_) {
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
        layout->sectionInset = {};
        // Built on first use because the width comes from the view's frame; the flexible width
        // follows later size changes.
        buttonBarView_ = ZpButtonBarView::initWithFrame({0, 0, view()->frame().width(), kBarHeight}, layout);
        buttonBarView_->setBackgroundColor(ui::Color::orangeColor());
        buttonBarView_->selectedBar()->setBackgroundColor(ui::Color::blackColor());
        buttonBarView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    }
    return buttonBarView_;
}

void ZpButtonBarPagerTabStripViewController::viewDidLoad()
{
    view()->addSubview(std::make_shared<ui::View>());
    ZpPagerTabStripViewController::viewDidLoad();
    const auto& bar = buttonBarView();
    if (!bar->superview())
        view()->insertSubviewAbove(bar, containerView().get());
    const auto self = std::static_pointer_cast<ZpButtonBarPagerTabStripViewController>(shared_from_this());
    // A delegate or data source set earlier stays in force; this controller fills in only for one
    // that is unset or gone.
    if (bar->delegate().expired())
        bar->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
    if (bar->dataSource().expired())
        bar->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
    bar->labelFont = ui::Font::boldSystemFont(18);
    bar->leftRightMargin = 8;
    bar->scrollsToTop = false;
    bar->layout().scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    bar->showsHorizontalScrollIndicator = false;
}

void ZpButtonBarPagerTabStripViewController::viewWillAppear(bool animated)
{
    ZpPagerTabStripViewController::viewWillAppear(animated);
    buttonBarView()->layoutIfNeeded();
    // A progressive bar is always scrolled to the selected tab; a discrete one stays put when that
    // tab already begins within its visible part.
    buttonBarView()->moveToIndex(currentIndex(), false, zppager::None,
                                 isProgressiveIndicator ? ZpBarScrollAlways : ZpBarScrollOnlyIfOutOfScreen);
}

void ZpButtonBarPagerTabStripViewController::reloadPagerTabStripView()
{
    ZpPagerTabStripViewController::reloadPagerTabStripView();
    // buttonBarView() reads view(), so the bar is left alone until the view is loaded;
    // viewWillAppear places the selection later.
    if (!isViewLoaded())
        return;
    buttonBarView()->reloadData();
    buttonBarView()->moveToIndex(currentIndex(), false, zppager::None, ZpBarScrollAlways);
}

ZpButtonBarViewCell* ZpButtonBarPagerTabStripViewController::visibleCell(long index)
{
    return dynamic_cast<ZpButtonBarViewCell*>(buttonBarView()->cellForItem({0, index}).get());
}

// The current page's cell always comes second. With page 1 current, a move from 1 to 2 yields the
// cells of 2 and 1; once page 2 is current, the same move yields 1 and 2. Either pointer is null
// when the bar returns no cell for that index, so the blocks must check.
std::pair<ZpButtonBarViewCell*, ZpButtonBarViewCell*> ZpButtonBarPagerTabStripViewController::cellsForMove(long from, long to)
{
    return {visibleCell(from == currentIndex() ? to : from), visibleCell(currentIndex())};
}

void ZpButtonBarPagerTabStripViewController::pagerTabStripViewController(ZpPagerTabStripViewController&, long fromIndex, long toIndex)
{
    if (!shouldUpdateButtonBarView)
        return;
    buttonBarView()->moveToIndex(toIndex, true, toIndex < fromIndex ? zppager::Backward : zppager::Forward, ZpBarScrollAlways);
    if (changeCurrentIndexBlock) {
        const auto [oldCell, newCell] = cellsForMove(fromIndex, toIndex);
        changeCurrentIndexBlock(oldCell, newCell, true);
    }
}

void ZpButtonBarPagerTabStripViewController::pagerTabStripViewController(ZpPagerTabStripViewController&, long fromIndex, long toIndex,
                                                                         double progressPercentage, bool indexWasChanged)
{
    if (shouldUpdateButtonBarView)
        moveProgressiveIndicator(fromIndex, toIndex, progressPercentage, indexWasChanged);
}

void ZpButtonBarPagerTabStripViewController::moveProgressiveIndicator(long fromIndex, long toIndex, double progressPercentage,
                                                                      bool indexWasChanged)
{
    buttonBarView()->moveFromIndex(fromIndex, toIndex, progressPercentage, ZpBarScrollAlways);
    if (changeCurrentIndexProgressiveBlock) {
        const auto [oldCell, newCell] = cellsForMove(fromIndex, toIndex);
        changeCurrentIndexProgressiveBlock(oldCell, newCell, progressPercentage, indexWasChanged, true);
    }
}

long ZpButtonBarPagerTabStripViewController::numberOfItems(ui::CollectionView&, long)
{
    return static_cast<long>(pagerTabStripChildViewControllers().size());
}

std::shared_ptr<ui::CollectionViewCell> ZpButtonBarPagerTabStripViewController::cellForItem(ui::CollectionView& collection, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ZpButtonBarViewCell>(collection.dequeueReusableCell(kCellIdentifier, path));
    if (!cell) {
        cell = std::make_shared<ZpButtonBarViewCell>(kCellIdentifier);
        cell->setFrame({0, 0, 50, collection.frame().height()});
    }
    const auto& page = pagerTabStripChildViewControllers()[static_cast<size_t>(path.row)];
    if (auto* item = dynamic_cast<ZpPagerTabStripChildItem*>(page.get()))
        cell->label()->setText(item->titleForPagerTabStripViewController(*this));
    // The font is set before the blocks run, so a block can replace it.
    cell->label()->setFont(ui::Font::systemFont(13));
    // A supplied cell is styled on its own: the current tab is passed as the new cell, any other
    // as the old one, with null for its partner. Progress 1 with animated false describes a
    // finished change.
    const bool current = path.row == currentIndex();
    if (isProgressiveIndicator) {
        if (changeCurrentIndexProgressiveBlock)
            changeCurrentIndexProgressiveBlock(current ? nullptr : cell.get(), current ? cell.get() : nullptr, 1, true, false);
    } else if (changeCurrentIndexBlock) {
        changeCurrentIndexBlock(current ? nullptr : cell.get(), current ? cell.get() : nullptr, false);
    }
    return cell;
}

std::optional<ui::Size> ZpButtonBarPagerTabStripViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    const ui::Screen& screen = ui::Screen::main();
    const auto pages = static_cast<long>(pagerTabStripChildViewControllers().size());
    return ui::Size{tabWidth(screen.bounds().width(), screen.sizeClass(), pages), kBarHeight};
}

void ZpButtonBarPagerTabStripViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    if (path.row == currentIndex())
        return;
    buttonBarView()->moveToIndex(path.row, true, zppager::None, ZpBarScrollAlways);
    // Cleared before the pager moves, or its updates during the scroll would pull the bar away
    // from the tapped tab.
    shouldUpdateButtonBarView = false;
    // Both cells are fetched before moveToViewControllerAtIndex, while currentIndex() still names
    // the page being left.
    ZpButtonBarViewCell* oldCell = visibleCell(currentIndex());
    ZpButtonBarViewCell* newCell = visibleCell(path.row);
    if (isProgressiveIndicator) {
        if (changeCurrentIndexProgressiveBlock)
            changeCurrentIndexProgressiveBlock(oldCell, newCell, 1, true, true);
    } else if (changeCurrentIndexBlock) {
        changeCurrentIndexBlock(oldCell, newCell, true);
    }
    moveToViewControllerAtIndex(path.row);
}

void ZpButtonBarPagerTabStripViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    ZpPagerTabStripViewController::scrollViewWillBeginDragging(scrollView);
    // A tab move whose animation end never comes must not freeze the bar: a finger on the pages
    // hands it back.
    if (&scrollView == containerView().get())
        shouldUpdateButtonBarView = true;
}

void ZpButtonBarPagerTabStripViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView)
{
    ZpPagerTabStripViewController::scrollViewDidEndScrollingAnimation(scrollView);
    // Other scroll views, such as the bar with its own animated offset, must not set the flag
    // while the pages are still moving.
    if (&scrollView == containerView().get())
        shouldUpdateButtonBarView = true;
}

} // namespace kvr

/*
 * Checks a tabbed pager in two layers: first the plain arithmetic that turns scroll offsets into
 * pages, indicator moves and tab widths, then a live pager shown in a window. The live tests drive
 * it by offsets, moves, taps, drags, reloads and rotation, and read back the current index, the
 * attached pages and the position of the bar. Pager supplies its own vector of pages, so a test
 * changes the page set by editing that vector and then asking for a reload. A page is 375 wide in
 * portrait.
 */
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"
#include "Vender/ZpPagerTabStrip/ZpBarView.h"
#include "Vender/ZpPagerTabStrip/ZpPagerGeometry.h"

#include "support/UiTest.h"

#include <cmath>

namespace kvr::test {
namespace {

class Page : public ui::ViewController, public ZpPagerTabStripChildItem {
public:
    explicit Page(std::string title) : title_(std::move(title)) {}
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return title_; }

private:
    std::string title_;
};

class Pager : public ZpButtonBarPagerTabStripViewController {
public:
    explicit Pager(long count)
    {
        for (long i = 0; i < count; ++i)
            pages.push_back(std::make_shared<Page>("第" + std::to_string(i) + "页"));
    }
    // Returns a copy, so editing the vector has no effect on the pager until it asks again.
    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&) override
    {
        return pages;
    }
    void viewDidLoad() override
    {
        ZpButtonBarPagerTabStripViewController::viewDidLoad();
        buttonBarView()->registerCellClass<ZpButtonBarViewCell>("Cell");
    }
    std::vector<ui::ViewControllerPtr> pages;
};

/// Records what the indicator is told.
class Indicator : public ZpPagerTabStripViewControllerDelegate {
public:
    // This callback carries no percentage; -1 marks such a move, since real progress lies between
    // 0 and 1.
    void pagerTabStripViewController(ZpPagerTabStripViewController&, long from, long to) override { moves.push_back({from, to, -1}); }
    void pagerTabStripViewController(ZpPagerTabStripViewController&, long from, long to, double percentage, bool) override
    {
        moves.push_back({from, to, percentage});
    }
    std::vector<zppager::IndicatorMove> moves;
};

TEST(ZpPagerGeometryTest, OffsetsGiveVirtualPagesAndIndicatorMoves)
{
    struct Case {
        double x;
        zppager::ZpSwipeDirection direction;
        long virtualPage;
        long current;
        long from;
        long to;
        double rigid;
        double elastic;
    };
    // Three pages, each 375 wide. The nearest page wins and a half rounds up, so 187.5 is already
    // page 1. Offset 950 is 2.533 pages, hence virtual page 3, which is cut to the last real
    // index, 2. Progress is the part of a page covered: 100 / 375 = 0.267.
    const Case cases[] = {
        {100, zppager::Forward, 0, 0, 0, 1, 0.267, 0.267},
        {187.5, zppager::Forward, 1, 1, 0, 1, 0.5, 0.5},
        {-200, zppager::Backward, -1, 0, 0, -1, 0, 0.533},
        {950, zppager::Forward, 3, 2, 2, 3, 0, 0.533},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const long virtualPage = zppager::virtualPageForContentOffset(c.x, 375);
        EXPECT_EQ(virtualPage, c.virtualPage);
        const long current = zppager::pageForVirtualPage(virtualPage, 3);
        EXPECT_EQ(current, c.current);
        const double percentage = zppager::scrollPercentage(c.x, 375, c.direction);
        // The two modes differ only beyond the ends: at -200 the elastic one keeps 200 / 375 =
        // 0.533 while the rigid one holds the indicator at 0. The from and to indexes are the same
        // in both.
        for (const bool elastic : {false, true}) {
            const auto move = zppager::progressiveMove(current, virtualPage, 3, c.direction, percentage, elastic);
            EXPECT_EQ(move.from, c.from);
            EXPECT_EQ(move.to, c.to);
            EXPECT_NEAR(move.percentage, elastic ? c.elastic : c.rigid, 0.001);
        }
    }
    // Landing exactly on a page while moving forward counts as a finished move, 1, not as the
    // start of the next one at 0.
    EXPECT_EQ(zppager::scrollPercentage(750, 375, zppager::Forward), 1);
    EXPECT_EQ(zppager::discreteMove(5, 1, 3).from, 2);
}

TEST(ZpPagerGeometryTest, TabWidthsFollowTheScreenClass)
{
    using Class = ui::DeviceSizeClass;
    struct Case {
        double width;
        Class sizeClass;
        long pages;
        double tab;
    };
    // The expected widths equal width / n - 10, where n is the page count up to a limit. Six pages
    // on Inch4 use n = 5: 320 / 5 - 10 = 54. Eight pages on Inch5_5 use n = 7: 414 / 7 - 10 =
    // 49.14.
    for (const auto& c : {Case{320, Class::Inch4, 3, 96.67}, Case{320, Class::Inch4, 6, 54}, Case{375, Class::Inch4_7, 6, 52.5},
                          Case{375, Class::Inch5_5, 7, 43.57}, Case{414, Class::Inch5_5, 8, 49.14}}) {
        SCOPED_TRACE(c.pages);
        EXPECT_NEAR(ZpButtonBarPagerTabStripViewController::tabWidth(c.width, c.sizeClass, c.pages), c.tab, 0.005);
    }
}

class ZpPagerTest : public UiTest {
protected:
    // Lays the window out before returning, because callers read frames and offsets at once. The
    // fixture holds the window so that it outlives this call.
    std::shared_ptr<Pager> shown(long count)
    {
        auto pager = std::make_shared<Pager>(count);
        window = show(pager);
        window->layoutIfNeeded();
        return pager;
    }

    // Goes by each page's parent and keeps page order, so the result can be compared with a
    // literal list.
    static std::vector<ui::ViewController*> children(Pager& pager)
    {
        std::vector<ui::ViewController*> shownPages;
        for (const auto& page : pager.pages)
            if (page->parentViewController() == &pager)
                shownPages.push_back(page.get());
        return shownPages;
    }

    std::shared_ptr<ui::Window> window;
};

TEST_F(ZpPagerTest, OnlyThePagesInViewAreChildren)
{
    const auto pager = shown(3);
    EXPECT_EQ(children(*pager), std::vector<ui::ViewController*>{pager->pages[0].get()});
    EXPECT_TRUE(pager->pages[0]->isVisible());
    // At 200 parts of pages 0 and 1 are both in view, and page 1 is current because 200 is past
    // the halfway point of 187.5.
    pager->containerView()->setContentOffset({200, 0});
    EXPECT_EQ(children(*pager).size(), 2U);
    EXPECT_EQ(pager->currentIndex(), 1);
    pager->containerView()->setContentOffset({750, 0});
    EXPECT_EQ(children(*pager), std::vector<ui::ViewController*>{pager->pages[2].get()});
    EXPECT_FALSE(pager->pages[0]->isVisible());
    EXPECT_EQ(pager->pages[2]->view()->frame().x(), 750);
}

TEST_F(ZpPagerTest, AJumpShowsTwoPagesWithInteractionOffUntilTheEnd)
{
    const auto pager = shown(5);
    pager->moveToViewControllerAtIndex(3, true);
    EXPECT_FALSE(pager->view()->isUserInteractionEnabled());
    EXPECT_EQ(children(*pager).size(), 1U);  // at the target: the swapped-in current page left
    EXPECT_EQ(pager->currentIndex(), 3);
    runUntilIdle();
    EXPECT_TRUE(pager->view()->isUserInteractionEnabled());
    // The jump reorders the pages for its animation; by the end the given order must be back.
    EXPECT_EQ(pager->pagerTabStripChildViewControllers(), pager->pages);
    EXPECT_EQ(children(*pager), std::vector<ui::ViewController*>{pager->pages[3].get()});
}

TEST_F(ZpPagerTest, MovesBeforeLoadOnlySetTheIndexAndBadMovesAreIgnored)
{
    auto pager = std::make_shared<Pager>(3);
    pager->moveToViewControllerAtIndex(2, false);
    EXPECT_EQ(pager->currentIndex(), 2);
    window = show(pager);
    window->layoutIfNeeded();
    EXPECT_EQ(pager->containerView()->contentOffset().x, 750);
    // An index out of range leaves the current one alone here, whereas a reload that shrinks the
    // page set pulls it to the last page.
    pager->moveToViewControllerAtIndex(7, false);
    EXPECT_EQ(pager->currentIndex(), 2);
    const auto stranger = std::make_shared<ui::ViewController>();
    pager->moveToViewController(*stranger, false);
    EXPECT_EQ(pager->currentIndex(), 2);
    // A move to an unknown page can be ignored, but an offset lookup has no value to return for it
    // and throws.
    EXPECT_THROW(pager->offsetForChildViewController(*stranger), std::out_of_range);
    EXPECT_DOUBLE_EQ(pager->offsetForChildViewController(*pager->pages[1]), 375);
}

TEST_F(ZpPagerTest, ReloadsClampTheIndexAndAnEmptyReloadReportsNothing)
{
    const auto pager = shown(3);
    auto indicator = std::make_shared<Indicator>();
    pager->delegate = indicator.get();
    pager->moveToViewControllerAtIndex(2, false);
    pager->pages.resize(2);
    pager->reloadPagerTabStripView();
    EXPECT_EQ(pager->currentIndex(), 1);
    // Forgets the reports of the earlier moves, so the check below sees only what the empty reload
    // sends.
    indicator->moves.clear();
    pager->pages.clear();
    pager->reloadPagerTabStripView();
    EXPECT_EQ(pager->currentIndex(), 0);
    EXPECT_TRUE(children(*pager).empty());
    EXPECT_TRUE(indicator->moves.empty());
    EXPECT_EQ(pager->containerView()->contentSize().width, 0);
    pager->dataSource = nullptr;
    pager->reloadPagerTabStripView();
    EXPECT_TRUE(pager->pagerTabStripChildViewControllers().empty());
}

TEST_F(ZpPagerTest, RotationKeepsThePage)
{
    const auto pager = shown(3);
    pager->moveToViewControllerAtIndex(1, false);
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    window->layoutIfNeeded();
    advance(ui::TransitionCoordinator::kDuration);
    window->layoutIfNeeded();
    EXPECT_EQ(pager->currentIndex(), 1);
    // The index alone would not reveal a stale offset: 375 is still nearest to page 1 when pages
    // are 667 wide. The offset itself must become 1 * 667.
    EXPECT_EQ(pager->containerView()->contentOffset().x, 667);
}

TEST_F(ZpPagerTest, ATabTapMovesTheSelectionOnceAndADragUnfreezesTheBar)
{
    const auto pager = shown(3);
    const auto& bar = pager->buttonBarView();
    int restyles = 0;
    pager->changeCurrentIndexBlock = [&](ZpButtonBarViewCell*, ZpButtonBarViewCell*, bool animated) { restyles += animated ? 1 : 0; };
    ASSERT_TRUE(bar->tapItem({0, 2}));
    EXPECT_EQ(bar->selectedOptionIndex, 2);
    EXPECT_EQ(restyles, 1);
    EXPECT_EQ(pager->currentIndex(), 2);
    // While the tap's own scroll is under way the bar is frozen, as it already stands at the
    // tapped tab and must not follow the pages passing by.
    EXPECT_FALSE(pager->shouldUpdateButtonBarView);
    const double barX = bar->selectedBar()->frame().x();
    EXPECT_DOUBLE_EQ(barX, bar->frameForItem({0, 2})->x());

    // The scroll animation's end never comes; a drag of the pages hands the bar back.
    pager->containerView()->drag({-375, 0});
    EXPECT_TRUE(pager->shouldUpdateButtonBarView);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(bar->selectedOptionIndex, 1);
}

TEST_F(ZpPagerTest, TabsFillTheBarAndTheSelectionBarSitsOnTop)
{
    const auto pager = shown(3);
    const auto& bar = pager->buttonBarView();
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 0, 375, 44}));
    EXPECT_EQ(bar->backgroundColor(), ui::Color::orangeColor());
    EXPECT_EQ(bar->selectedBar()->zPosition(), 9999);
    EXPECT_EQ(bar->selectedBar()->frame().height(), 5);
    EXPECT_NEAR(bar->frameForItem({0, 0})->width(), 115, 1e-9);
    auto* cell = dynamic_cast<ZpButtonBarViewCell*>(bar->cellForItem({0, 1}).get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->label()->text(), "第1页");
    // The strip is aligned to the bottom edge of the bar, so without any height its top lies at
    // 44.
    bar->setSelectedBarHeight(0);
    EXPECT_EQ(bar->selectedBar()->frame().y(), 44);
}

TEST(ZpBarViewTest, SegmentsAndProgress)
{
    auto bar = ZpBarView::initWithFrame({0, 0, 300, 4}, 3, 0);
    bar->moveFromIndex(0, 1, 0.6);
    EXPECT_EQ(bar->selectedOptionIndex, 1U);
    EXPECT_DOUBLE_EQ(bar->selectedBar()->frame().x(), 60);
    // An amount of 0 is raised to 1, which keeps the width division valid: 300 / 1 = 300. The
    // selection falls back to the one option left.
    bar->setOptionsAmount(0, false);
    EXPECT_EQ(bar->optionsAmount(), 1U);
    EXPECT_EQ(bar->selectedOptionIndex, 0U);
    EXPECT_DOUBLE_EQ(bar->selectedBar()->frame().width(), 300);
}

} // namespace
} // namespace kvr::test

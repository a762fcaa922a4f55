/*
 * Drives a list of gods through scripted network replies and checks what it shows, requests and
 * stores. The fixture installs a fake transport, puts the screen in a navigation controller and a
 * window, and lets pending work run. Tests then queue replies, trigger a refresh, a footer load or
 * a tap, and read back rows and request bodies. A reply has to be queued before the step that
 * sends its request, because opening the screen already asks for page 0. Delayed replies wait
 * until the test moves the clock with advance, which is how late pages are staged.
 */
#include "ViewControllers/CategoryGodListViewController/CategoryGodListViewController.h"

#include "AppDelegate.h"
#include "ViewControllers/CategoryGodListViewController/CategoryGodListCells.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/DataRoot.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kvr::test {
namespace {

using Cell = CategoryGodListItem::Cell;

nlohmann::json categoryGod(const std::string& token, const std::string& godId = "g")
{
    return {{"token", token}, {"god_id", godId}, {"nickname", "神" + token}, {"order_count", "12"}, {"gender", "1"}};
}

nlohmann::json godListPage(std::initializer_list<nlohmann::json> gods)
{
    // Going through a vector keeps the result a JSON array whatever is passed: no gods give [],
    // whereas empty JSON braces would give null, which is not a list.
    return {{"code", "8000"}, {"msg", ""}, {"result", std::vector<nlohmann::json>(gods)}};
}

class CategoryGodListViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // Requests that a test has not scripted get a success code with a null result, so other
        // traffic needs no script of its own.
        transport->replyToUnscripted(FakeTransport::json({{"code", "8000"}, {"result", nullptr}}));
    }

    // The fixture owns the navigation controller and window that keep the screen shown. A second
    // call in one test replaces both, which is how a relaunch is played.
    std::shared_ptr<CategoryGodListViewController> open(int godListType, const std::string& subCategoryID = "12")
    {
        auto screen = std::make_shared<CategoryGodListViewController>("榜单", godListType, "", subCategoryID);
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        runUntilIdle();
        return screen;
    }

    std::vector<std::string> tokens(const CategoryGodListViewController& screen) const
    {
        std::vector<std::string> listed;
        // A missing token is listed as "-", so it cannot be mistaken for an empty one.
        for (const auto& row : screen.categoryGodViewModelList())
            listed.push_back(row->categoryGod->token.value_or("-"));
        return listed;
    }

    std::vector<std::string> sentPages() const
    {
        std::vector<std::string> pages;
        for (const auto& sent : transport->receivedFor("GetCategoryGodList"))
            pages.push_back(sent.body["pageno"].get<std::string>());
        return pages;
    }

    void loadMore(CategoryGodListViewController& screen)
    {
        screen.collectionView()->refreshFooter()->beginRefreshing();
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// Each case gives type, filter, row count, item index and whether the entry is a recommended one.
// In these cases tiles need filter 0 and type 1 or 2; a filter or type 0 gives plain 86-point
// rows. The recommended flag does not always win: item 1 of a board stays a Second tile and item 2
// of the unfiltered type 0 list stays a plain row, while item 3, or item 1 under a filter, becomes
// the strip.
TEST_F(CategoryGodListViewControllerTest, ItemsFollowTheBoardRowsAndRecommendedEntries)
{
    const double w = 375;
    // At width 375 a tile is 184.5 by 190.5, so two side by side take 369 and leave 6 points.
    const ui::Size tile{w / 2 - 3, w / 2 + 3};
    const ui::Size row{w, 86};
    struct Case {
        int type, filter;
        size_t rows, item;
        bool command;
        Cell cell;
        ui::Size size;
        bool billboard;
    };
    for (const auto& c : std::vector<Case>{
             {1, 0, 5, 0, false, Cell::First, {w - 12, w - 12}, true},
             {2, 0, 5, 1, true, Cell::Second, tile, true},
             {1, 0, 5, 2, false, Cell::Third, tile, true},
             {1, 0, 2, 2, false, Cell::BlankThird, tile, true},
             {1, 0, 5, 3, true, Cell::Command, {w, 130}, true},
             {1, 0, 5, 4, false, Cell::Common, row, true},
             {1, 2, 5, 0, false, Cell::Common, row, false},
             {1, 1, 5, 3, true, Cell::Command, {w, 130}, false},
             {0, 0, 5, 2, true, Cell::Common, row, false},
             {0, 0, 5, 3, true, Cell::Command, {w, 130}, false},
             {0, 1, 5, 1, true, Cell::Command, {w, 130}, false},
         }) {
        const auto item = CategoryGodListItem::of(c.type, c.filter, c.rows, c.item, c.command, w);
        EXPECT_EQ(item.cell, c.cell) << c.type << "/" << c.filter << " item " << c.item;
        EXPECT_EQ(item.size, c.size) << c.type << "/" << c.filter << " item " << c.item;
        EXPECT_EQ(item.isBillboard, c.billboard) << c.type << "/" << c.filter << " item " << c.item;
        EXPECT_EQ(item.place, static_cast<long>(c.item) + 1);
    }
    // Two gods on an unfiltered board fill the First and Second cells, so one item is added to
    // complete the pair of half-width tiles. One god, a filter or type 0 adds nothing.
    EXPECT_EQ(CategoryGodListItem::count(1, 0, 2), 3u) << "the blank third tile";
    EXPECT_EQ(CategoryGodListItem::count(0, 0, 2), 2u);
    EXPECT_EQ(CategoryGodListItem::count(2, 1, 2), 2u);
    EXPECT_EQ(CategoryGodListItem::count(1, 0, 1), 1u);
}

// The page index moves on only when a page brings gods. Pages 0 and 1 do; the empty, refused and
// failed replies that follow each leave page 2 to be asked for again, so the requests read 0, 1,
// 2, 2, 2, 2.
TEST_F(CategoryGodListViewControllerTest, PagesMergeByTokenAndAnEmptyOrRefusedPageIsAskedAgain)
{
    AppDelegate::shared().setDisplayCity("上海");
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("a"), categoryGod("b"), categoryGod("")})));
    auto screen = open(1);
    const auto first = transport->receivedFor("GetCategoryGodList").front().body;
    EXPECT_EQ(first["data_type"], "2");
    EXPECT_EQ(first["city_name"], "上海");
    EXPECT_EQ(first["sub_cat_id"], "12");
    EXPECT_EQ(first["gender"], "");
    EXPECT_EQ(tokens(*screen), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_TRUE(screen->dataHasLoad());

    // A repeated token stays at its first place; gods without a token are never repeats.
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("b"), categoryGod("c"), categoryGod("")})));
    loadMore(*screen);
    EXPECT_EQ(tokens(*screen), (std::vector<std::string>{"a", "b", "", "c", ""}));
    EXPECT_EQ(screen->pageIndex(), 1);
    EXPECT_EQ(screen->categoryGodViewModelList()[3]->orderCountText, "接单12") << "no unit given";

    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({})));
    loadMore(*screen);
    EXPECT_FALSE(screen->remindNoMoreView()->isHidden()) << "the list end";
    transport->replyOnce("GetCategoryGodList", FakeTransport::json({{"code", "8011"}, {"msg", "稍后再试"}}));
    loadMore(*screen);
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"稍后再试"});
    transport->replyOnce("GetCategoryGodList", FakeTransport::failure());
    loadMore(*screen);
    // An entry with nothing but a token still counts as a god; the number and the string are
    // dropped.
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({nlohmann::json::object({{"token", "d"}}), 7, "x"})));
    loadMore(*screen);
    EXPECT_EQ(sentPages(), (std::vector<std::string>{"0", "1", "2", "2", "2", "2"}));
    EXPECT_EQ(tokens(*screen).back(), "d") << "entries that are not gods are skipped";
    EXPECT_FALSE(screen->collectionView()->refreshFooter()->isRefreshing());

    // A refresh empties the list; a reply that is not a list is an empty page.
    transport->replyOnce("GetCategoryGodList", FakeTransport::json({{"code", "8000"}, {"result", "none"}}));
    screen->currentViewControllerBeginRefresh();
    runUntilIdle();
    EXPECT_TRUE(screen->categoryGodViewModelList().empty());
    EXPECT_EQ(screen->pageIndex(), 0);
    EXPECT_TRUE(screen->collectionView()->backgroundView()) << "the empty picture after a load";
}

TEST_F(CategoryGodListViewControllerTest, AFilterChangeSupersedesPendingLoadsAndItsFlagClearsOnAPageWithAGod)
{
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("a"), categoryGod("b"), categoryGod("c")})));
    auto screen = open(2);
    // This page needs 2 seconds, so the filter changes while it is pending, and advancing by 3
    // lets it arrive under the new filter.
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("old-gender")})).after(2));
    screen->collectionView()->refreshFooter()->beginRefreshing();
    screen->setGodFilterType(2);
    screen->setShouldRefreshAfterChangeFilterType(true);
    advance(3);
    runUntilIdle();
    EXPECT_EQ(tokens(*screen), (std::vector<std::string>{"a", "b", "c"})) << "the late page is dropped";
    EXPECT_FALSE(screen->collectionView()->refreshFooter()->isRefreshing());

    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({})));
    screen->currentViewControllerBeginRefresh();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetCategoryGodList").back().body["gender"], "0");
    EXPECT_TRUE(screen->shouldRefreshAfterChangeFilterType()) << "an empty filtered list refreshes again";
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("w")})));
    // The flag is still set, so appearing again is enough to send a request; the page with "w"
    // then clears it.
    screen->viewWillAppear(false);
    runUntilIdle();
    EXPECT_FALSE(screen->shouldRefreshAfterChangeFilterType());
    EXPECT_EQ(tokens(*screen), std::vector<std::string>{"w"});
}

// The new request must go out although a refresh is still running. Replies are handed out in
// request order: the opening request took the one due after 5 seconds, and the second request gets
// "w" at once.
TEST_F(CategoryGodListViewControllerTest, AFilterChangeDuringARefreshAsksForTheNewFiltersPage)
{
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("all")})).after(5));
    auto screen = open(1);
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("w")})));
    screen->setGodFilterType(2);
    screen->setShouldRefreshAfterChangeFilterType(true);
    screen->currentViewControllerBeginRefresh();
    advance(6);
    runUntilIdle();
    const auto sent = transport->receivedFor("GetCategoryGodList");
    ASSERT_EQ(sent.size(), 2u) << "the running refresh gives way to one under the new filter";
    EXPECT_EQ(sent[1].body["gender"], "0");
    EXPECT_EQ(tokens(*screen), std::vector<std::string>{"w"}) << "the unfiltered page arriving later is dropped";
    EXPECT_FALSE(screen->collectionView()->refreshHeader()->isRefreshing());
}

// The returned screen is not kept, so once the window and the navigation controller are released
// the test holds nothing that keeps it shown. The reply due after 5 seconds must still write the
// cache file, so storing a page may not depend on the screen being on display.
TEST_F(CategoryGodListViewControllerTest, APageArrivingAfterTheTabWasLetGoIsStillCached)
{
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("a")})).after(5));
    open(1);
    window->setHidden(true);
    window.reset();
    navigation.reset();
    advance(6);
    runUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(ns::DataRoot::documents() / ".Normal_12"));
}

// Two opens stand for two launches that share one documents directory. The first writes the cache;
// the second has its page delayed, so rows seen before advance can only come from the file.
TEST_F(CategoryGodListViewControllerTest, ARelaunchShowsTheCachedRowsFirst)
{
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("a"), categoryGod("b")})));
    open(1);
    const auto file = ns::DataRoot::documents() / ".Normal_12";
    ASSERT_TRUE(std::filesystem::exists(file));

    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("z")})).after(5));
    auto again = open(1);
    EXPECT_EQ(tokens(*again), (std::vector<std::string>{"a", "b"})) << "before the first page arrives";
    EXPECT_EQ(again->collectionView()->numberOfItems(0), 3) << "two gods and the blank third tile";
    EXPECT_FALSE(again->collectionView()->backgroundView());
    advance(6);
    runUntilIdle();
    // The arriving page replaces the cached rows instead of being merged into them.
    EXPECT_EQ(tokens(*again), std::vector<std::string>{"z"});

    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the screen opens. The page after it is delayed and cannot be what leaves the list
    // empty.
    std::ofstream(file) << "{not an archive";
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({})).after(5));
    EXPECT_TRUE(open(1)->categoryGodViewModelList().empty());

    // An id that is empty or holds a slash gives no cache path, since a slash would make it more
    // than a plain file name.
    for (const auto& id : {"", "../x", "a/b"})
        EXPECT_FALSE(CategoryGodListViewController("t", 0, "", id).cachePath()) << id;
    // Type 2 names its file after the third constructor argument, 7, and not after the sub
    // category 9; the type 1 file above ended in its sub category, 12.
    EXPECT_EQ(CategoryGodListViewController("t", 2, "7", "9").cachePath()->filename(), ".Newbie_7");
}

// Two layouts are tapped in turn: two gods, where item 2 is the blank tile, then five rows, where
// item 3 is the recommended strip. The first profile is popped in between, so a stack size of 1
// shows that a tap pushed nothing.
TEST_F(CategoryGodListViewControllerTest, TapsOpenProfilesExceptOnTheBlankTile)
{
    auto recommended = categoryGod("r", CategoryGodListViewController::kCommandListGodID);
    // One entry is an object and the other a bare number; the strip keeps just the object, hence
    // the size of 1 below.
    recommended["command_list"] = {{{"god_token", "vip"}, {"god_nickname", "推荐神"}, {"is_vip", "1"}}, 3};
    transport->replyOnce("GetCategoryGodList", FakeTransport::json(godListPage({categoryGod("a"), categoryGod("b")})));
    auto screen = open(1);
    auto& collection = *screen->collectionView();
    EXPECT_FALSE(collection.tapItem({0, 2})) << "the blank third tile";
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_TRUE(collection.tapItem({0, 1}));
    runUntilIdle();
    auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userToken(), "b");
    EXPECT_EQ(collection.cellForItem({0, 1})->contentView()->backgroundColor(), ui::Color::whiteColor()) << "unhighlighted";
    navigation->popViewController(false);

    transport->replyOnce("GetCategoryGodList",
                         FakeTransport::json(
                             godListPage({categoryGod("a"), categoryGod("b"), categoryGod("c"), recommended, categoryGod("e")})));
    screen->currentViewControllerBeginRefresh();
    runUntilIdle();
    // Item 3 lies below the 363-point first tile and a 190.5-point tile row, at least 553.5 points
    // down, so it is scrolled up before its cell is looked up.
    collection.scrollToItem({0, 3}, ui::CollectionViewScrollPosition::Top, false);
    auto strip = std::dynamic_pointer_cast<CommandGodCollectionViewCell>(collection.cellForItem({0, 3}));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->commandGodArray().size(), 1u);
    auto row = std::dynamic_pointer_cast<CategoryGodListCommonCollectionViewCell>(collection.cellForItem({0, 4}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cornerLabel()->text(), "5") << "the recommended row counts";
    collection.tapItem({0, 3});
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the strip's own buttons act";
    // The index counts within the strip's own gods, not within the list.
    strip->recommendClick(0);
    runUntilIdle();
    profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userToken(), "vip");
    EXPECT_TRUE(profile->hidesBottomBarWhenPushed);
}

} // namespace
} // namespace kvr::test

/*
 * Drives the god-finding screens against a scripted transport and checks their tabs, filter,
 * paging and search through what they show and what they send. The fixture prepares the record
 * store and the transport, after which each test scripts replies, opens a screen in a fresh
 * navigation stack and runs the queue until idle. A reply has to be scripted before the action
 * that sends its request. Tests that need named sub-categories must fill the shared category cache
 * before building a pager. The signed-in token lives in a singleton, so it too is set before the
 * screen opens, and the request log keeps growing across the screens of one test.
 */
#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "ViewControllers/CategoryGodListViewController/CategoryGodListViewController.h"
#include "ViewControllers/GodCategoryDetailViewController/GodCategoryDetailViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "ViewControllers/HomePageSearchGodViewController/HomePageSearchGodViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// Holds the navigation stack and window of the screen opened last. Opening another screen replaces
// both, so checks on the navigation always concern the latest one.
class FindingGodsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        KvrRecordStore::configureDefaultDatabase();
        transport = FakeTransport::install();
        // The pager's lists load as they appear.
        transport->reply("GetCategoryGodList", FakeTransport::json({{"code", "8000"}, {"result", nlohmann::json::array()}}));
    }

    // Stores two parent categories, "10" with subs 101 and 102, and "20" with the single sub 201.
    // The cache is edited as a local copy, so nothing reaches the manager until it is archived
    // again. The order of the subs matters, because the pager's tabs follow it.
    void cacheCategories()
    {
        auto cache = KvrNestCacheManager::defaultManager().getCityCategoryCache();
        cache.cityCategoryList = KvrModelMapper::modelsFromJson<CityCategory>(nlohmann::json::parse(R"([
            {"cat_name": "线上游戏", "cat_parent_id": "10", "sub_cat_list": [
                {"cat_id": "101", "cat_name": "王者荣耀"}, {"cat_id": "102", "cat_name": "英雄联盟"}]},
            {"cat_name": "线下娱乐", "cat_parent_id": "20", "sub_cat_list": [{"cat_id": "201", "cat_name": "K歌"}]}])"));
        KvrNestCacheManager::defaultManager().archiveCityCategoryCache(cache);
    }

    // Returns the screen with its own type, so callers can use its members without a cast. The
    // queue has run by then, so the replies to the requests made on appearing are already in,
    // unless they were delayed.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen)
    {
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        runUntilIdle();
        return screen;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// Flattens each tab to "title/list type/parent id/sub id", so that one matcher checks all four
// values and the order. An id that is not set leaves its place empty: "王者荣耀/1//101" has a sub id
// but no parent.
std::vector<std::string> titles(const std::vector<GodZpTab>& tabs)
{
    std::vector<std::string> made;
    for (const auto& tab : tabs)
        made.push_back(tab.title + "/" + std::to_string(tab.godListType) + "/" + tab.parentCategoryID + "/" + tab.subCategoryID);
    return made;
}

TEST_F(FindingGodsTest, EachOpenerGetsItsTabs)
{
    cacheCategories();
    // The home category lists 102 before 101, while the cache has 101 first. The expected tabs run
    // 101, 102, which shows that the cache decides the order. The outer tabs carry parent id 10,
    // the inner ones only their sub id.
    auto withSubs = KvrModelMapper::modelFromJson<HomePageCategory>(nlohmann::json::parse(
        R"({"cat_id": "10", "cat_name": "线上游戏", "has_sub_cat": "1", "sub_cat_list": [{"cat_id": "102"}, {"cat_id": "101"}]})"));
    EXPECT_THAT(titles(GodZpViewController(withSubs).tabs()),
                ElementsAre("智能推荐/0/10/", "王者荣耀/1//101", "英雄联盟/1//102", "新人/2/10/"))
        << "sub-categories in cache order";

    // Without sub-categories the id goes into the sub place and a ranking tab stands in the
    // middle. 201 is a sub-category in the cache.
    auto single = KvrModelMapper::modelFromJson<HomePageCategory>(nlohmann::json::parse(R"({"cat_id": "201", "has_sub_cat": "0"})"));
    EXPECT_THAT(titles(GodZpViewController(single).tabs()), ElementsAre("智能推荐/0//201", "排行榜/1//201", "新人/2//201"));

    // 999 is not in the cache and the JSON leaves out has_sub_cat. The pager still gets its first
    // and last tab, but no ranking tab.
    auto missing = KvrModelMapper::modelFromJson<HomePageCategory>(nlohmann::json::parse(R"({"cat_id": "999"})"));
    EXPECT_THAT(titles(GodZpViewController(missing).tabs()), ElementsAre("智能推荐/0//999", "新人/2//999"));

    // A cached parent gives the same four tabs as the home category with subs, and one of its subs
    // gives the same three as a single category. The key is the parent id in one case and the sub
    // id in the other; the stored tab is looked up under it.
    const auto city = KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList.front();
    const GodZpViewController byCity(city);
    EXPECT_THAT(titles(byCity.tabs()), ElementsAre("智能推荐/0/10/", "王者荣耀/1//101", "英雄联盟/1//102", "新人/2/10/"));
    EXPECT_EQ(byCity.categoryKey(), "10");
    const GodZpViewController bySub(city->sub_cat_list[1]);
    EXPECT_THAT(titles(bySub.tabs()), ElementsAre("智能推荐/0//102", "排行榜/1//102", "新人/2//102"));
    EXPECT_EQ(bySub.categoryKey(), "102");
}

TEST_F(FindingGodsTest, TheLastTabIsRememberedForASignedInUserOnly)
{
    cacheCategories();
    const auto city = KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList.front();
    MySelfSingleton::sharedInstance().setToken("t-user");
    MySelfSingleton::sharedInstance().setUser_token("t-user");
    KvrRecordStore::ensureUserInfo("t-user");

    auto pager = open(std::make_shared<GodZpViewController>(city));
    EXPECT_EQ(pager->currentIndex(), 0);
    pager->moveToViewControllerAtIndex(2, false);
    // Covering the pager with another screen makes it leave, and the tab is checked in the record
    // store only after that. The 4 passed to the lookup equals the number of tabs this category
    // has.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    runUntilIdle();
    EXPECT_EQ(KvrRecordStore::categorySelection("t-user", "10", 4), 2);

    pager = open(std::make_shared<GodZpViewController>(city));
    EXPECT_EQ(pager->currentIndex(), 2);
    // A stored tab beyond the tabs is ignored.
    KvrRecordStore::saveCategorySelection("t-user", "102", 5);
    // Sub-category 102 has three tabs, indexes 0 to 2, so the stored 5 cannot be shown and the
    // pager opens at 0.
    EXPECT_EQ(open(std::make_shared<GodZpViewController>(city->sub_cat_list[1]))->currentIndex(), 0);

    // Being a visitor means carrying the guest token from the settings. Tab 2 is still stored for
    // t-user under the same category key, yet the visitor's pager starts at 0.
    MySelfSingleton::sharedInstance().setToken(KvrSettings::current()->guestToken);
    MySelfSingleton::sharedInstance().setUser_token(KvrSettings::current()->guestToken);
    pager = open(std::make_shared<GodZpViewController>(city));
    EXPECT_EQ(pager->currentIndex(), 0);
}

TEST_F(FindingGodsTest, TheGenderFilterReachesEveryListAndRefreshesTheCurrentOneOnChangeOnly)
{
    cacheCategories();
    const auto city = KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList.front();
    auto pager = open(std::make_shared<GodZpViewController>(city));
    // Counts the logged list requests by the gender they carried. The log is read anew on each
    // call, so a count covers everything sent since the test began and a repeated reload would
    // raise it.
    const auto loadsFor = [&](const char* gender) {
        const auto sent = transport->receivedFor("GetCategoryGodList");
        return std::count_if(sent.begin(), sent.end(), [&](const auto& load) { return load.body["gender"] == gender; });
    };
    const auto list = [&](size_t index) {
        return std::dynamic_pointer_cast<CategoryGodListViewController>(pager->pagerTabStripChildViewControllers()[index]);
    };
    const auto icon = [&] { return pager->navigationItem().rightBarButtonItem()->image()->name().value_or(""); };
    EXPECT_EQ(icon(), "explor_noshaixuan");

    pager->filterBarButtonAction();
    ASSERT_TRUE(pager->filterSheet());
    // The button is found by its title, so this step does not depend on its position. The later
    // calls pass the index directly: 2 for men, 1 for women, 0 for no filter.
    pager->filterSheet()->pressButton(pager->filterSheet()->buttonIndex("只看 男"));
    runUntilIdle();
    EXPECT_EQ(pager->godFilterType(), GodZpViewController::MenOnly);
    // Only the visible list has sent a request with the new gender. The last list, index 3 of
    // four, has received the filter too but is merely marked to refresh, which spares a request
    // for a tab that may never be shown.
    EXPECT_EQ(loadsFor("1"), 1) << "the tab shown reloads at once";
    EXPECT_EQ(list(3)->godFilterType(), 1);
    EXPECT_TRUE(list(3)->shouldRefreshAfterChangeFilterType());
    EXPECT_EQ(icon(), "explor_shaixuan");

    pager->actionSheetClickedButtonIndex(2);
    runUntilIdle();
    EXPECT_EQ(loadsFor("1"), 1) << "the same filter again refreshes nothing";
    pager->actionSheetClickedButtonIndex(1);
    EXPECT_EQ(pager->godFilterType(), GodZpViewController::WomenOnly);
    runUntilIdle();
    EXPECT_EQ(loadsFor("0"), 1);
    pager->actionSheetClickedButtonIndex(0);
    EXPECT_EQ(icon(), "explor_noshaixuan");

    // Leaving at progress 0 and reaching at progress 1 describe the same selected label, so both
    // must give size 15 and the same blue. Reaching at 0 is the unselected grey. Halfway out the
    // size is 13.5, 1.5 below the selected size.
    const auto leaving = GodZpTabLabelStyle::leaving(0);
    EXPECT_EQ(leaving.fontSize, 15);
    EXPECT_EQ(leaving.color, ui::Color::rgb(0, 185, 239));
    const auto reached = GodZpTabLabelStyle::reaching(1);
    EXPECT_EQ(reached.fontSize, 15);
    EXPECT_EQ(reached.color, ui::Color::rgb(0, 185, 239));
    EXPECT_EQ(GodZpTabLabelStyle::reaching(0).color, ui::Color::rgb(170, 170, 170));
    EXPECT_EQ(GodZpTabLabelStyle::leaving(0.5).fontSize, 13.5);
}

// Builds the page for a god whose token the caller chooses. Passing the signed-in user's token
// makes it one's own page, and another token makes it someone else's; god id 501 and category 101
// stay the same.
std::shared_ptr<GodCategoryDetailViewController> categoryPage(const char* godToken)
{
    auto profile = KvrModelMapper::modelFromJson<UserProfile>(nlohmann::json{
        {"token", godToken}, {"nickname", "小鹿"}, {"god_model", {{"god_id", "501"}}}});
    auto model = std::make_shared<UserProfileViewModel>(profile);
    auto category = KvrModelMapper::modelFromJson<GodCategory>(nlohmann::json{{"cat_id", "101"}, {"cat_name", "王者荣耀"}, {"rate_count", "0"}});
    return std::make_shared<GodCategoryDetailViewController>(model, 0, std::make_shared<CategoryDetailViewModel>(category));
}

FakeTransport::Reply orderRatesReply(int count)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"nickname", "玩家"}, {"score", "5"}, {"content", "好"}, {"create_time", "2024-04-11 21:30:00"}});
    return FakeTransport::json({{"code", "8000"}, {"result", list}});
}

TEST_F(FindingGodsTest, TheCategoryPageAsksAFailedRatingsPageAgainAndOrdersForOthersOnly)
{
    MySelfSingleton::sharedInstance().setToken("t-user");
    MySelfSingleton::sharedInstance().setUser_token("t-user");
    transport->replyOnce("GetPlayOrderRateList", orderRatesReply(0));
    auto page = open(categoryPage("t-user"));
    EXPECT_EQ(page->title(), "小鹿的资质");
    EXPECT_FALSE(page->createOrderButton()) << "one's own category";
    // No ratings leave two rows, so two rows belong to the page itself. The later counts follow
    // from that: 10 ratings give 12 rows, and one more gives 13.
    EXPECT_EQ(page->tableView()->numberOfRows(0), 2);
    const auto sent = transport->receivedFor("GetPlayOrderRateList").back().body;
    EXPECT_EQ(sent["god_id"], "501");
    EXPECT_EQ(sent["cat_id"], "101");
    EXPECT_EQ(sent["pageno"], "0");

    transport->replyOnce("GetPlayOrderRateList", orderRatesReply(10));
    page = open(categoryPage("t-god"));
    ASSERT_TRUE(page->createOrderButton());
    EXPECT_EQ(page->tableView()->numberOfRows(0), 12);
    // Three load-mores follow, answered with an error, an empty page and one rating. The error
    // leaves the page number at 1, so 1 is asked again. The empty but successful reply counts as
    // page 1 done, so the last request asks for 2.
    transport->replyOnce("GetPlayOrderRateList", FakeTransport::json({{"code", "8001"}, {"msg", "忙"}}));
    page->tableViewFooterRefresh();
    runUntilIdle();
    transport->replyOnce("GetPlayOrderRateList", orderRatesReply(0));
    page->tableViewFooterRefresh();
    runUntilIdle();
    transport->replyOnce("GetPlayOrderRateList", orderRatesReply(1));
    page->tableViewFooterRefresh();
    runUntilIdle();
    std::vector<std::string> pages;
    for (const auto& request : transport->receivedFor("GetPlayOrderRateList"))
        pages.push_back(request.body["pageno"]);
    EXPECT_THAT(pages, ElementsAre("0", "0", "1", "1", "2")) << "a failed page again, an empty one moves on";
    EXPECT_EQ(page->tableView()->numberOfRows(0), 13);

    // With these two routes failing, the title, god token and category checked on the order screen
    // cannot depend on their replies.
    for (const char* route : {"GetUserProfile", "GetUserCouponList"})
        transport->reply(route, FakeTransport::failure());
    page->createOrderButtonAction();
    runUntilIdle();
    auto order = std::dynamic_pointer_cast<InviteTAViewController>(navigation->topViewController());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->title(), "约TA");
    EXPECT_EQ(order->userToken, "t-god");
    ASSERT_TRUE(order->godCategory());
    EXPECT_EQ(order->godCategory()->cat_id, "101");

    MySelfSingleton::sharedInstance().setToken(KvrSettings::current()->guestToken);
    MySelfSingleton::sharedInstance().setUser_token(KvrSettings::current()->guestToken);
    transport->replyOnce("GetPlayOrderRateList", orderRatesReply(0));
    page = open(categoryPage("t-god"));
    page->createOrderButtonAction();
    runUntilIdle();
    // The page is the root of its own new stack, so finding it on top means that the action pushed
    // nothing for the guest token.
    EXPECT_EQ(navigation->topViewController(), page) << "a visitor gets no order screen";
}

// Numbers the gods from g0 in every reply, so separate pages repeat the same tokens. A delay in
// seconds holds the reply back until the test clock has advanced that far.
FakeTransport::Reply foundGods(int count, gcd::Seconds delay = 0)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"token", "g" + std::to_string(i)}, {"nickname", "神" + std::to_string(i)}});
    return FakeTransport::json({{"code", "8000"}, {"result", list}}).after(delay);
}

TEST_F(FindingGodsTest, TheSearchPagesItsKeywordShowsItsThreeLooksAndDropsStaleReplies)
{
    auto screen = open(std::make_shared<HomePageSearchGodViewController>());
    auto& bar = *screen->searchBar();
    const auto& results = screen->searchController().searchResultsTableView();
    EXPECT_TRUE(bar.isEditing()) << "the keyboard is up";
    EXPECT_TRUE(screen->searchController().isActive());
    EXPECT_EQ(results->backgroundColor(), ui::Color::white(0, 0.3)) << "dimmed before any search";

    screen->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_TRUE(transport->receivedFor("SearchGods").empty()) << "no load-more before a search";

    transport->replyOnce("SearchGods", foundGods(0));
    // Blanks count as a keyword here: the request goes out untrimmed, and its empty result brings
    // up the label for no results.
    bar.setText("  ");
    screen->searchBarSearchButtonClicked(bar);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("SearchGods").back().body["keyword"], "  ") << "sent as typed";
    EXPECT_TRUE(screen->noSearchResult());
    EXPECT_EQ(screen->searchController().noResultsLabel()->text(), "无结果");
    EXPECT_FALSE(screen->searchController().noResultsLabel()->isHidden());

    transport->replyOnce("SearchGods", foundGods(20));
    bar.setText("小");
    screen->searchBarSearchButtonClicked(bar);
    runUntilIdle();
    EXPECT_EQ(results->backgroundColor(), ui::Color::white(0.973));
    // The pages bring 1, 0 and 1 gods. Page 2 comes back empty and is asked again, unlike the
    // ratings, where an empty page moves on. The total is 20 + 1 + 0 + 1 = 22, although g0 occurs
    // in three replies, so rows are not merged by token.
    for (int page = 1; page <= 3; ++page) {
        transport->replyOnce("SearchGods", foundGods(page == 2 ? 0 : 1));
        // Changes the text without searching. Load-more must stay with the submitted keyword "小",
        // or pages of two different searches would mix in one list.
        bar.setText("changed");
        screen->tableViewFooterRefresh();
        runUntilIdle();
    }
    std::vector<std::string> pages;
    for (const auto& request : transport->receivedFor("SearchGods"))
        pages.push_back(request.body["pageno"]);
    EXPECT_THAT(pages, ElementsAre("0", "0", "1", "2", "2")) << "an empty page is asked again";
    EXPECT_EQ(transport->receivedFor("SearchGods").back().body["keyword"], "小");
    EXPECT_EQ(screen->searchedDataSource().size(), 22u);

    // A slow search answered after a newer one changes nothing.
    transport->replyOnce("SearchGods", foundGods(5, 3));
    screen->searchBarSearchButtonClicked(bar);
    transport->replyOnce("SearchGods", foundGods(2));
    screen->searchBarSearchButtonClicked(bar);
    runUntilIdle();
    // Passes the 3 second delay so that the older reply really arrives. Both searches used the
    // same text, so the keyword could not tell them apart; the 2 rows of the newer search must
    // stay.
    advance(4);
    EXPECT_EQ(screen->searchedDataSource().size(), 2u);
}

} // namespace
} // namespace kvr::test

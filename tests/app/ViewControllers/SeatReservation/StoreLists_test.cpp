// The store lists of the seat reservation home: the often-used stores and the stores by area with
// their panel of areas and business circles.
#include "ViewControllers/AreaSelectionViewController/AreaSelectionViewController.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "ViewControllers/OftenStoreViewController/OftenStoreViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "Models/CategoryModels.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "app/ViewControllers/SeatReservation/StoreScreenTest.h"

#include "ui/Driver.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Ids run upward from `firstId` and are sent as strings, so `storesPage(2, 200)` gives "200" and
// "201". Tests use separate ranges to tell from a row's id which reply it came from. Starting from
// `array()` matters for a count of 0: the reply is then an empty list, not JSON null.
nlohmann::json storesPage(int count, int firstId = 1)
{
    auto rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", std::to_string(firstId + i)}, {"name", "店" + std::to_string(firstId + i)}, {"distance", "1200"}});
    return rows;
}

class StoreListsTest : public StoreScreenTest {
protected:
    /// The store city cache: 上海 (2) with its district 徐汇区 (21), 杭州 (3) with 西湖区 (31).
    static void storeCities(std::optional<std::string> gpsCityName = std::nullopt, std::string displayCityName = "全国",
                            nlohmann::json extra = nlohmann::json::array())
    {
        auto list = nlohmann::json::array({{{"id", "2"}, {"name", "上海"}, {"parent_id", "0"}},
                                           {{"id", "21"}, {"name", "徐汇区"}, {"parent_id", "2"}},
                                           {{"id", "3"}, {"name", "杭州"}, {"parent_id", "0"}},
                                           {{"id", "31"}, {"name", "西湖区"}, {"parent_id", "3"}}});
        // Extra entries go after the four fixed ones, so a repeated city name becomes the later
        // match in the list, which the panel test relies on.
        for (const auto& entry : extra)
            list.push_back(entry);
        auto cache = VURNCityCache::init();
        cache.cityAndDistrictList = KvrModelMapper::modelsFromJson<City>(list);
        cache.gpsCityName = std::move(gpsCityName);
        cache.displayCityName = std::move(displayCityName);
        KvrNestCacheManager::defaultManager().archiveVURNCityCache(cache);
    }

    // Only c1 and c4 belong to city 2. c2 belongs to another city and c3 carries no `city_id` at
    // all, so a panel for 上海 has to leave both out.
    static nlohmann::json circles()
    {
        return nlohmann::json::array({{{"id", "c1"}, {"circle_name", "徐家汇"}, {"city_id", "2"}},
                                      {{"id", "c2"}, {"circle_name", "武林"}, {"city_id", "3"}},
                                      {{"id", "c3"}, {"circle_name", "无城"}},
                                      {{"id", "c4"}, {"circle_name", "五角场"}, {"city_id", "2"}}});
    }

    // Page numbers in the order the requests went out, with requests whose reply failed included;
    // that is how a retried page shows up twice. `get<std::string>()` throws if `pageno` is ever
    // sent as a number.
    std::vector<std::string> pagesSent() const
    {
        std::vector<std::string> pages;
        for (const auto& sent : transport->receivedFor("GetShopList"))
            pages.push_back(sent.body["pageno"].get<std::string>());
        return pages;
    }

    /// The paging rules every store list keeps, on `table` whose rows `rows` counts.
    template <typename Screen>
    void walkThePages(Screen& screen, bool refusalShown)
    {
        // The screen must already be pushed and hold a first page of 20 rows, as the totals below
        // build on that: 20 + 5 = 25, then 27, then 28.
        auto& table = *screen.tableView();
        // The reply has to be queued before the footer starts refreshing, since the request takes
        // whatever is waiting. Each step also checks that the footer has stopped, after a failure
        // or an empty page as well as after a full one.
        const auto more = [&](FakeTransport::Reply reply) {
            transport->replyOnce("GetShopList", std::move(reply));
            table.refreshFooter()->beginRefreshing();
            runUntilIdle();
            EXPECT_FALSE(table.refreshFooter()->isRefreshing());
        };
        more(FakeTransport::envelope(storesPage(5, 100)));
        EXPECT_EQ(screen.dataSource().size(), 25u);
        // A failed page must not move the page counter: page 2 is asked for here, fails, and is
        // asked for again by the next pull.
        more(FakeTransport::failure());
        more(FakeTransport::envelope(storesPage(2, 200)));
        EXPECT_EQ(screen.dataSource().size(), 27u);
        // An empty page adds no rows but still counts as loaded, so the next request is for page 4
        // and not page 3 again. Neither a short page nor an empty one ends the paging.
        more(FakeTransport::envelope(storesPage(0)));
        more(FakeTransport::envelope(storesPage(1, 300)));
        EXPECT_EQ(pagesSent(), (std::vector<std::string>{"0", "1", "2", "2", "3", "4"}));
        EXPECT_EQ(screen.dataSource().back()->id, "300");
        EXPECT_EQ(transport->receivedFor("GetShopList").back().body["lat"], "31.200000") << "later pages write six decimals";

        // Here the service answers, but with an error code, unlike the failed request above. The
        // 28 rows are 20 + 5 + 2 + 0 + 1 and must survive, because the refresh may replace the
        // list only once new rows have come.
        transport->replyOnce("GetShopList", FakeTransport::envelope("", "8020", "服务繁忙"));
        table.refreshHeader()->beginRefreshing();
        runUntilIdle();
        EXPECT_EQ(screen.dataSource().size(), 28u) << "a refused refresh keeps the rows";
        EXPECT_FALSE(table.refreshHeader()->isRefreshing());
        // The two lists differ here: with `refusalShown` the service's own message appears,
        // otherwise the refusal passes without any text.
        EXPECT_EQ(hudTexts(*screen.view()), refusalShown ? std::vector<std::string>{"服务繁忙"} : std::vector<std::string>{});
        advance(2);

        // The next page is held back for two seconds while a refresh overtakes it. Advancing three
        // seconds lets both replies arrive; had the late one been appended, the list would hold 23
        // rows and not 3. The footer must stop as well, though its page is thrown away.
        transport->replyOnce("GetShopList", FakeTransport::envelope(storesPage(20, 500)).after(2));
        table.refreshFooter()->beginRefreshing();
        transport->replyOnce("GetShopList", FakeTransport::envelope(storesPage(3, 700)));
        table.refreshHeader()->beginRefreshing();
        advance(3);
        EXPECT_EQ(screen.dataSource().size(), 3u) << "the late page of the replaced list is dropped";
        EXPECT_FALSE(table.refreshFooter()->isRefreshing());
    }

};

// ---- Often-used stores ----

TEST_F(StoreListsTest, OftenUsedStoresArePagedAroundTheLastPosition)
{
    transport->replyOnce("GetShopList", FakeTransport::envelope(storesPage(20)));
    auto often = std::make_shared<OftenStoreViewController>();
    push(often);
    const auto first = transport->receivedFor("GetShopList").at(0).body;
    // The first entry spells out `std::pair` because the element type of the braced list is
    // deduced from it; the plain braces after it could not supply one.
    for (const auto& [key, value] : {std::pair{"type", "often"}, {"pageno", "0"}, {"pagesize", "20"}, {"keyword", ""}, {"cityid", ""},
                                     {"areaid", ""}, {"circleid", ""}, {"lat", "31.2"}, {"lng", "121.5"}, {"can_reserve", "1"}})
        EXPECT_EQ(first[key], value) << key;
    EXPECT_EQ(often->dataSource().size(), 20u);
    walkThePages(*often, true);
}

TEST_F(StoreListsTest, NoOftenUsedStoreShowsThePictureAndAStoreOpensItsSeats)
{
    // The position must be set before the screen is pushed, as the first request goes out on
    // opening. Zero coordinates are still sent, as "0", and not left out.
    AppDelegate::shared().setLocationCoordinate2D({0, 0});
    transport->replyOnce("GetShopList", FakeTransport::envelope(nlohmann::json::array()));
    auto often = std::make_shared<OftenStoreViewController>();
    push(often);
    EXPECT_EQ(transport->receivedFor("GetShopList").at(0).body["lat"], "0");
    const auto empty = std::dynamic_pointer_cast<ui::ImageView>(often->tableView()->backgroundView());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->image()->name(), "jishizhanzuo");

    // The picture belongs to the empty state only, so a refresh that brings rows has to clear the
    // background view again.
    transport->replyOnce("GetShopList", FakeTransport::envelope(storesPage(2)));
    often->tableView()->refreshHeader()->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(often->tableView()->backgroundView(), nullptr);
    transport->reply("GetShopSeat", FakeTransport::envelope(nlohmann::json::array()));
    // Row 1 is the second store, and ids from `storesPage(2)` start at 1, so the seat screen must
    // receive the store with id "2".
    ASSERT_TRUE(driver.selectRow(*often->tableView(), {0, 1}));
    const auto seats = std::dynamic_pointer_cast<OccupySeatViewController>(navigation->topViewController());
    ASSERT_TRUE(seats);
    EXPECT_EQ(seats->vURNShopViewModel()->id, "2");
}

// ---- Stores by area ----

TEST_F(StoreListsTest, StoresByAreaArePagedLikeEveryList)
{
    storeCities();
    transport->reply("GetCircleList", FakeTransport::envelope(circles()));
    transport->replyOnce("GetShopList", FakeTransport::envelope(storesPage(20)));
    auto areas = std::make_shared<AreaSelectionViewController>();
    push(areas);
    walkThePages(*areas, false);
}

TEST_F(StoreListsTest, TheCityComesFromTheGpsCityElseTheDisplayedCity)
{
    struct Case {
        const char* what;
        std::string gpsCity;
        std::string displayed;
        std::string cityId;
    };
    // The names are looked up in the stored city list: 上海 gives "2" and 杭州 gives "3". 全国 is no
    // entry there, so the city id goes out empty.
    const Case cases[] = {
        {"GPS city", "上海", "杭州", "2"},
        {"no GPS city: the displayed one", "", "杭州", "3"},
        {"no GPS city and the whole country", "", "全国", ""},
    };
    // The rounds share one transport and its record of requests, which is why each reads the last
    // `GetShopList` request and not the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeCities(std::nullopt, c.displayed);
        AppDelegate::shared().setGpsCity(c.gpsCity);
        // The circles fail on purpose: the store list must load without them, leaving just the
        // panel empty.
        transport->reply("GetCircleList", FakeTransport::failure());
        transport->replyOnce("GetShopList", FakeTransport::envelope(storesPage(1)));
        auto areas = std::make_shared<AreaSelectionViewController>();
        push(areas);
        const auto sent = transport->receivedFor("GetShopList").back().body;
        EXPECT_EQ(sent["type"], "city");
        EXPECT_EQ(sent["cityid"], c.cityId);
        EXPECT_EQ(sent["areaid"], "");
        EXPECT_FALSE(areas->isShowTopView());
        EXPECT_EQ(areas->topTableView()->numberOfRows(0), 0) << "no circles: no panel rows";
        EXPECT_EQ(areas->dataSource().size(), 1u) << "the city's stores show all the same";
    }
}

TEST_F(StoreListsTest, ThePanelListsTheCitysAreasOrCirclesAndEachChoiceReloadsTheStores)
{
    // 上海 listed twice: the city id comes from the last entry, the areas from the first.
    storeCities(std::nullopt, "全国", nlohmann::json::array({{{"id", "2b"}, {"name", "上海"}, {"parent_id", "0"}}}));
    AppDelegate::shared().setGpsCity("上海");
    // The one-second delay leaves a gap in which the panel can be used before its data is there.
    transport->replyOnce("GetCircleList", FakeTransport::envelope(circles()).after(1));
    transport->reply("GetShopList", FakeTransport::envelope(storesPage(3)));
    auto areas = std::make_shared<AreaSelectionViewController>();
    push(areas);
    EXPECT_EQ(transport->receivedFor("GetCircleList").at(0).body["lastupdatetime"], "2017-07-14 10:40");
    areas->shopButtonAction(*areas->shopButton());
    EXPECT_EQ(areas->topTableView()->numberOfRows(0), 0) << "the circles have not arrived";
    advance(1);
    // The press on the shop button before the circles arrived does not stick: the panel comes up
    // on the regions, with 全部 in front of the single district of 上海.
    EXPECT_EQ(areas->cityIdStr(), "2b");
    EXPECT_TRUE(areas->isRegionSelected());
    ASSERT_EQ(areas->topTableView()->numberOfRows(0), 2);
    EXPECT_EQ(areas->topTableView()->cellForRow({0, 0})->textLabel()->text(), "全部");
    EXPECT_EQ(areas->topTableView()->cellForRow({0, 1})->textLabel()->text(), "徐汇区");

    struct AreaChoice {
        const char* what;
        bool circles;
        long row;
        const char* type;
        const char* areaId;
        const char* circleId;
    };
    // Row 0 is 全部, so data starts at row 1: the area is 徐汇区 (21), and circle row 2 is c4, as c2
    // and c3 are filtered out. The order counts too: the circle follows an area and "all" follows
    // a circle, so an id left over from the previous choice would show up in the request.
    const AreaChoice choices[] = {
        {"an area", false, 1, "area", "21", ""},
        {"a circle", true, 2, "bizcircle", "", "c4"},
        {"all", true, 0, "city", "", ""},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.what);
        // This call toggles the panel, so each round needs it hidden at the start. The check after
        // the selection that the panel has closed guards that for the next round.
        areas->showOrHideSelectAreaView();
        areas->shopButtonAction(choice.circles ? *areas->shopButton() : *areas->regionButton());
        // The circles are matched on city "2", the first 上海 entry, even though the requests carry
        // "2b" from the last one.
        if (choice.circles)
            EXPECT_EQ(areas->topTableView()->numberOfRows(0), 3) << "全部, 徐家汇 and 五角场";
        ASSERT_TRUE(driver.selectRow(*areas->topTableView(), {0, choice.row}));
        runUntilIdle();
        EXPECT_FALSE(areas->isShowTopView());
        const auto sent = transport->receivedFor("GetShopList").back().body;
        EXPECT_EQ(sent["type"], choice.type);
        EXPECT_EQ(sent["pageno"], "0");
        EXPECT_EQ(sent["cityid"], "2b");
        EXPECT_EQ(sent["areaid"], choice.areaId);
        EXPECT_EQ(sent["circleid"], choice.circleId);
        // A choice starts a new list at page 0, so the latitude has the short form of a first
        // request, not the six decimals of later pages.
        EXPECT_EQ(sent["lat"], "31.2");
    }
}

TEST_F(StoreListsTest, WhileThePanelShowsAStoreRowOnlyHidesItAndOnlyTheStoreListsDragHidesIt)
{
    storeCities();
    AppDelegate::shared().setGpsCity("上海");
    transport->reply("GetCircleList", FakeTransport::envelope(circles()));
    transport->reply("GetShopList", FakeTransport::envelope(storesPage(3)));
    auto areas = std::make_shared<AreaSelectionViewController>();
    push(areas);
    areas->showOrHideSelectAreaView();
    ASSERT_TRUE(areas->isShowTopView());
    EXPECT_EQ(areas->topView()->frame().minY(), 0);
    // Both tables report their drags to the same handler, so it has to tell them apart by the
    // table passed in.
    areas->scrollViewWillBeginDragging(*areas->topTableView());
    EXPECT_TRUE(areas->isShowTopView()) << "the panel's own list does not hide it";
    areas->didSelectRow(*areas->tableView(), {0, 0});
    EXPECT_FALSE(areas->isShowTopView());
    EXPECT_EQ(navigation->topViewController(), areas) << "nothing opens";
    // The row tap above has hidden the panel, so it must be opened again before the store list's
    // drag can be seen to close it.
    areas->showOrHideSelectAreaView();
    areas->scrollViewWillBeginDragging(*areas->tableView());
    EXPECT_FALSE(areas->isShowTopView());
}

TEST_F(StoreListsTest, AnEmptyCitySaysItHasNoSeatReservationYet)
{
    storeCities();
    transport->reply("GetCircleList", FakeTransport::envelope(circles()));
    transport->replyOnce("GetShopList", FakeTransport::envelope(nlohmann::json::array()));
    auto areas = std::make_shared<AreaSelectionViewController>();
    push(areas);
    EXPECT_EQ(hudTexts(*areas->view()), std::vector<std::string>{"还未开通您所在城市的占座功能,尽情期待"});
    // With no stores the table has no section at all, rather than one section without rows.
    EXPECT_EQ(areas->tableView()->numberOfSections(), 0);
    // Together the two steps place the end of the message between 1.4 and 1.6 seconds after it
    // appears.
    advance(1.4);
    EXPECT_FALSE(hudTexts(*areas->view()).empty());
    advance(0.2);
    EXPECT_TRUE(hudTexts(*areas->view()).empty());
}

} // namespace
} // namespace kvr::test

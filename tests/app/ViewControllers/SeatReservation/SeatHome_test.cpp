// The seat reservation home with its tabs, the nearby stores map and the store search.
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ViewControllers/AreaSelectionViewController/AreaSelectionViewController.h"
#include "ViewControllers/ForthwithPlaceholderZpBViewController/ForthwithPlaceholderZpBViewController.h"
#include "ViewControllers/NearbyStoresViewController/NearbyStoresViewController.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "ViewControllers/OftenStoreViewController/OftenStoreViewController.h"
#include "ViewControllers/SearchShopViewController/SearchShopViewController.h"
#include "Views/StorePagerTabLook/StorePagerTabLook.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "app/ViewControllers/SeatReservation/StoreScreenTest.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Runs the seat reservation home, the nearby stores map and the store search against prepared
// replies, and checks requests, pins, rows and messages. Map and search both send "GetShopList"
// and differ in its "type", "near" or "search", so the tests filter on that field or look at the
// latest request. SetUp leaves standing empty replies; a test puts a one-time reply in front
// before the action that sends. The home's tabs depend on the GPS city held by the app delegate,
// while the search finds its city id in the stored city cache, so the two are prepared separately.
nlohmann::json seatHomeStores(int count, int firstId = 1)
{
    auto rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", std::to_string(firstId + i)},
                        {"name", "店" + std::to_string(firstId + i)},
                        {"address", "路" + std::to_string(firstId + i) + "号"},
                        {"lat", "31.2" + std::to_string(i)},
                        {"lng", "121.4"}});
    return rows;
}

class SeatHomeTest : public StoreScreenTest {
protected:
    void SetUp() override
    {
        // The base has to run first: the transport used in the next lines is not created here.
        StoreScreenTest::SetUp();
        transport->reply("GetCircleList", FakeTransport::envelope(nlohmann::json::array()));
        transport->reply("GetShopSeat", FakeTransport::envelope(nlohmann::json::array()));
        transport->reply("GetShopList", FakeTransport::envelope(nlohmann::json::array()));
        // This reply wraps its empty list in an object under "reserve_list", whereas the three
        // above are bare arrays.
        transport->reply("GetReserveList", FakeTransport::envelope({{"reserve_list", nlohmann::json::array()}}));
    }

    // Sets the GPS city before the home is built and shown. An empty string stands for no known
    // location, which makes the nearby tab raise the alert.
    std::shared_ptr<ForthwithPlaceholderZpBViewController> openHome(const std::string& gpsCity)
    {
        AppDelegate::shared().setGpsCity(gpsCity);
        auto home = std::make_shared<ForthwithPlaceholderZpBViewController>();
        push(home);
        return home;
    }

    // Taps a tab and gives the page change a second to finish, so callers can check the page and
    // the tab looks at once. A failed assertion here leaves only this helper, not the calling
    // test.
    void tapTab(ForthwithPlaceholderZpBViewController& home, long tab)
    {
        ASSERT_TRUE(driver.selectItem(*home.buttonBarView(), {0, tab}));
        advance(1);
    }

    static std::shared_ptr<AreaSelectionViewController> areaPage(ForthwithPlaceholderZpBViewController& home)
    {
        // The area selection is the third page. The result is null if that page is of another
        // type.
        return std::dynamic_pointer_cast<AreaSelectionViewController>(home.pagerTabStripChildViewControllers().at(2));
    }

    // The returned pointer owns nothing and is good only as long as the button bar keeps the cell,
    // so callers use it within a single expression and fetch it again after a tap.
    static ZpButtonBarViewCell* tabCell(ForthwithPlaceholderZpBViewController& home, long tab)
    {
        return dynamic_cast<ZpButtonBarViewCell*>(home.buttonBarView()->cellForItem({0, tab}).get());
    }

    // Stores four cities and the name of the GPS city, from which the search derives its city id.
    // "上海" is listed twice, with ids "2" and "2b", to show which entry wins, and "空城" has a blank
    // id, to show that a blank counts as none. Passing nullopt stores no GPS city at all.
    static void storeCities(std::optional<std::string> gpsCityName)
    {
        auto cache = VURNCityCache::init();
        cache.cityAndDistrictList = KvrModelMapper::modelsFromJson<City>(nlohmann::json::array(
            {{{"id", "3"}, {"name", "杭州"}, {"parent_id", "0"}}, {{"id", "2"}, {"name", "上海"}, {"parent_id", "0"}},
             {{"id", "2b"}, {"name", "上海"}, {"parent_id", "0"}}, {{"id", " "}, {"name", "空城"}, {"parent_id", "0"}}}));
        cache.gpsCityName = std::move(gpsCityName);
        KvrNestCacheManager::defaultManager().archiveVURNCityCache(cache);
    }

    // Lists the page numbers of the search requests in the order sent, as strings, leaving out
    // requests of another type that share the same call name.
    std::vector<std::string> searchPagesSent() const
    {
        std::vector<std::string> pages;
        for (const auto& sent : transport->receivedFor("GetShopList"))
            if (sent.body["type"] == "search")
                pages.push_back(sent.body["pageno"].get<std::string>());
        return pages;
    }

};

// ---- The home ----

TEST_F(SeatHomeTest, TheHomeShowsThreeTabsAndLeadsToRecordsAndSearch)
{
    auto home = openHome("上海");
    EXPECT_EQ(home->title(), "即时占座");
    ASSERT_EQ(home->pagerTabStripChildViewControllers().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OftenStoreViewController>(home->pagerTabStripChildViewControllers()[0]));
    EXPECT_EQ(tabCell(*home, 1)->label()->text(), "附近门店");
    for (long tab = 0; tab < 3; ++tab) {
        // The 375 points are split into three slots of 125: the cells start at 0, 125 and 250 and
        // are 124 wide, which leaves a gap of one point after each.
        EXPECT_DOUBLE_EQ(tabCell(*home, tab)->frame().width(), 375.0 / 3 - 1);
        EXPECT_DOUBLE_EQ(tabCell(*home, tab)->frame().x(), tab * 375.0 / 3);
    }
    EXPECT_DOUBLE_EQ(home->buttonBarView()->frame().y(), home->topLayoutGuideLength());
    // With no bar under the selected tab, the font and colour of its cell are what mark the
    // selection.
    EXPECT_DOUBLE_EQ(home->buttonBarView()->selectedBarHeight(), 0);
    EXPECT_FALSE(home->containerView()->isScrollEnabled()) << "pages change only by their tabs";

    const auto& items = home->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->title(), "占座记录");
    EXPECT_EQ(items[0]->style(), ui::BarButtonItem::Style::Done);
    EXPECT_EQ(items[1]->image()->name(), "sousuo1");
    home->recordButtonAction();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<AccountedRecordViewController>(navigation->topViewController()));
    navigation->popViewController(false);
    home->searchForShop();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<SearchShopViewController>(navigation->topViewController()));
}

TEST_F(SeatHomeTest, TabTapsFollowTheLocationAndTheAreaTabTogglesItsPanelOnceShown)
{
    // A home is opened, moved to tab `shown`, given `gpsCity` and then tapped in turn; `page` is
    // the tab on which it ends.
    struct Case {
        const char* gpsCity;
        long shown;
        std::vector<long> taps;
        long page;
        std::vector<bool> panel; // after each tap
        bool alert;
    };
    // Without a location the nearby tab is refused with an alert and the page stays, while the
    // other two tabs work. In the fourth case the first tap on the area tab only shows the page,
    // the second opens its panel and the third closes it. The fifth arrives from the nearby tab
    // and shows that the panel still stays closed on the first tap.
    const Case cases[] = {
        {"", 0, {1}, 0, {false}, true},
        {"", 0, {0}, 0, {false}, false},
        {"", 0, {2}, 2, {false}, false},
        {"上海", 0, {2, 2, 2}, 2, {false, true, false}, false},
        {"上海", 1, {2}, 2, {false}, false},
        {"上海", 0, {1}, 1, {false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gpsCity) + " from " + std::to_string(c.shown));
        // The home is opened with a location in each case, so that the nearby tab can be reached
        // as a starting point. The case's own city is set only afterwards, so the result depends
        // on the city at the time of the tap.
        auto home = openHome("上海");
        if (c.shown != 0)
            tapTab(*home, c.shown);
        AppDelegate::shared().setGpsCity(c.gpsCity);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            tapTab(*home, c.taps[i]);
            EXPECT_EQ(areaPage(*home)->isShowTopView(), c.panel[i]) << "tap " << i;
        }
        EXPECT_EQ(home->currentIndex(), c.page);
        EXPECT_EQ(alerts().empty(), !c.alert);
        if (c.alert) {
            // The bar separates two parts of the alert's text; the one before it is empty here.
            EXPECT_EQ(alerts(), std::vector<std::string>{"|请开启定位服务来占座哦"});
            EXPECT_DOUBLE_EQ(tabCell(*home, 0)->label()->font().pointSize, 16) << "the tabs keep their look";
            EXPECT_DOUBLE_EQ(tabCell(*home, 1)->label()->font().pointSize, 13);
            // Closes the alert, since the next case checks afresh whether one is showing.
            driver.pressAlertButton("取消");
        }
    }
}

TEST_F(SeatHomeTest, TheLocationAlertOpensTheSettingsWhereThePlatformLinksThere)
{
    // The empty city stays in force for the whole test, so each tap on the nearby tab raises the
    // alert again.
    auto home = openHome("");
    tapTab(*home, 1);
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
    tapTab(*home, 1);
    ASSERT_TRUE(driver.pressAlertButton("设置"));
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{ui::Application::OpenSettingsURLString});
    // Going to the settings does not change the page either: the refused tab has to be tapped
    // again.
    EXPECT_EQ(home->currentIndex(), 0);

    // Leaving the settings link out of the schemes that can be opened is how the test plays a
    // platform without such a link.
    ui::Application::shared().setOpenableSchemes({"http", "https"});
    tapTab(*home, 1);
    const auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::visibleMessages().back());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->numberOfButtons(), 1) << "no settings link: Cancel alone";
}

TEST_F(SeatHomeTest, TabsRestyleContinuouslyBetweenTheirTwoLooks)
{
    struct Case {
        double p, leavingSize, enteringSize;
        std::array<double, 3> leavingRgb, enteringRgb;
    };
    // Both looks move in a straight line between size 16 with (0, 185, 239) and size 13 with (170,
    // 170, 170). At p = 0.25 the leaving tab has 16 - 3 * 0.25 = 15.25, red 170 * 0.25 = 42.5 and
    // blue 239 - 69 * 0.25 = 221.75. The entering tab takes the same path backwards, so the two
    // meet at 0.5.
    const Case cases[] = {
        {0, 16, 13, {0, 185, 239}, {170, 170, 170}},
        {0.25, 15.25, 13.75, {42.5, 181.25, 221.75}, {127.5, 173.75, 187.25}},
        {0.5, 14.5, 14.5, {85, 177.5, 204.5}, {85, 177.5, 204.5}},
        {0.75, 13.75, 15.25, {127.5, 173.75, 187.25}, {42.5, 181.25, 221.75}},
        {1, 13, 16, {170, 170, 170}, {0, 185, 239}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        const auto leaving = StorePagerTabLook::leaving(c.p);
        const auto entering = StorePagerTabLook::entering(c.p);
        EXPECT_DOUBLE_EQ(leaving.fontSize, c.leavingSize);
        EXPECT_DOUBLE_EQ(entering.fontSize, c.enteringSize);
        // Colour parts are kept from 0 to 1 while the table counts to 255; the scaling can round,
        // hence the small tolerance.
        EXPECT_NEAR(leaving.color.red * 255, c.leavingRgb[0], 1e-9);
        EXPECT_NEAR(leaving.color.green * 255, c.leavingRgb[1], 1e-9);
        EXPECT_NEAR(leaving.color.blue * 255, c.leavingRgb[2], 1e-9);
        EXPECT_NEAR(entering.color.red * 255, c.enteringRgb[0], 1e-9);
        EXPECT_NEAR(entering.color.green * 255, c.enteringRgb[1], 1e-9);
        EXPECT_NEAR(entering.color.blue * 255, c.enteringRgb[2], 1e-9);
    }

    // The numbers above come from the look functions alone; this part checks that the real tab bar
    // ends on them, at p = 1.
    auto home = openHome("上海");
    tapTab(*home, 2);
    EXPECT_DOUBLE_EQ(tabCell(*home, 2)->label()->font().pointSize, 16) << "the tab entered ends large";
    EXPECT_DOUBLE_EQ(tabCell(*home, 0)->label()->font().pointSize, 13);
    EXPECT_EQ(tabCell(*home, 2)->label()->font().weight, ui::Font::Weight::Bold);
}

// ---- The nearby stores ----

TEST_F(SeatHomeTest, TheNearbyMapAsksOnceWhenItsTabShowsAndPinsTheStores)
{
    auto rows = seatHomeStores(3);
    // This store carries its name, address and position under the "poi_" keys, which have to end
    // up in the pin just like the plain ones.
    rows.push_back({{"id", "p1"}, {"poi_name", "我的网吧"}, {"poi_address", "我的路"}, {"poi_lat", "30.5"}, {"poi_lng", "120.1"}});
    // A latitude that is no number and no longitude at all: the store is still a store, so it
    // keeps its pin.
    rows.push_back({{"id", "9"}, {"name", "无坐标店"}, {"lat", "abc"}});
    rows.push_back("not a store");
    auto home = openHome("上海");
    // Counts only the map's own requests, because other screens may use the same call name. Each
    // comparison adds one when it holds and nothing otherwise.
    const auto nearSent = [&] {
        size_t sent = 0;
        for (const auto& request : transport->receivedFor("GetShopList"))
            sent += request.body["type"] == "near";
        return sent;
    };
    EXPECT_EQ(nearSent(), 0u) << "nothing while the often-used stores show";

    // The reply is queued before the tap, since showing the tab is what sends the request.
    transport->replyOnce("GetShopList", FakeTransport::envelope(rows));
    tapTab(*home, 1);
    ASSERT_EQ(nearSent(), 1u);
    const auto body = transport->receivedFor("GetShopList").back().body;
    // Each value travels as a string, and the filters not in use are sent empty instead of being
    // left out. The first page is "0".
    for (const auto& [key, value] : {std::pair{"type", "near"}, {"pageno", "0"}, {"pagesize", "20"}, {"keyword", ""}, {"cityid", ""},
                                     {"areaid", ""}, {"circleid", ""}, {"lat", "31.2"}, {"lng", "121.5"}, {"can_reserve", "1"}})
        EXPECT_EQ(body[key], value) << key;

    auto nearby = std::dynamic_pointer_cast<NearbyStoresViewController>(home->pagerTabStripChildViewControllers()[1]);
    ASSERT_TRUE(nearby);
    // An accepted answer moves the zoom to 13.1; the next test shows it at 12 after a refusal or a
    // failure.
    EXPECT_DOUBLE_EQ(nearby->mapView()->zoomLevel(), 13.1);
    EXPECT_DOUBLE_EQ(nearby->mapView()->centerCoordinate().latitude, 31.2);
    const auto& pins = nearby->poiAnnotationList();
    // Six elements went in: three plain stores, the "poi_" store, the one without a position and a
    // bare string, which gives no pin.
    ASSERT_EQ(pins.size(), 5u) << "the element that is no store is skipped";
    EXPECT_EQ(pins[0]->title, "店1");
    EXPECT_EQ(pins[0]->subtitle, "路1号");
    // The third store has index 2, so its latitude text is "31.2" followed by "2".
    EXPECT_DOUBLE_EQ(pins[2]->coordinate.latitude, 31.22);
    EXPECT_EQ(pins[3]->title, "我的网吧");
    EXPECT_DOUBLE_EQ(pins[3]->coordinate.latitude, 30.5);
    // Both the unreadable latitude and the missing longitude become 0.
    EXPECT_DOUBLE_EQ(pins[4]->coordinate.latitude, 0);
    EXPECT_DOUBLE_EQ(pins[4]->coordinate.longitude, 0);
    const auto pinView = std::dynamic_pointer_cast<svc::map::PinAnnotationView>(nearby->mapView()->viewForAnnotation(pins[1]));
    ASSERT_TRUE(pinView);
    EXPECT_EQ(pinView->reuseIdentifier(), "myAnnotation");
    EXPECT_EQ(pinView->pinColor, svc::map::PinColor::Purple);
    EXPECT_TRUE(pinView->canShowCallout);
    EXPECT_FALSE(pinView->animatesDrop);
    EXPECT_EQ(pinView->image()->name(), "ditulandian");
    EXPECT_NE(pinView, nearby->mapView()->viewForAnnotation(pins[2])) << "a new view for each pin";

    // The pin is tapped before its callout, as a user would do it. Ids start at 1, so the pin at
    // index 1 belongs to store "2".
    ASSERT_TRUE(nearby->mapView()->userTappedAnnotation(pins[1]));
    ASSERT_TRUE(nearby->mapView()->userTappedCallout(pins[1]));
    runUntilIdle();
    auto seats = std::dynamic_pointer_cast<OccupySeatViewController>(navigation->topViewController());
    ASSERT_TRUE(seats);
    EXPECT_EQ(seats->vURNShopViewModel()->id, "2");
    // Back to the home, so that the next seat screen on top can only come from the second callout.
    navigation->popViewController(false);
    runUntilIdle();
    // Calls the delegate method directly with the view of the "poi_" store, to check that the
    // store is found through the tapped view and not through the earlier selection.
    nearby->calloutAccessoryControlTapped(*nearby->mapView(), *nearby->mapView()->viewForAnnotation(pins[3]));
    seats = std::dynamic_pointer_cast<OccupySeatViewController>(navigation->topViewController());
    ASSERT_TRUE(seats);
    EXPECT_EQ(seats->vURNShopViewModel()->id, "p1");
    navigation->popViewController(false);

    // Leaves the map and comes back to it; the page has already asked and must keep its pins
    // without a second request.
    tapTab(*home, 0);
    tapTab(*home, 1);
    EXPECT_EQ(nearSent(), 1u) << "a revisit sends nothing";
}

TEST_F(SeatHomeTest, AnEmptyOrRefusedNearbyListLeavesThePinsOut)
{
    struct Case {
        FakeTransport::Reply reply;
        double zoom;
    };
    // An accepted answer sets the closer zoom even when its list is empty or when it holds an
    // object in place of a list. Refusal and failure leave the zoom alone, and none of the four
    // shows a message.
    const Case cases[] = {
        {FakeTransport::envelope(nlohmann::json::array()), 13.1},
        {FakeTransport::envelope({{"stores", 1}}), 13.1},
        {FakeTransport::envelope("", "8020", "服务繁忙"), 12},
        {FakeTransport::failure(), 12},
    };
    for (const auto& c : cases) {
        transport->replyOnce("GetShopList", c.reply);
        // A new screen for each case, because a screen asks only the first time it shows. It works
        // without the home around it.
        auto nearby = std::make_shared<NearbyStoresViewController>();
        push(nearby);
        EXPECT_TRUE(nearby->poiAnnotationList().empty());
        EXPECT_DOUBLE_EQ(nearby->mapView()->zoomLevel(), c.zoom);
        EXPECT_TRUE(hudTexts(*nearby->view()).empty());
    }
}

// ---- The store search ----

TEST_F(SeatHomeTest, SearchSendsOnlyFromTheSearchButtonInTheGpsCity)
{
    // The cache is filled before the screen opens, as the city id is expected to be there as soon
    // as it shows.
    storeCities("上海");
    auto search = std::make_shared<SearchShopViewController>();
    push(search);
    EXPECT_EQ(search->title(), "搜索");
    EXPECT_EQ(search->cityId(), "2") << "the first entry of the name";
    EXPECT_TRUE(search->searchBar()->isEditing());
    EXPECT_EQ(search->searchBar()->placeholder(), "输入店铺名称");

    driver.type(*search->searchBar()->searchField(), "网");
    runUntilIdle();
    EXPECT_TRUE(transport->receivedFor("GetShopList").empty()) << "typing sends nothing";
    search->searchBar()->setText("");
    search->searchBarSearchButtonClicked(*search->searchBar());
    EXPECT_TRUE(transport->receivedFor("GetShopList").empty()) << "an empty text sends nothing";

    transport->replyOnce("GetShopList", FakeTransport::envelope(seatHomeStores(20)));
    // Only a truly empty text is held back: two spaces are searched for and go out untrimmed as
    // the keyword.
    search->searchBar()->setText("  ");
    search->searchBarSearchButtonClicked(*search->searchBar());
    runUntilIdle();
    // Exactly one request: neither the typing nor the press with an empty text has left one
    // behind.
    ASSERT_EQ(transport->receivedFor("GetShopList").size(), 1u);
    const auto body = transport->receivedFor("GetShopList").back().body;
    for (const auto& [key, value] : {std::pair{"type", "search"}, {"pageno", "0"}, {"pagesize", "20"}, {"keyword", "  "}, {"cityid", "2"},
                                     {"areaid", ""}, {"circleid", ""}, {"lat", "31.2"}, {"lng", "121.5"}, {"can_reserve", "1"}})
        EXPECT_EQ(body[key], value) << key;
    EXPECT_EQ(search->searchedDataSource().size(), 20u);
    EXPECT_FALSE(search->searchBar()->isEditing());

    const auto& results = search->searchController().searchResultsTableView();
    // Index 4 is the fifth store, and ids start at 1, hence "5" below.
    ASSERT_TRUE(driver.selectRow(*results, {0, 4}));
    const auto seats = std::dynamic_pointer_cast<OccupySeatViewController>(navigation->topViewController());
    ASSERT_TRUE(seats);
    EXPECT_EQ(seats->vURNShopViewModel()->id, "5");
}

TEST_F(SeatHomeTest, WithoutTheCityIdSearchesSayToTurnLocationOn)
{
    // Three ways to end up without an id: no stored GPS city, a name the list does not hold, and
    // an entry whose id is blank.
    for (const auto& gpsCityName : {std::optional<std::string>(), std::optional<std::string>("北京"), std::optional<std::string>("空城")}) {
        SCOPED_TRACE(gpsCityName.value_or("<none>"));
        storeCities(gpsCityName);
        auto search = std::make_shared<SearchShopViewController>();
        push(search);
        search->searchBar()->setText("网吧");
        search->searchBarSearchButtonClicked(*search->searchBar());
        EXPECT_EQ(hudTexts(*search->view()), std::vector<std::string>{"请开启定位服务来搜索哦"});
        // Lets the first message run out, so that the one seen after the load-more must have been
        // raised anew.
        advance(1);
        const auto& footer = search->searchController().searchResultsTableView()->refreshFooter();
        footer->beginRefreshing();
        runUntilIdle();
        EXPECT_EQ(hudTexts(*search->view()), std::vector<std::string>{"请开启定位服务来搜索哦"}) << "load-more too";
        // No request goes out, so no answer will come to stop the footer; the refused load-more
        // has to end it by itself.
        EXPECT_FALSE(footer->isRefreshing());
        advance(1);
        EXPECT_TRUE(transport->receivedFor("GetShopList").empty());
    }
}

TEST_F(SeatHomeTest, SearchPagesCountOnAndAnEmptyPageIsAskedAgain)
{
    storeCities("上海");
    auto search = std::make_shared<SearchShopViewController>();
    push(search);
    const auto& results = *search->searchController().searchResultsTableView();
    // Loads one more page with the given reply and checks that the footer stops afterwards, which
    // has to hold for stores, an empty page, a refusal and a failure alike.
    const auto more = [&](FakeTransport::Reply reply) {
        transport->replyOnce("GetShopList", std::move(reply));
        results.refreshFooter()->beginRefreshing();
        runUntilIdle();
        EXPECT_FALSE(results.refreshFooter()->isRefreshing());
    };
    transport->replyOnce("GetShopList", FakeTransport::envelope(seatHomeStores(20)));
    search->searchBar()->setText("网吧");
    search->searchBarSearchButtonClicked(*search->searchBar());
    runUntilIdle();
    more(FakeTransport::envelope(seatHomeStores(20, 21)));
    more(FakeTransport::envelope(nlohmann::json::array()));
    more(FakeTransport::envelope("", "8020", "服务繁忙"));
    EXPECT_EQ(hudTexts(*search->view()), std::vector<std::string>{"服务繁忙"});
    more(FakeTransport::failure());
    more(FakeTransport::envelope(seatHomeStores(2, 41)));
    // The page number moves on only after an answer with stores. Pages 0 and 1 bring 20 each; page
    // 2 is then asked four times, for the empty, the refused and the failed answer and at last for
    // the two stores, making 20 + 20 + 2 = 42.
    EXPECT_EQ(searchPagesSent(), (std::vector<std::string>{"0", "1", "2", "2", "2", "2"}));
    EXPECT_EQ(search->searchedDataSource().size(), 42u);
    EXPECT_EQ(search->searchedDataSource().back()->id, "42");
    EXPECT_EQ(transport->receivedFor("GetShopList").back().body["lat"], "31.2") << "every page writes the position alike";
}

TEST_F(SeatHomeTest, ANewSearchDropsTheOldAnswerAndAFailedFirstPageIsAskedAgain)
{
    storeCities("上海");
    auto search = std::make_shared<SearchShopViewController>();
    push(search);
    // Does not wait for the answer, so that a second search can start while the first is still
    // under way.
    const auto searchFor = [&](const std::string& text, FakeTransport::Reply reply) {
        transport->replyOnce("GetShopList", std::move(reply));
        search->searchBar()->setText(text);
        search->searchBarSearchButtonClicked(*search->searchBar());
    };
    searchFor("旧", FakeTransport::envelope(seatHomeStores(5, 100)).after(2));
    searchFor("新", FakeTransport::envelope(seatHomeStores(3)));
    // Waits past the two seconds of the delayed answer, so that it has surely come in. Had it been
    // taken, the stores from id 100 on would show.
    advance(3);
    ASSERT_EQ(search->searchedDataSource().size(), 3u) << "the older search's answer is dropped";
    EXPECT_EQ(search->searchedDataSource()[0]->id, "1");

    searchFor("再", FakeTransport::failure());
    runUntilIdle();
    EXPECT_EQ(search->searchedDataSource().size(), 3u) << "a failed first page keeps the results";
    // The failed search is still the current one, so the load-more sends its keyword with page 0.
    // The answer then replaces the three old results instead of joining them, which gives 2 and
    // not 5.
    transport->replyOnce("GetShopList", FakeTransport::envelope(seatHomeStores(2, 50)));
    search->searchController().searchResultsTableView()->refreshFooter()->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(searchPagesSent().back(), "0") << "the load-more repeats the first page";
    ASSERT_EQ(search->searchedDataSource().size(), 2u);
    EXPECT_EQ(search->searchedDataSource()[0]->id, "50");
    EXPECT_EQ(transport->receivedFor("GetShopList").back().body["keyword"], "再");
}

TEST_F(SeatHomeTest, AnEmptySearchSaysSoThenDimsOnceEditingBegins)
{
    storeCities("上海");
    auto search = std::make_shared<SearchShopViewController>();
    push(search);
    const auto& results = *search->searchController().searchResultsTableView();
    // Reads the label anew at each call, because its text changes with the state of the search.
    const auto emptyLabel = [&] { return search->searchController().noResultsLabel()->text(); };
    transport->replyOnce("GetShopList", FakeTransport::envelope(nlohmann::json::array()));
    search->searchBar()->setText("无此店");
    search->searchBarSearchButtonClicked(*search->searchBar());
    runUntilIdle();
    EXPECT_EQ(hudTexts(*search->view()), std::vector<std::string>{"没有查询到相关门店"});
    EXPECT_TRUE(search->noSearchResult());
    EXPECT_EQ(emptyLabel(), "无结果");
    EXPECT_EQ(results.backgroundColor(), ui::Color::white(0.973));

    // Starting to type clears the no-result state. The results are reloaded before the checks, so
    // that the label and the background are read in the new state.
    search->searchBarTextDidBeginEditing(*search->searchBar());
    search->searchController().reloadResults();
    EXPECT_FALSE(search->noSearchResult());
    EXPECT_EQ(emptyLabel(), "");
    // Black at 30 percent: the table dims what lies behind it while the next search is being
    // typed.
    EXPECT_EQ(results.backgroundColor(), ui::Color::white(0, 0.3));

    transport->replyOnce("GetShopList", FakeTransport::envelope(seatHomeStores(1)));
    // The text from before is still in the bar, so this press sends again; an answer with a store
    // brings the light background back.
    search->searchBarSearchButtonClicked(*search->searchBar());
    runUntilIdle();
    EXPECT_EQ(results.backgroundColor(), ui::Color::white(0.973));
    EXPECT_EQ(results.contentInset().top, 64);
    EXPECT_EQ(results.contentInset().bottom, 44);
}

} // namespace
} // namespace kvr::test

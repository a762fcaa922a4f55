// The map ordering screen: grouping and reloading gods, the order state, publishing, the waiting
// panel's hand-over, the chosen god and cancelling from the screen.
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrUserKeys.h"
#include "ViewControllers/MapGodListViewController/MapGodListViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/ContactGodView/ContactGodView.h"
#include "Views/GodAnnotationView/GodAnnotationView.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/UserDefaults.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

constexpr svc::map::Coordinate kMapHome{31.23, 121.47};

// Latitude goes out as text with six decimals, since std::to_string writes 31.23 as 31.230000. The
// geohash is given by hand and not derived from the position, so a test can choose its groups
// freely.
nlohmann::json mapGod(const std::string& name, const std::string& geohash, double lat = 31.23, const char* gender = "1")
{
    return {{"nickname", name}, {"token", "t-" + name}, {"avatar", "http://img/" + name}, {"gender", gender},
            {"geohash", geohash}, {"lat", std::to_string(lat)}, {"lng", "121.47"}};
}

nlohmann::json mapGodList(std::vector<nlohmann::json> gods) { return {{"code", "8000"}, {"result", gods}}; }

std::shared_ptr<SubCityCategory> mapCategory(const char* id, const char* name, const char* online)
{
    auto category = std::make_shared<SubCityCategory>();
    category->cat_id = id;
    category->cat_name = name;
    category->is_online = online;
    category->poi_keyword = "KTV";
    category->poi_type_code = "080302";
    return category;
}

// Logs a user in, puts the device and both cities in 上海, fills the city and category caches and
// scripts an accepting reply for the requests of an order. Order id 881 is shared by the replies,
// the resume path and the expected stored value, so these must be changed together.
class IWantMapViewControllerTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // The screens these open load their own content; it does not matter here.
        transport->replyToUnscripted(FakeTransport::failure());
        auto& application = AppDelegate::shared();
        application.setDisplayCity("上海");
        application.setGpsCity("上海");
        application.setLocationCoordinate2D(kMapHome);
        auto& manager = KvrNestCacheManager::defaultManager();
        GodCityCache cities;
        auto shanghai = std::make_shared<City>();
        shanghai->name = "上海";
        shanghai->default_lat = "31.2";
        shanghai->default_lng = "121.4";
        cities.updateCityList({shanghai});
        manager.archiveGodCityCache(cities);
        CityCategoryCache categories;
        auto games = std::make_shared<CityCategory>();
        // The order counts: categorySelected(0) picks the online 101 and categorySelected(1) the
        // offline 102. The list is filed under 上海, the displayed city set above.
        games->sub_cat_list = {mapCategory("101", "王者荣耀", "1"), mapCategory("102", "K歌", "0")};
        categories.updateCityCategoryList({games}, "上海");
        manager.archiveCityCategoryCache(categories);
        transport->reply("GetMapGodList", FakeTransport::json(mapGodList({mapGod("甲", "wtw3sq8")})));
        transport->reply("CustomerRequestGod", FakeTransport::json({{"code", "8000"}, {"result", {{"play_order_id", "881"}}}}));
        transport->reply("CustomerGetResponseList", FakeTransport::json({{"code", "8000"}, {"result", {{"request_id", "881"}, {"response_list", nlohmann::json::array()}}}}));
        transport->reply("CancelRidIro", FakeTransport::json({{"code", "8000"}, {"msg", ""}}));
        transport->reply("GetPlayOrderDetail",
                         FakeTransport::json({{"code", "8000"},
                                              {"result", {{"id", "881"}, {"begin_time", "2017-07-18 10:00:00"}, {"end_time", "2017-07-18 12:00:00"},
                                                          {"god_model", {{"nickname", "小鹿"}, {"user_token", "t-鹿"}, {"avatar", "http://img/鹿"},
                                                                         {"lat", "31.25"}, {"lng", "121.48"}, {"contact", "13800001111"}}}}}}));
    }


    // Enters by tapping the centre button, after the defaults are in place; with resume, a stored
    // order id makes the screen start with the waiting panel instead of browsing. It can be called
    // again in one test once the presented controller is dismissed.
    void open(bool resume = false)
    {
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        defaults.setBool(true, MainTabBarController::kUseMapOrderKey);
        if (resume)
            defaults.setString("881", KvrUserKeys::playOrderId(kUserToken));
        showTabBar();
        AppDelegate::shared().setWindow(window);
        ui::Driver().tap(*tabBar->centerButton());
        runUntilIdle();
        // This pointer holds no ownership, so it must not be used after the dismissal, while
        // screen shares ownership of its controller.
        navigation = dynamic_cast<ui::NavigationController*>(tabBar->presentedViewController());
        ASSERT_TRUE(navigation);
        screen = std::dynamic_pointer_cast<IWantMapViewController>(navigation->viewControllers().front());
        ASSERT_TRUE(screen);
    }

    std::vector<std::shared_ptr<GodPointAnnotation>> gods() const
    {
        std::vector<std::shared_ptr<GodPointAnnotation>> found;
        for (const auto& annotation : screen->mapView()->annotations())
            if (auto god = std::dynamic_pointer_cast<GodPointAnnotation>(annotation))
                found.push_back(god);
        return found;
    }

    std::size_t sent(const char* method) const { return transport->receivedFor(method).size(); }
    // Needs at least one request of that method, since back() on an empty container is undefined.
    // Both helpers look at the whole test, so counts go on growing when the screen is opened
    // again.
    nlohmann::json lastBody(const char* method) const { return transport->receivedFor(method).back().body; }

    /// Picks the order's begin time (and duration) as the time picker would.
    void chooseTime(const char* duration = "2") { screen->timeChosen(SelectTimeDataModel("2017-07-18 10:00:00", duration, "小时")); }

    std::string storedId() const
    {
        return ns::UserDefaults::standardUserDefaults().stringForKey(KvrUserKeys::playOrderId(kUserToken)).value_or("<none>");
    }

    ui::NavigationController* navigation = nullptr;
    std::shared_ptr<IWantMapViewController> screen;
};

TEST_F(IWantMapViewControllerTest, ZoomLevelsPickTheGeohashPrefixLengthWithStrictBounds)
{
    // A zoom exactly on a bound belongs to the higher side: 10.49 gives 3 characters and 10.5
    // gives 5. From 14 to 15.99 the length grows from 7 to 8, and the table does not fix where.
    const std::pair<float, std::size_t> cases[] = {{10.49f, 3}, {10.5f, 5}, {12.49f, 5}, {12.5f, 6}, {13.99f, 6},
                                                   {14, 7},     {15.99f, 8}, {16, 10},    {19, 10}};
    for (const auto& [zoom, length] : cases)
        EXPECT_EQ(IWantMapViewController::geohashPrefixLength(zoom), length) << zoom;
}

TEST_F(IWantMapViewControllerTest, GodsSharingAPrefixBecomeOneMarkerAtTheLaterGodWithItsCount)
{
    // 甲 and 乙 agree up to "wtw3s" and differ in the sixth character, so prefixes of 3 or 5 join
    // them and 6 would split them. 丙 differs at the third character, and "wt" is shorter than
    // either length.
    transport->reply("GetMapGodList", FakeTransport::json(mapGodList({mapGod("甲", "wtw3sq8", 31.23, "0"), mapGod("乙", "wtw3sr2", 31.24, "0"),
                                                                     mapGod("丙", "wtx1111"), mapGod("丁", ""), mapGod("戊", "wt")})));
    open();
    screen->categorySelected(0);
    runUntilIdle();
    // The label counts gods, not markers: 2 + 1 + 1 stand on the map and 丁, without a geohash, is
    // still counted, which makes 5.
    EXPECT_EQ(screen->godCountLabel()->text(), "5");
    const auto markers = gods();
    ASSERT_EQ(markers.size(), 3U) << "甲 and 乙 share \"wtw\"; 丁 has no geohash; a short one groups under itself";
    EXPECT_EQ(markers[0]->title, "乙");
    EXPECT_EQ(markers[0]->imageUrl, "http://img/乙?imageView2/0/w/160/h/160");
    // The position passes through float, so the expected value is narrowed first; comparing with
    // the double 31.24 would fail.
    EXPECT_DOUBLE_EQ(markers[0]->coordinate.latitude, static_cast<double>(31.24f));
    const auto view = std::dynamic_pointer_cast<GodAnnotationView>(screen->mapView()->viewForAnnotation(markers[0]));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->countButton()->isHidden());
    EXPECT_EQ(view->countButton()->currentTitle(), "2");

    // Two gods open their list, one god its page; the zoom stays on the way back.
    screen->mapView()->userTappedAnnotation(markers[0]);
    runUntilIdle();
    const auto list = std::dynamic_pointer_cast<MapGodListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->dataSource.size(), 2U);
    EXPECT_TRUE(screen->mapView()->selectedAnnotations().empty());
    navigation->popViewController(false);
    runUntilIdle();
    screen->mapView()->userTappedAnnotation(markers[1]);
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController()));
}

TEST_F(IWantMapViewControllerTest, TheCountStopsAt999)
{
    open();
    for (const auto& [count, shown] : std::vector<std::pair<int, const char*>>{{998, "998"}, {999, "999"}, {1200, "999"}}) {
        // The copies share one geohash, so the label is counting gods rather than places: 999 is
        // shown as it is and 1200 is cut to 999.
        std::vector<nlohmann::json> many(static_cast<std::size_t>(count), mapGod("甲", "wtw3sq8"));
        transport->reply("GetMapGodList", FakeTransport::json(mapGodList(many)));
        screen->categorySelected(0);
        runUntilIdle();
        EXPECT_EQ(screen->godCountLabel()->text(), shown) << count;
    }
}

TEST_F(IWantMapViewControllerTest, MapMovesReloadOnAZoomStepTheFirstMoveOrTenKilometres)
{
    struct Case {
        float stored;
        double zoom;
        bool first;
        double metres;
        bool reload;
    };
    // The cases fit a comparison of whole zoom levels. 10.8 to 11.2 goes from 10 to 11 and
    // reloads; 12.6 to 12.4 stays in 12 and does not, even though it crosses the 12.5 bound of the
    // prefix length. The distance limit is inclusive: 9999 metres keep the gods, 10000 reload
    // them. A first move reloads with no change at all.
    const Case cases[] = {{10.8f, 11.2, false, 0, true},   {12.6f, 12.4, false, 0, false}, {12.6f, 12.4, false, 9999, false},
                          {12.6f, 12.4, false, 10000, true}, {12.6f, 12.6, true, 0, true},   {12.9f, 13.0, false, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IWantMapViewController::movesReloadGods(c.stored, c.zoom, c.first, c.metres), c.reload)
            << c.stored << " " << c.zoom << " " << c.first << " " << c.metres;
}

TEST_F(IWantMapViewControllerTest, MovesSearchAtTheNewCentreAndResumeModeNeverReloads)
{
    open();
    // Centring at opening is the first move: it loads around the device.
    ASSERT_EQ(sent("GetMapGodList"), 1U);
    EXPECT_EQ(lastBody("GetMapGodList")["lat"], "31.23");
    EXPECT_EQ(lastBody("GetMapGodList")["city_name"], "上海");
    EXPECT_FLOAT_EQ(screen->zoomLevel(), 10.8f);
    // Under 10 km keeps the gods; beyond, the map's centre is searched.
    screen->mapView()->userMovedTo({31.3, 121.47});
    runUntilIdle();
    EXPECT_EQ(sent("GetMapGodList"), 1U);
    screen->mapView()->userMovedTo({31.4, 121.47});
    runUntilIdle();
    ASSERT_EQ(sent("GetMapGodList"), 2U);
    EXPECT_EQ(lastBody("GetMapGodList")["lat"], "31.4");
    // A zoom step reloads and takes the new zoom.
    screen->mapView()->setZoomLevel(12.2, false);
    runUntilIdle();
    EXPECT_EQ(sent("GetMapGodList"), 3U);
    EXPECT_FLOAT_EQ(screen->zoomLevel(), 12.2f);
    // The reset button keeps the point centring chose for its reload.
    screen->comeBackBtnClick();
    runUntilIdle();
    EXPECT_EQ(sent("GetMapGodList"), 4U);
    EXPECT_EQ(lastBody("GetMapGodList")["lat"], "31.23");
    tabBar->dismissViewController(false);
    runUntilIdle();

    open(true);
    // The count is taken after reopening, so whatever the opening itself sent does not matter.
    // Both the move of well over 100 km and the zoom step would reload while browsing.
    const auto resumed = sent("GetMapGodList");
    screen->mapView()->userMovedTo({32.5, 121.47});
    screen->mapView()->setZoomLevel(14.5, false);
    runUntilIdle();
    EXPECT_EQ(sent("GetMapGodList"), resumed);
}

TEST_F(IWantMapViewControllerTest, AReplyToAReplacedLoadIsDropped)
{
    open();
    // The first load's reply comes at 2 and the second's at 1, so the replaced one arrives last
    // and would win if arrival decided. Each reply is scripted right before its own request. The
    // different geohashes would turn a wrongly kept old god into a second marker.
    transport->replyOnce("GetMapGodList", FakeTransport::json(mapGodList({mapGod("旧", "aaa1")})).after(2));
    screen->categorySelected(0);
    transport->replyOnce("GetMapGodList", FakeTransport::json(mapGodList({mapGod("新", "bbb1")})).after(1));
    screen->categorySelected(1);
    advance(3);
    runUntilIdle();
    ASSERT_EQ(gods().size(), 1U);
    EXPECT_EQ(gods()[0]->title, "新");
}

TEST_F(IWantMapViewControllerTest, TheFilterSendsItsGenderAndItsRowFiltersTheNextOpening)
{
    open();
    EXPECT_FALSE(lastBody("GetMapGodList").contains("gender")) << "nothing stored: everybody";
    EXPECT_EQ(screen->selectedCategoryIndex(), 2) << "and \"全部显示\" is the marked row";
    screen->filterChosen(1);
    runUntilIdle();
    EXPECT_EQ(lastBody("GetMapGodList")["gender"], "0");
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().integerForKey(std::string("kKVR_MAPGOD_FILTER_INDEX_") + kUserToken), 1);
    tabBar->dismissViewController(false);
    runUntilIdle();

    open();
    EXPECT_EQ(lastBody("GetMapGodList")["gender"], "0") << "the stored row filters from the start";
    EXPECT_EQ(screen->selectedCategoryIndex(), 1);
    EXPECT_EQ(*screen->navigationItem().rightBarButtonItem()->image()->name(), "explor_shaixuan");
    // Choosing row 2 by hand sends an empty gender, whereas the same row marked by default, with
    // nothing stored, leaves the field out altogether.
    screen->filterChosen(2);
    runUntilIdle();
    EXPECT_EQ(lastBody("GetMapGodList")["gender"], "");
}

TEST_F(IWantMapViewControllerTest, PublishingChecksThePlaceThenTheTimeAndSendsTheOrder)
{
    open();
    screen->categorySelected(1); // offline: a place is needed
    // Neither place nor time is chosen here, and the single alert is about the place, which shows
    // that the place is checked first.
    screen->navToSelectTime();
    screen->submitBtnClick();
    runUntilIdle();
    EXPECT_THAT(alerts(), ElementsAre("|请选择地点"));
    auto place = std::make_shared<KVRMapPOIViewModel>();
    place->vurnShopNameText = "星海KTV";
    place->vurnShopAddressText = "中山路1号";
    place->lat = "31.21";
    place->lng = "121.41";
    screen->placeChosen(place);
    EXPECT_EQ(screen->addressLabel()->text(), "星海KTV");
    EXPECT_EQ(sent("CustomerRequestGod"), 0U);
    chooseTime();
    // The end is the begin plus the duration: 10:00 and 2 hours give 12:00. The request carries
    // the begin and the hours, not this end.
    EXPECT_EQ(screen->timeLabel()->text(), "07月18日 10:00 ~ 12:00");
    screen->submitBtnClick();
    runUntilIdle();
    const auto body = lastBody("CustomerRequestGod");
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"play_category", "102"}, {"game_name", ""}, {"god_gender", "2"}, {"god_price", ""}, {"play_city", "上海"},
             {"play_poi_name", "星海KTV"}, {"play_poi_address", "中山路1号"}, {"play_poi_lat", "31.21"}, {"play_poi_lng", "121.41"},
             {"begin_time", "2017-07-18 10:00:00"}, {"hours", "2"}, {"memo", ""}, {"level", ""}})
        EXPECT_EQ(body[key], value) << key;
    EXPECT_EQ(storedId(), "881");
    EXPECT_EQ(screen->state(), IWantMapViewController::State::Waiting);
    EXPECT_EQ(screen->title(), "正在下单");
}

TEST_F(IWantMapViewControllerTest, AnOnlineCategorySendsEmptyPlaceFieldsAndBackToBrowsingClearsTheChoices)
{
    open();
    screen->navToSelectTime();
    // No category was picked, so the first one, the online 101, applies. The label's 我的位置 is
    // display text and does not reach the request, where the place fields stay empty.
    EXPECT_FALSE(screen->addressButton()->isEnabled());
    EXPECT_EQ(screen->addressLabel()->text(), "我的位置");
    chooseTime("");
    EXPECT_EQ(screen->timeLabel()->text(), "2017-07-18 10:00:00") << "no duration: the begin alone";
    // Leaving the order forgets the time: publishing asks for it again.
    screen->SwitchToSelectCategory();
    screen->navToSelectTime();
    screen->submitBtnClick();
    runUntilIdle();
    EXPECT_THAT(alerts(), ElementsAre("|请选择时间"));
    chooseTime();
    screen->submitBtnClick();
    runUntilIdle();
    const auto body = lastBody("CustomerRequestGod");
    for (const char* key : {"play_poi_name", "play_poi_address", "play_poi_lat", "play_poi_lng"})
        EXPECT_EQ(body[key], "") << key;
}

TEST_F(IWantMapViewControllerTest, PublishRepliesStoreTheIdTheyCarryOrShowTheMessage)
{
    struct Case {
        nlohmann::json reply;
        std::string stored;
        bool waiting;
    };
    // With 8000 the id is read from the result, here from its msg; with 8071 it is the outer msg,
    // and the screen waits on that order. For 8072 the outer msg is text for the user and must not
    // be stored as an id.
    const Case cases[] = {
        {{{"code", "8000"}, {"result", {{"msg", "990"}}}}, "990", true},               // the id only as "msg"
        {{{"code", "8071"}, {"msg", "770"}}, "770", true},                            // the waiting request, resumed
        {{{"code", "8072"}, {"msg", "请求已失效"}}, "<none>", false},
        {{{"code", "8000"}, {"result", nlohmann::json::object()}}, "<none>", false},  // no id at all
    };
    for (const auto& c : cases) {
        // An id left by the case before would make open() resume that order, and would hide that a
        // reply stored nothing.
        ns::UserDefaults::standardUserDefaults().removeObjectForKey(KvrUserKeys::playOrderId(kUserToken));
        transport->reply("CustomerRequestGod", FakeTransport::json(c.reply));
        open();
        screen->navToSelectTime();
        chooseTime();
        screen->submitBtnClick();
        runUntilIdle();
        EXPECT_EQ(storedId(), c.stored) << c.reply;
        EXPECT_EQ(screen->state() == IWantMapViewController::State::Waiting, c.waiting) << c.reply;
        EXPECT_EQ(sent("CancelRidIro"), 0U) << "nothing is cancelled without an id";
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(IWantMapViewControllerTest, APaidGodStandsAloneOnTheMapWithItsCardAndAPanKeepsIt)
{
    open(true);
    ASSERT_TRUE(screen->selectGodView());
    EXPECT_EQ(screen->selectGodView()->playOrderId, "881");
    EXPECT_EQ(screen->selectGodView()->frame(), (ui::Rect{{0, 64}, {375, 667}}));
    // The panel's block is called directly in place of a real payment, with isFree set first so
    // that the hand-over finds a paid order. Running until idle lets the order detail arrive,
    // which supplies 小鹿 for the marker.
    screen->selectGodView()->isFree = false;
    screen->selectGodView()->paySuccessBlock("881", false);
    runUntilIdle();
    EXPECT_EQ(screen->state(), IWantMapViewController::State::Served);
    ASSERT_EQ(gods().size(), 1U);
    EXPECT_EQ(gods()[0]->imageUrl, "http://img/鹿") << "the whole avatar";
    EXPECT_EQ(gods()[0]->token, "t-鹿");
    const auto& card = screen->contactGodView();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frame(), (ui::Rect{{0, 667 - 215}, {375, 215}}));
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItem()) << "the more item stays for a paid order";
    // This is far beyond the 10 km that reload gods while browsing; a reload would bring back 甲,
    // the one god in the scripted list.
    screen->mapView()->userMovedTo({32.5, 122.5});
    runUntilIdle();
    ASSERT_EQ(gods().size(), 1U);
    EXPECT_EQ(gods()[0]->title, "小鹿");
}

TEST_F(IWantMapViewControllerTest, TheScreenCancelClosesAfterItsReplyAndAFailureStays)
{
    struct Case {
        FakeTransport::Reply reply;
        const char* hud;
        const char* stored;
        bool closes;
    };
    // An accepted cancel empties the stored id, a refused one keeps it, and both close the screen
    // after showing a message. A failure keeps the id and the screen, and its null hud skips the
    // message check.
    const Case cases[] = {{FakeTransport::json({{"code", "8000"}, {"msg", ""}}), "你的订单已取消。", "", true},
                          {FakeTransport::json({{"code", "8001"}, {"msg", "不可取消"}}), "不可取消", "881", true},
                          {FakeTransport::failure(), nullptr, "881", false}};
    for (const auto& c : cases) {
        transport->reply("CancelRidIro", c.reply);
        open(true);
        screen->cancelRidIroRequest();
        runUntilIdle();
        if (c.hud)
            EXPECT_THAT(hudTexts(*screen->view()), ElementsAre(c.hud));
        EXPECT_EQ(storedId(), c.stored);
        // Still presented at 1.4 and gone at 1.6, so the closing delay has to lie between the two;
        // changing it means moving both steps.
        advance(1.4);
        EXPECT_TRUE(tabBar->presentedViewController());
        advance(0.2);
        runUntilIdle();
        EXPECT_EQ(tabBar->presentedViewController() == nullptr, c.closes) << (c.hud ? c.hud : "failure");
        // After a failure the screen is still presented and has to go before the next open(true),
        // which also stores 881 again after an accepted cancel emptied it.
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

} // namespace
} // namespace kvr::test

/*
 * Tests the place picker against a scripted store route and a map server that holds each search
 * until the test answers it. The fixture sets the cities, the position and the favourites, and
 * open() then builds the picker, pushes it and lets the first search go out. Store replies arrive
 * while the loop runs, but found places appear only after answerSearch() and another
 * runUntilIdle(). Favourites and stores fill the first rows of the table and found places follow
 * in the same section. The favourites list is shared with the picker, so starring a place changes
 * the fixture's list too.
 */
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "Views/CommonChoosePOITableViewCell/CommonChoosePOITableViewCell.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "services/map/SearchClient.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace map = svc::map;
using Place = OrderChoosePOIViewController::Place;

/// Degrees of latitude that the projection measures as about `metres` near 31° N.
double north(double metres) { return metres / 111200.0; }

// The fixture's GPS position, from which store() and found() measure their distances. They shift
// the latitude only, so the metres given are the distance from here.
constexpr map::Coordinate kHome{31.2, 121.4};

Place favoritePlace(const char* name, const char* id, const char* catId = "3")
{
    auto place = std::make_shared<KVRMapPOIViewModel>();
    place->vurnShopNameText = name;
    place->vurnShopAddressText = std::string(name) + "路1号";
    place->id = id;
    place->cat_id = catId;
    place->lat = "31.21";
    place->lng = "121.4";
    return place;
}

// The latitude goes out as text: 900 metres north gives "31.208094". A `lat` argument replaces it
// and `metresNorth` is then unused, which is how a store with an unreadable coordinate is made.
nlohmann::json store(const char* id, const char* name, double metresNorth, const char* lat = nullptr)
{
    return {{"id", id}, {"name", name}, {"address", std::string(name) + "大道"}, {"image", "/s.jpg"}, {"tel", "1"},
            {"lat", lat ? std::string(lat) : std::to_string(kHome.latitude + north(metresNorth))},
            {"lng", std::to_string(kHome.longitude)}};
}

// The address is filled in because the picker does not let a row without one be chosen.
map::Place found(const std::string& name, double metresNorth)
{
    return {name, name + "街", {kHome.latitude + north(metresNorth), kHome.longitude}, "", 0};
}

// Writes each place as its name followed by its marks: " R" for a recommended store, " *" for a
// star and " #" with the id if it has one. "星海网咖 R * #f1" is thus a starred favourite that is also
// a recommended store.
std::vector<std::string> names(const std::vector<Place>& places)
{
    std::vector<std::string> result;
    for (const auto& place : places)
        result.push_back(place->vurnShopNameText.value_or("") + (place->isRecommendedShop ? " R" : "") +
                         (place->isSelected ? " *" : "") + (place->id ? " #" + *place->id : ""));
    return result;
}

// Chosen places are collected in `chosen`, so a test can tell a tap that was ignored from one that
// was taken.
class OrderChoosePOIViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken("t-1");
        MySelfSingleton::sharedInstance().setUser_token("t-1");
        auto& application = AppDelegate::shared();
        // The city shown and the GPS city agree, which makes the picker start at the GPS position
        // unless a test changes one of them.
        application.setDisplayCity("上海");
        application.setGpsCity("上海");
        application.setLocationCoordinate2D(kHome);
        // The second favourite is of category 9, not the picker's 3. It is listed outside search
        // mode, but without a star.
        favorites = std::make_shared<FavoritePlaces>(FavoritePlaces{favoritePlace("星海网咖", "f1"), favoritePlace("别类", "f2", "9")});
        // The empty braces make a JSON null, not an empty array, so by default the reply carries
        // no store list at all.
        stores({});
    }
    void TearDown() override
    {
        // The map server's state is static and outlives a test. Searches left unanswered here
        // would be counted by the next one.
        map::MapServer::reset();
        AppTest::TearDown();
    }

    void stores(const nlohmann::json& list)
    {
        transport->reply("GetCityCatStoreList",
                         FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", {{"recommand_store_list", list}}}}));
    }

    // `before` runs between construction and the push, because the picker works out its city and
    // centre when it is opened and the invite fields must be set by then. On return the first map
    // search is still unanswered.
    std::shared_ptr<OrderChoosePOIViewController> open(bool invite = false, std::function<void(OrderChoosePOIViewController&)> before = {})
    {
        picker = std::make_shared<OrderChoosePOIViewController>(
            "地点", "网吧", "3", "080304", "上海", [this](const Place& place) { chosen.push_back(place); }, favorites);
        picker->isFromInviteTA = invite;
        if (before)
            before(*picker);
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(picker, false);
        runUntilIdle();
        return picker;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FavoritePlaces> favorites;
    std::shared_ptr<OrderChoosePOIViewController> picker;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::vector<Place> chosen;
};

TEST_F(OrderChoosePOIViewControllerTest, OpensWithTheCategoryFavoritesAndSearchesOnceAtTheFirstRegionReport)
{
    open();
    EXPECT_EQ(picker->mapView()->zoomLevel(), 14.1);
    EXPECT_EQ(transport->receivedFor("GetCityCatStoreList").size(), 1u);
    // Opening and the map's first region report together must lead to one search, not two.
    const auto searches = map::MapServer::pendingSearches();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].keywords, "网吧");
    EXPECT_EQ(searches[0].types, "080304");
    EXPECT_EQ(searches[0].radius, 50000);
    EXPECT_EQ(searches[0].offset, 50);
    EXPECT_EQ(searches[0].page, 1);
    EXPECT_EQ(picker->cancelButton()->isHidden(), true);
    EXPECT_THAT(picker->mapView()->annotations(), testing::SizeIs(2)) << "a pin per favourite";

    // The distance is taken from the centre of the last search, not from the last map position.
    // 4.5 m is under the limit of 5 m; 6.2 m is over it, although the map has moved only 1.7 m
    // since the step before.
    picker->mapView()->userMovedTo({kHome.latitude + north(4.5), kHome.longitude});
    runUntilIdle();
    EXPECT_EQ(map::MapServer::pendingSearches().size(), 1u) << "5 m or less searches nothing";
    picker->mapView()->userMovedTo({kHome.latitude + north(6.2), kHome.longitude});
    runUntilIdle();
    EXPECT_EQ(map::MapServer::pendingSearches().size(), 2u);
    EXPECT_NEAR(picker->searchCoordinate2D().latitude, kHome.latitude + north(6.2), 1e-9);
}

TEST_F(OrderChoosePOIViewControllerTest, MergesPlacesAndStoresWithTheFavoritesByName)
{
    // The stores cover three cases: an ordinary one, one with a favourite's name, and one whose
    // latitude cannot be read. The last is still listed.
    stores({store("71", "旗舰店", 900), store("72", "星海网咖", 300), store("73", "坏坐标", 100, "abc")});
    open();
    // Distances are compared as rounded to 0.1 km, so 420 m and 400 m are both 0.4 and stay in the
    // order received. 2500 m moves from first to last.
    std::vector<map::Place> places{found("远处", 2500), found("星海网咖", 10), found("近处二", 420), found("近处", 400)};
    ASSERT_TRUE(map::MapServer::answerSearch(places));
    runUntilIdle();
    // Outside search mode: the favourite heads the list with the store's badge; the store and the
    // place of its name are dropped; ties keep their order.
    EXPECT_THAT(names(picker->recommendedDataSource()), ElementsAre("星海网咖 R * #f1", "别类 #f2", "旗舰店 R #71", "坏坐标 R #73"));
    EXPECT_THAT(names(picker->dataSource()), ElementsAre("近处二", "近处", "远处")) << "0.4km both: their order stays";
    // Four recommended rows and three found ones share section 0.
    EXPECT_EQ(picker->numberOfRows(*picker->tableView(), 0), 7);

    // The map search uses the trimmed text, while the store route is sent the text as typed,
    // spaces included.
    picker->searchBar()->setText("  网咖 ");
    picker->searchBarSearchButtonClicked(*picker->searchBar());
    ASSERT_TRUE(map::MapServer::answerSearch(places));
    runUntilIdle();
    EXPECT_TRUE(picker->isSearchMode());
    EXPECT_EQ(picker->searchText(), "网咖");
    EXPECT_EQ(transport->receivedFor("GetCityCatStoreList").back().body["search_word"], "  网咖 ");
    // In search mode both keep their rows and take the favourite's id and star.
    EXPECT_THAT(names(picker->recommendedDataSource()), ElementsAre("星海网咖 R * #f1", "旗舰店 R #71", "坏坐标 R #73"));
    // At 10 m the favourite's namesake comes first. Outside search mode this place was dropped,
    // because the favourite already stood for it.
    EXPECT_THAT(names(picker->dataSource()), ElementsAre("星海网咖 * #f1", "近处二", "近处", "远处"));
    EXPECT_EQ(picker->searchBarAndMapContainerView()->bounds().height(), 44);
    EXPECT_FALSE(picker->cancelButton()->isHidden());

    // Leaving search mode brings back the keyword the picker was opened with and the container's
    // full height, 324 instead of 44.
    picker->cancelButtonAction();
    EXPECT_FALSE(picker->isSearchMode());
    EXPECT_EQ(picker->searchText(), "网吧");
    EXPECT_EQ(picker->searchBarAndMapContainerView()->bounds().height(), 324);
}

TEST_F(OrderChoosePOIViewControllerTest, KeepsTheTenNearestFoundPlacesAndDropsRepliesOfOlderSearches)
{
    open();
    std::vector<map::Place> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(found("地点" + std::to_string(i), 100 + 100 * i)); // nearest first, as the service sends them
    // This place has a favourite's name and is dropped from the found ones. It must go before the
    // list is cut to ten: cutting first would keep 地点0 to 地点8 only, nine rows instead of ten.
    thirty.insert(thirty.begin() + 2, found("星海网咖", 5));
    ASSERT_TRUE(map::MapServer::answerSearch(thirty));
    runUntilIdle();
    ASSERT_EQ(picker->dataSource().size(), 10u);
    EXPECT_EQ(picker->dataSource().front()->vurnShopNameText, "地点0");
    EXPECT_EQ(picker->dataSource().back()->vurnShopNameText, "地点9");

    // A place reply of the first search, after a second one started, reaches nobody.
    picker->search();
    // Both searches are now pending and answerSearch() serves the older one first. Its reply is
    // dropped, and the list is empty because starting a search has cleared it.
    picker->search();
    ASSERT_TRUE(map::MapServer::answerSearch({found("旧的", 10)}));
    runUntilIdle();
    EXPECT_TRUE(picker->dataSource().empty());
    ASSERT_TRUE(map::MapServer::answerSearch({found("新的", 10)}));
    runUntilIdle();
    EXPECT_THAT(names(picker->dataSource()), ElementsAre("新的"));

    // Search A's store reply arrives after search B's: it is dropped.
    transport->replyOnce("GetCityCatStoreList", FakeTransport::json({{"code", "8000"}, {"result", {{"recommand_store_list", {store("81", "迟到的", 10)}}}}}).after(2));
    transport->replyOnce("GetCityCatStoreList", FakeTransport::json({{"code", "8000"}, {"result", {{"recommand_store_list", {store("82", "准时的", 10)}}}}}));
    picker->search();
    picker->search();
    // The first search's store reply is due after 2 seconds and the second's at once, so within 3
    // seconds both have arrived, in reverse order.
    advance(3);
    EXPECT_THAT(names(picker->recommendedDataSource()), ElementsAre("星海网咖 * #f1", "别类 #f2", "准时的 R #82"));
}

TEST_F(OrderChoosePOIViewControllerTest, StartsAtTheRightCentreAndWarnsInTheInviteFlow)
{
    GodCityCache godCities;
    auto hangzhou = std::make_shared<City>();
    hangzhou->name = "杭州";
    hangzhou->id = "5";
    hangzhou->default_lat = "30.27";
    hangzhou->default_lng = "120.15";
    // 杭州 is the only city in the cache, so it is the only one for which an id and a default
    // position can be found.
    godCities.updateCityList({hangzhou});
    KvrNestCacheManager::defaultManager().archiveGodCityCache(godCities);
    // Differs from the default position of 杭州, so the expected centre shows which of the two was
    // used.
    const map::Coordinate godPlace{30.3, 120.2};

    struct Case {
        const char* name;
        bool invite;
        std::string gpsCity, displayCity, godCity, godCurrentCity;
        map::Coordinate centre;
        std::string cityId;
        bool warned;
    };
    // In the invite flow the picker stays at the GPS position if that lies in the god's city.
    // Otherwise it takes the god's own position when the god is in that city now, or else the
    // city's default, and it warns only if a GPS city is known. Outside this flow, a shown city
    // that is not the GPS city gives its cached default, and an uncached one gives a fixed
    // position and an empty id.
    const Case cases[] = {
        {"invite, god in my GPS city", true, "杭州", "上海", "杭州", "", kHome, "5", false},
        {"invite, god at home", true, "上海", "上海", "杭州", "杭州", godPlace, "5", true},
        {"invite, god away", true, "上海", "上海", "杭州", "宁波", {30.27, 120.15}, "5", true},
        {"invite, no GPS city", true, "", "上海", "杭州", "宁波", {30.27, 120.15}, "5", false},
        {"GPS city shown", false, "杭州", "杭州", "", "", kHome, "5", false},
        {"another city shown", false, "上海", "杭州", "", "", {30.27, 120.15}, "5", false},
        {"a city no cache holds", false, "上海", "苏州", "", "", {31.171442, 121.406598}, "", false},
    };
    for (const auto& c : cases) {
        auto& application = AppDelegate::shared();
        application.setGpsCity(c.gpsCity);
        application.setDisplayCity(c.displayCity);
        open(c.invite, [&](OrderChoosePOIViewController& screen) {
            screen.godCityName = c.godCity;
            screen.godCurrentCityName = c.godCurrentCity;
            screen.godLocationCoordinate2D = godPlace;
        });
        EXPECT_NEAR(picker->searchCoordinate2D().latitude, c.centre.latitude, 1e-9) << c.name;
        EXPECT_NEAR(picker->searchCoordinate2D().longitude, c.centre.longitude, 1e-9) << c.name;
        EXPECT_EQ(picker->city().id, c.cityId) << c.name;
        EXPECT_EQ(transport->receivedFor("GetCityCatStoreList").back().body["city_id"], c.cityId) << c.name;
        EXPECT_EQ(!picker->promptHudView()->isHidden(), c.warned) << c.name;
        // The prompt goes away by itself, within four seconds.
        advance(4);
        EXPECT_TRUE(picker->promptHudView()->isHidden()) << c.name;
    }
}

TEST_F(OrderChoosePOIViewControllerTest, StarsAddAndDeleteFavoritesAndKeepTheCache)
{
    open();
    ASSERT_TRUE(map::MapServer::answerSearch({found("新地方", 100), found("又一处", 200)}));
    runUntilIdle();
    const auto place = picker->dataSource()[0];
    // The service returns the new id as a number, and the place keeps it as the string "3021".
    transport->replyOnce("AddUserFavouritePOI", FakeTransport::json({{"code", "8000"}, {"result", 3021}}));
    transport->replyOnce("DeleteUserFavouritePOI", FakeTransport::json({{"code", "8000"}, {"result", ""}}));
    picker->starTapped(place);
    // Checked before the loop runs, while the reply is still outstanding.
    EXPECT_TRUE(ui::ProgressHUD::forView(*picker->view())) << "a spinner while adding";
    runUntilIdle();
    EXPECT_TRUE(place->isSelected);
    EXPECT_EQ(place->id, "3021");
    EXPECT_EQ(place->cat_id, "3");
    EXPECT_EQ(favorites->back(), place) << "the opener's own list";
    const auto added = transport->receivedFor("AddUserFavouritePOI").back().body;
    EXPECT_EQ(added["poi_name"], "新地方");
    EXPECT_EQ(added["cat_id"], "3");
    EXPECT_EQ(added["city_name"], "上海");
    // The cache is read by city and category. It holds the two favourites from the start and the
    // new one.
    auto cached = favoritePlaces(KvrNestCacheManager::defaultManager().getFavoritePOICacheList(), "上海", "3");
    ASSERT_EQ(cached.size(), 3u);
    EXPECT_EQ(cached.back()->id, "3021");
    EXPECT_NE(cached.back(), place) << "the cache holds copies";

    // The two favourites take rows 0 and 1, so the first found place is in row 2. It stays there
    // after being starred.
    const auto cell = std::static_pointer_cast<CommonChoosePOITableViewCell>(picker->tableView()->cellForRow({0, 2}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->favouriteButton()->image(ui::ControlState::Normal)->name(), "favourite_local");

    // A second tap on a starred place deletes it, using the id that adding it returned.
    picker->starTapped(place);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("DeleteUserFavouritePOI").back().body["poi_id"], "3021");
    EXPECT_FALSE(place->isSelected);
    EXPECT_EQ(favorites->size(), 2u);
    cached = favoritePlaces(KvrNestCacheManager::defaultManager().getFavoritePOICacheList(), "上海", "3");
    EXPECT_EQ(cached.size(), 2u);

    // A place of a favourite's name sends nothing.
    auto listedTwin = picker->dataSource()[1];
    listedTwin->vurnShopNameText = "星海网咖";
    picker->starTapped(listedTwin);
    EXPECT_EQ(ui::ProgressHUD::forView(*picker->view())->labelText(), "该地点已收藏");
    EXPECT_EQ(transport->receivedFor("AddUserFavouritePOI").size(), 1u);

    // A star of a row drawn before a search rebuilt the list acts on nothing.
    const auto stale = picker->dataSource()[0];
    picker->search();
    picker->starTapped(stale);
    EXPECT_EQ(transport->receivedFor("AddUserFavouritePOI").size(), 1u);
    EXPECT_EQ(transport->receivedFor("DeleteUserFavouritePOI").size(), 1u);
}

TEST_F(OrderChoosePOIViewControllerTest, RowsWithANameAndAnAddressAreChosen)
{
    open();
    // The second place lies at kHome itself and has no address. At 0 m it sorts before the one at
    // 100 m, so after the two favourites it takes row 2 and the other takes row 3.
    ASSERT_TRUE(map::MapServer::answerSearch({found("有地址", 100), {"无地址", "", kHome, "", 0}}));
    runUntilIdle();
    picker->didSelectRow(*picker->tableView(), {0, 2}); // 无地址 is nearer
    EXPECT_TRUE(chosen.empty());
    // A row past the end is ignored.
    picker->didSelectRow(*picker->tableView(), {0, 99});
    EXPECT_TRUE(chosen.empty());
    picker->didSelectRow(*picker->tableView(), {0, 3});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->vurnShopNameText, "有地址");
    // Choosing a place also takes the picker off the stack and leaves the root alone.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(OrderChoosePOIViewControllerTest, ATouchOnTheDimmedListPutsTheKeyboardAwayAndRowsStillTakeTaps)
{
    open();
    ASSERT_TRUE(map::MapServer::answerSearch({found("有地址", 100)}));
    runUntilIdle();
    ui::Driver driver;
    // Editing the search text is what makes the dimming view catch touches.
    ASSERT_TRUE(picker->searchBar()->becomeFirstResponder());
    const auto dimming = driver.findClass("DimmingView");
    ASSERT_EQ(dimming.size(), 1u) << "the dimming view lies over the list";
    ASSERT_TRUE(driver.tap(*dimming.front()));
    EXPECT_FALSE(picker->searchBar()->isEditing());
    // The touch ends the editing and must not reach the row beneath.
    EXPECT_TRUE(chosen.empty());

    const auto& rows = picker->dataSource();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const Place& place) { return place->vurnShopNameText == "有地址"; });
    ASSERT_NE(row, rows.end());
    const long stores = static_cast<long>(picker->recommendedDataSource().size());
    // Found places come after the recommended rows in the same section, so the row is the number
    // of recommended rows plus the place's position in its own list, here 2 + 0.
    const auto cell = picker->tableView()->cellForRow({0, stores + (row - rows.begin())});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(*cell)) << "with the keyboard away the dimming view lets taps through";
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->vurnShopNameText, "有地址");
}

} // namespace
} // namespace kvr::test

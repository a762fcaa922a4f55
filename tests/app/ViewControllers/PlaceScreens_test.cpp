// The keyword place chooser, the single-place map and the favourite places sheet.
#include "ViewControllers/ChoosePOIViewController/ChoosePOIViewController.h"
#include "ViewControllers/ChoosePOIViewController/ChoosePOITableViewCell.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "AppDelegate.h"
#include "Resources/LocalizedString.h"
#include "app/AppTest.h"

#include "services/map/SearchClient.h"
#include "ui/MessageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
namespace map = svc::map;

// Drives three place screens against simulated map services: searches and reverse geocodings are
// answered by MapServer, and positions come from PositionSource. A test opens a screen, feeds it
// an answer or a fix, lets the pending work run and then reads labels, HUD texts, markers or
// recorded callbacks. Both services hold static state that outlives a single test, so it is reset
// after each one. Answers and permissions have to be prepared before the step that uses them,
// because the screens react as soon as they are shown or located.
class PlaceScreensTest : public AppTest {
protected:
    void TearDown() override
    {
        // Pending searches, queued replies and the permission status are global; left in place
        // they would reach the next test. They are cleared before the base class takes down the
        // rest.
        map::MapServer::reset();
        map::PositionSource::reset();
        AppTest::TearDown();
    }

    /// `screen` pushed over a root screen; true while it is still on top.
    void push(const ui::ViewControllerPtr& screen)
    {
        // Every call builds a new stack and window, so a test may push several screens in turn.
        // onTop then speaks of the latest stack only.
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(screen, false);
        // Lets the work started by showing the screen happen, such as the first search or the
        // permission alert, so that callers can check it at once.
        runUntilIdle();
    }
    bool onTop(const ui::ViewControllerPtr& screen) const { return navigation->topViewController() == screen; }

    static std::string hudText(ui::View& view)
    {
        const auto huds = ui::ProgressHUD::allForView(view);
        return huds.empty() ? "<none>" : huds.back()->labelText();
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(PlaceScreensTest, ChooserSearchesTheKeywordAroundTheUserAndHandsBackTheChosenPlace)
{
    // The user's position has to be known before the chooser is shown, because it becomes the
    // centre of the search and the origin of the distances.
    AppDelegate::shared().setLocationCoordinate2D({31.2, 121.4});
    auto empty = std::make_shared<ChoosePOIViewController>("");
    push(empty);
    EXPECT_TRUE(map::MapServer::pendingSearches().empty()) << "no search for an empty keyword";

    auto chooser = std::make_shared<ChoosePOIViewController>("商务楼");
    std::vector<std::string> chosen;
    chooser->chooseDoneBlock = [&](const std::string& name, const map::Coordinate& at) {
        // std::to_string writes six decimals, so 31.2111 becomes "31.211100" and its first six
        // characters are "31.211".
        chosen.push_back(name + "@" + std::to_string(at.latitude).substr(0, 6));
    };
    push(chooser);
    EXPECT_EQ(chooser->searchBar()->text(), "") << "the keyword is searched, not shown";
    EXPECT_EQ(chooser->mapView()->zoomLevel(), 14.1);
    const auto searches = map::MapServer::pendingSearches();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].keywords, "商务楼");
    EXPECT_EQ(searches[0].offset, 50);
    EXPECT_EQ(searches[0].radius, 3000);
    EXPECT_TRUE(searches[0].requireExtension);
    EXPECT_DOUBLE_EQ(searches[0].location.latitude, 31.2);

    // Only the latitude differs from the user's 31.2. One degree is about 111.2 km, so 0.0111
    // degrees gives 1.23 km, shown as "1.2km", and 0.00036 degrees gives 0.04 km, shown as
    // "0.0km".
    map::MapServer::answerSearch({{"大厦", "中山路1号", {31.2111, 121.4}, "", 0}, {"近楼", "", {31.20036, 121.4}, "", 0}});
    runUntilIdle();
    ASSERT_EQ(chooser->dataSource().size(), 2u);
    auto cell = std::static_pointer_cast<ChoosePOITableViewCell>(chooser->cellForRow(*chooser->tableView(), {0, 0}));
    EXPECT_EQ(cell->poiDistanceLabel()->text(), "1.2km");
    cell = std::static_pointer_cast<ChoosePOITableViewCell>(chooser->cellForRow(*chooser->tableView(), {0, 1}));
    EXPECT_EQ(cell->poiDistanceLabel()->text(), "0.0km");

    chooser->searchBar()->setText("   ");
    chooser->searchBarSearchButtonClicked(*chooser->searchBar());
    EXPECT_TRUE(map::MapServer::pendingSearches().empty()) << "blanks are ignored";
    // The space and the line break around the word are trimmed before the search, so keyWord holds
    // the bare word.
    chooser->searchBar()->setText(" 学校\n");
    chooser->searchBarSearchButtonClicked(*chooser->searchBar());
    EXPECT_EQ(chooser->keyWord(), "学校");
    map::MapServer::failSearch(1802);
    runUntilIdle();
    EXPECT_NE(hudText(*chooser->view()), "<none>");
    EXPECT_EQ(chooser->dataSource().size(), 2u) << "a failure keeps the list";
    // The text in the bar is not set again: pressing search once more repeats the request, and so
    // does the third press further down.
    chooser->searchBarSearchButtonClicked(*chooser->searchBar());
    map::MapServer::answerSearch({});
    runUntilIdle();
    EXPECT_TRUE(chooser->dataSource().empty()) << "an empty answer empties it";

    // The list was just emptied, so it is filled again to give the selection below a row 0.
    chooser->searchBarSearchButtonClicked(*chooser->searchBar());
    map::MapServer::answerSearch({{"大厦", "中山路1号", {31.2111, 121.4}, "", 0}});
    runUntilIdle();
    chooser->didSelectRow(*chooser->tableView(), {0, 0});
    // Exactly one entry: choosing a row calls the block once, and the chooser has left the stack
    // by the next line without an idle run.
    EXPECT_THAT(chosen, ElementsAre("大厦@31.211"));
    EXPECT_FALSE(onTop(chooser));
}

class LocationReceiver : public LocationViewDelegate {
public:
    void sendLocationLatitude(double latitude, double longitude, const std::optional<std::string>& address) override
    {
        // Both numbers are cut to two decimals: 31.2 is written "31.200000" and cut to "31.20",
        // 121.44 is written "121.440000" and cut to "121.44". The longitude needs one character
        // more for its third leading digit.
        sent.push_back(std::to_string(latitude).substr(0, 5) + "," + std::to_string(longitude).substr(0, 6) + " " +
                       address.value_or("<none>"));
    }
    std::vector<std::string> sent;
};

TEST_F(PlaceScreensTest, SendingMapFollowsEveryPositionAndSendsOnlyOnceLocated)
{
    map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
    auto receiver = std::make_shared<LocationReceiver>();
    auto sending = std::make_shared<SimpleMapViewController>(SimpleMapTypeSendLocation);
    sending->delegate = receiver;
    push(sending);
    EXPECT_EQ(sending->title(), "位置信息");
    EXPECT_EQ(hudText(*sending->view()), "正在定位中...");

    sending->sendLocation();
    EXPECT_EQ(hudText(*sending->view()), localizedString("Locating")) << "nothing to send before the first fix";
    EXPECT_TRUE(receiver->sent.empty());
    EXPECT_TRUE(onTop(sending));
    // Lets the short hint run out, so that the HUD of the running location is the newest one again
    // for the checks below.
    advance(1);

    // The replies are used in order: the first fix gets the empty address, the second the full
    // one. Only an address that is not empty ends the locating state.
    map::MapServer::injectReverseGeocode({"", "", "", ""});
    map::MapServer::injectReverseGeocode({"上海市徐汇区漕溪北路88号", "上海市", "", "徐汇区"});
    map::PositionSource::injectFix({31.19, 121.43});
    runUntilIdle();
    EXPECT_EQ(hudText(*sending->view()), "正在定位中...") << "an empty address changes nothing";
    map::PositionSource::injectFix({31.2, 121.44});
    runUntilIdle();
    EXPECT_EQ(hudText(*sending->view()), "<none>");
    // The centre has moved on to the second fix, 31.2, and is no longer at 31.19.
    EXPECT_DOUBLE_EQ(sending->mapView()->centerCoordinate().latitude, 31.2);
    ASSERT_FALSE(map::MapServer::reverseGeocodeRequests().empty());
    EXPECT_EQ(map::MapServer::reverseGeocodeRequests().back().radius, 1000);
    EXPECT_FALSE(map::MapServer::reverseGeocodeRequests().back().requireExtension);

    sending->sendLocation();
    EXPECT_THAT(receiver->sent, ElementsAre("31.20,121.44 上海市徐汇区漕溪北路88号"));
    EXPECT_FALSE(onTop(sending));

    // A failed reverse geocoding shows "Locate Failed", then closes the screen.
    auto failing = std::make_shared<SimpleMapViewController>(SimpleMapTypeSendLocation);
    push(failing);
    // Armed before the fix, since the fix is what starts the reverse geocoding.
    map::MapServer::failNextReverseGeocode(1806);
    map::PositionSource::injectFix({31.2, 121.44});
    runUntilIdle();
    EXPECT_EQ(hudText(*failing->view()), localizedString("Locate Failed"));
    EXPECT_TRUE(onTop(failing));
    // The message stays readable for a moment: right after the failure the screen is still on top,
    // and one second later it has closed itself.
    advance(1);
    EXPECT_FALSE(onTop(failing));
}

TEST_F(PlaceScreensTest, PlaceAndLocationMapsShowAMarkerThatPositionsNeverMove)
{
    map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
    // The coordinates are given as text. As a float, 31.2304001 could not be held closely enough
    // for the comparison below, and "abc", which is no number, yields 0 instead of an error.
    auto place = std::make_shared<SimpleMapViewController>(SimpleMapTypePlace, "星海网咖", "中山路1号", "31.2304001", "abc");
    push(place);
    EXPECT_EQ(place->title(), "星海网咖");
    ASSERT_TRUE(place->poiView());
    ASSERT_EQ(place->mapView()->annotations().size(), 1u);
    const auto& marker = place->mapView()->annotations()[0];
    EXPECT_DOUBLE_EQ(marker->coordinate.latitude, 31.2304001) << "read as a double";
    EXPECT_EQ(marker->coordinate.longitude, 0);
    const auto view = std::dynamic_pointer_cast<map::PinAnnotationView>(place->mapView()->viewForAnnotation(marker));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->reuseIdentifier(), "myAnnotation");
    EXPECT_EQ(view->pinColor, map::PinColor::Purple);
    EXPECT_FALSE(view->animatesDrop);
    EXPECT_EQ(view->image()->name(), "ditulandian");
    // The fix is far from the place on purpose, so a map that followed the user would show a
    // clearly different centre.
    map::PositionSource::injectFix({30, 120});
    runUntilIdle();
    EXPECT_DOUBLE_EQ(place->mapView()->centerCoordinate().latitude, 31.2304001);

    auto message = std::make_shared<SimpleMapViewController>(SimpleMapTypeLocation, "会合点", map::Coordinate{22.5, 114});
    push(message);
    EXPECT_EQ(message->title(), localizedString("map.detail"));
    EXPECT_FALSE(message->mapView()->annotations()[0]->subtitle) << "a chat location has no subtitle";

    auto bare = std::make_shared<SimpleMapViewController>(7);
    push(bare);
    EXPECT_TRUE(bare->mapView()->annotations().empty());

    // Changed before the screen is created, because the permission is examined when the sending
    // map is shown. A single alert in total also means that the screens opened earlier in this
    // test raised none.
    map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::Denied);
    auto refused = std::make_shared<SimpleMapViewController>(SimpleMapTypeSendLocation);
    push(refused);
    const auto alerts = ui::visibleMessages();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::AlertView>(alerts[0])->message(), "请先打开定位");
}

TEST_F(PlaceScreensTest, FavoritesSheetSizesItsPanelAndChoosesBeforeClosing)
{
    const double half = ui::Screen::main().bounds().height() / 2;
    // A panel takes 50 for each row plus 60: 3 rows give 3 * 50 + 60 = 210 and 5 rows give 310.
    // Six rows would need 360, which is more than half the screen, so from there on the height
    // stays at half.
    const std::pair<std::size_t, double> heights[] = {{0, 60}, {3, 210}, {5, 310}, {6, half}, {12, half}};
    for (const auto& [rows, height] : heights) {
        // The vector starts with null pointers; the loop gives each row a model of its own.
        std::vector<SelectFavoritePOIViewController::Place> places(rows);
        for (auto& entry : places)
            entry = std::make_shared<KVRMapPOIViewModel>();
        SelectFavoritePOIViewController sheet(places, nullptr);
        EXPECT_EQ(sheet.panelHeight(), height) << rows;
    }

    auto first = std::make_shared<KVRMapPOIViewModel>();
    first->vurnShopNameText = "星海网咖";
    std::vector<std::string> calls;
    auto sheet = std::make_shared<SelectFavoritePOIViewController>(std::vector{first, std::make_shared<KVRMapPOIViewModel>()},
                                                                   [&] { calls.push_back("cancel"); });
    sheet->setSelectPOIBlock([&](const SelectFavoritePOIViewController::Place& place) {
        calls.push_back("select " + place->vurnShopNameText.value_or(""));
    });
    window = show(sheet);
    // Two places give 2 * 50 + 60 = 160, the same rule as above, now read from the laid-out view.
    EXPECT_EQ(sheet->bottomView()->frame().height(), 160);
    EXPECT_NE(sheet->cellForRow(*sheet->tableView(), {0, 0}), sheet->cellForRow(*sheet->tableView(), {0, 0})) << "no reuse";
    sheet->didSelectRow(*sheet->tableView(), {0, 0});
    sheet->cancelButtonAction();
    sheet->backgroundViewTapAction();
    // The selection reports the place first and then closes, which gives the first "cancel". The
    // button and the tap on the background add one each, so the cancel block also runs after a
    // choice and cannot be read as "nothing chosen".
    EXPECT_THAT(calls, ElementsAre("select 星海网咖", "cancel", "cancel", "cancel"));
}

} // namespace
} // namespace kvr::test

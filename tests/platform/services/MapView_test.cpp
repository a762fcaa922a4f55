/*
 * Checks the map projection by itself, then a map view as its delegate and its user see it. The
 * fixture makes a view of 375 by 280 points and a recorder, and each view test that needs
 * callbacks attaches the recorder itself. Moves, taps and fixes are simulated by calls on the map
 * and the position source; their callbacks are collected as text and read after runUntilIdle. The
 * last test turns to the search client, including its request defaults and what a detached
 * delegate hears.
 */
#include "services/map/MapView.h"
#include "services/map/SearchClient.h"

#include "ServicesTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using namespace svc;
using ::testing::ElementsAre;

TEST(MapProjection, MapPointsRoundTripAndMeasureMetresAtTheMeanLatitude)
{
    const map::Coordinate shanghai{31.2304, 121.4737};
    const auto point = map::mapPointForCoordinate(shanghai);
    const auto back = map::coordinateForMapPoint(point);
    // A billionth of a degree is about a tenth of a millimetre on the ground.
    EXPECT_NEAR(back.latitude, shanghai.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, shanghai.longitude, 1e-9);
    // Latitude 0, longitude 0 falls in the middle of a square world, half its width along both
    // axes.
    EXPECT_DOUBLE_EQ(map::mapPointForCoordinate({0, 0}).x, map::kWorldMapPoints / 2);
    EXPECT_DOUBLE_EQ(map::mapPointForCoordinate({0, 0}).y, map::kWorldMapPoints / 2);

    struct Case {
        map::Coordinate from, to;
        double meters, tolerance;
    };
    // One degree on the equator is 2 * pi * 6378137 / 360 = 111319.5 metres, so these lengths rest
    // on the equatorial radius. In the third row 0.009 degrees give 1001.9, within 2 of 1001. In
    // the polar row the real distance is about 11 km, so the tolerance of 12000 accepts both that
    // and the 0 of two points clamped together.
    const Case cases[] = {
        {{0, 0}, {0, 1}, 111319.5, 0.5},                          // one degree along the equator
        {shanghai, shanghai, 0, 0},
        {shanghai, {31.2304 + 0.009, 121.4737}, 1001, 2},          // about one kilometre north
        {{39.9042, 116.4074}, shanghai, 1067000, 11000},           // close to the great circle
        {{90, 0}, {89.9, 0}, 0, 12000},                            // clamped at the projection's edge
    };
    for (const auto& c : cases) {
        const double meters = map::metersBetweenMapPoints(map::mapPointForCoordinate(c.from), map::mapPointForCoordinate(c.to));
        EXPECT_NEAR(meters, c.meters, c.tolerance) << c.from.latitude << "," << c.from.longitude;
        // Near a pole the stretch of the projection could run to infinity, and this states
        // directly that the clamped result stays a finite number.
        EXPECT_TRUE(std::isfinite(meters));
    }
}

class MapRecorder : public map::MapViewDelegate {
public:
    void regionWillChange(map::MapView&, bool animated) override { events.push_back(std::string("will ") + (animated ? "animated" : "still")); }
    void regionDidChange(map::MapView& map, bool) override
    {
        // The centre is read when the callback runs, not when the move was made. to_string gives
        // "30.500000", of which four characters, "30.5", are kept.
        events.push_back("did " + std::to_string(map.centerCoordinate().latitude).substr(0, 4));
    }
    std::shared_ptr<map::AnnotationView> viewForAnnotation(map::MapView& map, const map::AnnotationPtr& annotation) override
    {
        // The result is null both when no spare view is waiting under "mine" and when the spare is
        // of another class; either way a new pin is made.
        auto view = std::dynamic_pointer_cast<map::PinAnnotationView>(map.dequeueReusableAnnotationView("mine"));
        events.push_back(view ? "view reused" : "view made");
        if (!view)
            view = std::make_shared<map::PinAnnotationView>(annotation, "mine");
        view->pinColor = map::PinColor::Purple;
        return view;
    }
    void didSelectAnnotationView(map::MapView&, map::AnnotationView& view) override { events.push_back("selected " + view.annotation()->title); }
    void didAnnotationViewCalloutTapped(map::MapView&, map::AnnotationView& view) override
    {
        events.push_back("callout " + view.annotation()->title);
    }
    void calloutAccessoryControlTapped(map::MapView&, map::AnnotationView& view) override
    {
        events.push_back("accessory " + view.annotation()->title);
    }
    void didUpdateUserLocation(map::MapView&, const map::Coordinate& location) override
    {
        // The text is cut, not rounded: a latitude of 31.25 is recorded as "31.2".
        events.push_back("at " + std::to_string(location.latitude).substr(0, 4));
    }
    void didSingleTappedAtCoordinate(map::MapView&, const map::Coordinate&) override { events.push_back("tap"); }
    void didLongPressedAtCoordinate(map::MapView&, const map::Coordinate&) override { events.push_back("press"); }

    std::vector<std::string> events;
};

class MapViewTest : public ServicesTest {
protected:
    // The middle of this frame is 187.5, 140, which the placement checks count on.
    std::shared_ptr<map::MapView> map = std::make_shared<map::MapView>(ui::Rect{{0, 0}, {375, 280}});
    std::shared_ptr<MapRecorder> delegate = std::make_shared<MapRecorder>();
};

TEST_F(MapViewTest, ReportsRegionChangesPositionsAndTheUsersGesturesUntilDetached)
{
    map->setDelegate(delegate);
    map->setShowsUserLocation(true);
    map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
    map::PositionSource::injectFix({31.25, 121.4});
    // This move, the zoom and the user's move each report a will and a did. All three say "did
    // 30.5", because the callbacks run only after the last move has set the centre.
    map->setCenterCoordinate({31.2, 121.4}, true);
    map->setZoomLevel(14.1, false);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 14.1);
    map->userMovedTo({30.5, 121.4});
    map->userTapped({30.5, 121.4});
    map->userLongPressed({30.5, 121.4});
    runUntilIdle();
    // The fix was injected before the moves and the taps, yet its "at 31.2" is heard last.
    EXPECT_THAT(delegate->events, ElementsAre("will animated", "did 30.5", "will still", "did 30.5", "will still", "did 30.5",
                                              "tap", "press", "at 31.2"));
    ASSERT_TRUE(map->userLocation());
    EXPECT_DOUBLE_EQ(map->userLocation()->latitude, 31.25);

    delegate->events.clear();
    // From here neither the new fix nor the user's move may add to the cleared list.
    map->setDelegate({});
    map::PositionSource::injectFix({31.3, 121.4});
    map->userMovedTo({31.0, 121.0});
    runUntilIdle();
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(MapViewTest, AnnotationsGetTheirViewsPlacedByTheProjectionAndReused)
{
    map->setDelegate(delegate);
    map->setCenterCoordinate({31.2, 121.4}, false);
    map->setZoomLevel(15, false);
    auto home = std::make_shared<map::PointAnnotation>(map::PointAnnotation{"家", "中山路1号", {31.2, 121.4}});
    auto work = std::make_shared<map::PointAnnotation>(map::PointAnnotation{"公司", std::nullopt, {31.201, 121.401}});
    map->addAnnotations({home, work});
    // The frames compared below are set by layout, so it has to run first.
    map->layoutIfNeeded();
    const auto homeView = map->viewForAnnotation(home);
    ASSERT_TRUE(homeView);
    EXPECT_EQ(homeView->reuseIdentifier(), "mine");
    EXPECT_DOUBLE_EQ(homeView->frame().origin.x + homeView->frame().size.width / 2, 187.5) << "the centre is the middle";
    // The bottom edge, not the middle, sits on the coordinate: 280 / 2 = 140. The marker stands on
    // its place and rises above it.
    EXPECT_DOUBLE_EQ(homeView->frame().origin.y + homeView->frame().size.height, 140);
    const auto workView = map->viewForAnnotation(work);
    EXPECT_GT(workView->frame().origin.x, homeView->frame().origin.x) << "east lies right";
    EXPECT_LT(workView->frame().origin.y, homeView->frame().origin.y) << "north lies up";

    EXPECT_TRUE(map->userTappedAnnotation(work));
    runUntilIdle();
    EXPECT_THAT(map->selectedAnnotations(), ElementsAre(work));
    map->deselectAnnotation(work, false);
    EXPECT_TRUE(map->selectedAnnotations().empty());

    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().empty());
    // A marker that has left the map can't be tapped; the call reports this by returning false.
    EXPECT_FALSE(map->userTappedAnnotation(work));
    map->addAnnotation(home);
    // The recorder does not set the annotation on a view it reuses, so this checks that the view
    // belongs to home whichever marker it served before.
    EXPECT_EQ(map->viewForAnnotation(home)->annotation(), home);
    // The list also holds region changes and new views, so only the presence of these entries is
    // checked. A view can be reused here because the removal freed the earlier ones.
    EXPECT_THAT(delegate->events, testing::Contains("view reused"));
    EXPECT_THAT(delegate->events, testing::Contains("selected 公司"));
}

TEST_F(MapViewTest, ACalloutOpensAboveATappedMarkerAndReportsItsTaps)
{
    map->setDelegate(delegate);
    map->setCenterCoordinate({31.2, 121.4}, false);
    auto home = std::make_shared<map::PointAnnotation>(map::PointAnnotation{"家", "中山路1号", {31.2, 121.4}});
    auto work = std::make_shared<map::PointAnnotation>(map::PointAnnotation{"公司", std::nullopt, {31.201, 121.401}});
    map->addAnnotations({home, work});
    // Callouts have to be switched on for each view. The view for work is left as it was made and
    // serves as the marker that opens none.
    map->viewForAnnotation(home)->canShowCallout = true;
    map->viewForAnnotation(home)->rightCalloutAccessoryView = std::make_shared<ui::View>(ui::Rect{0, 0, 20, 20});

    EXPECT_FALSE(map->userTappedCallout(home)) << "no callout before the marker is tapped";
    EXPECT_TRUE(map->userTappedAnnotation(work));
    EXPECT_FALSE(map->calloutView()) << "a view without a callout opens none";
    EXPECT_TRUE(map->userTappedAnnotation(home));
    // Layout comes before the frames are compared. Since y grows downwards, the callout is above
    // the marker when its lower edge is at or before the marker's upper one.
    map->layoutIfNeeded();
    ASSERT_TRUE(map->calloutView());
    EXPECT_LE(map->calloutView()->frame().maxY(), map->viewForAnnotation(home)->frame().minY()) << "above its marker";
    // The open callout belongs to home, so a tap on a callout of work is refused although that
    // marker was tapped earlier.
    EXPECT_FALSE(map->userTappedCallout(work));
    EXPECT_TRUE(map->userTappedCallout(home));
    EXPECT_TRUE(map->userTappedCalloutAccessory(home));
    runUntilIdle();
    EXPECT_THAT(delegate->events, testing::IsSupersetOf({"callout 家", "accessory 家"}));

    // Deselecting closes the callout as well, and later taps on it are refused.
    map->deselectAnnotation(home, false);
    EXPECT_FALSE(map->calloutView());
    EXPECT_FALSE(map->userTappedCallout(home));
}

TEST_F(MapViewTest, ReverseGeocodingKeepsItsRadiusAndSearchesAnswerByThemselvesWhenAsked)
{
    struct Recorder : map::SearchDelegate {
        void onPlaceSearchDone(const map::PlaceSearchRequest&, const std::vector<map::Place>& found) override { places = found; }
        void didFailWithError(const map::Error& error) override { failure = error.message; }
        std::vector<map::Place> places;
        std::string failure;
    };
    auto recorder = std::make_shared<Recorder>();
    auto search = map::SearchClient::create(recorder);
    // Only the coordinate is given, so the radius of 1000 and the missing extension checked below
    // are the request's defaults. The short form in the next call asks for the extension.
    search->reverseGeocode(map::ReGeocodeSearchRequest{{31.2, 121.4}});
    search->reverseGeocode({31.2, 121.4}, true);
    const auto asked = map::MapServer::reverseGeocodeRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].radius, 1000);
    EXPECT_FALSE(asked[0].requireExtension);
    EXPECT_TRUE(asked[1].requireExtension);

    map::PlaceSearchRequest request;
    request.keywords = "网吧";
    request.location = {31.2, 121.4};
    request.offset = 50;
    EXPECT_EQ(map::PlaceSearchRequest{}.radius, 3000);
    EXPECT_EQ(map::PlaceSearchRequest{}.page, 1);
    // With this on, a search is answered without a call to answerSearch; with it off again below,
    // the search waits until the test fails it.
    map::MapServer::setAnswersSearches(true);
    search->searchAround(request);
    runUntilIdle();
    ASSERT_FALSE(recorder->places.empty());
    EXPECT_THAT(recorder->places[0].name, testing::StartsWith("网吧"));
    EXPECT_GT(recorder->places[0].distance, 0);

    map::MapServer::setAnswersSearches(false);
    search->searchAround(request);
    map::MapServer::failSearch(1802);
    runUntilIdle();
    EXPECT_FALSE(recorder->failure.empty()) << "a failure carries its description";

    search->setDelegate({});
    search->searchAround(request);
    // The empty answer is what makes the check work: a delegate still attached would replace its
    // places with an empty list, so finding the old ones shows that nothing arrived.
    map::MapServer::answerSearch({});
    runUntilIdle();
    EXPECT_FALSE(recorder->places.empty()) << "a detached delegate hears nothing";
}

} // namespace
} // namespace kvr::test

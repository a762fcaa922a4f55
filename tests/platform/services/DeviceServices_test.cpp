/*
 * Runs the location, search, push, permission, analytics and hot patch services from the app's
 * side, while the tests play the device and the servers by injecting fixes, answers and failures.
 * The recorder classes turn callbacks into lists, so a test makes its calls, lets queued work
 * finish with runUntilIdle and then compares what arrived and in which order. Much of the state,
 * such as permissions and the position, sits behind static functions and shared clients. Tests
 * that run several cases therefore reset it between cases or put it back at the end.
 */
#include "services/analytics/AnalyticsClient.h"
#include "services/hotpatch/PatchClient.h"
#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"
#include "services/push/PushClient.h"

#include "foundation/Files.h"
#include "media/PhotoLibrary.h"
#include "ui/Application.h"
#include "ui/Driver.h"
#include "ui/ImagePickerController.h"
#include "ui/MessageView.h"
#include "ui/SystemQuestion.h"
#include "ServicesTest.h"

#include <gmock/gmock.h>

#include <sstream>
#include <sys/stat.h>

namespace {

using ::testing::ElementsAre;
using namespace svc;

class DeviceServicesTest : public kvr::test::ServicesTest {};

TEST_F(DeviceServicesTest, GreatCircleDistancesMatchKnownCities)
{
    const map::Coordinate beijing{39.9042, 116.4074};
    const map::Coordinate shanghai{31.2304, 121.4737};
    // The tolerance is one percent of the distance, 10670 of 1067000 metres.
    EXPECT_NEAR(map::distanceMeters(beijing, shanghai), 1067000, 10670);
    EXPECT_NEAR(map::distanceMeters(shanghai, beijing), map::distanceMeters(beijing, shanghai), 1e-6);
    EXPECT_EQ(map::distanceMeters(beijing, beijing), 0);
    // Half the circumference is pi times the radius, so this line pins the radius used: 20015114 /
    // pi is about 6371009 metres, and 10 metres of tolerance allow some 3 metres either way. A
    // radius of 6371000 would give 20015087 and fail.
    EXPECT_NEAR(map::distanceMeters({0, 0}, {0, 180}), 20015114, 10) << "half the circumference";
}

// Serves as delegate for both positions and searches, and writes each callback as one line of
// text. One comparison of the list then checks content, order and the absence of extra calls
// together.
class MapRecorder : public map::LocationManagerDelegate, public map::SearchDelegate {
public:
    void didChangeAuthorizationStatus(map::AuthorizationStatus status) override
    {
        events.push_back("status " + std::to_string(static_cast<int>(status)));
    }
    void didUpdateLocation(const map::Coordinate& location) override
    {
        // The cast cuts the fraction, so 31.2 and 31.2304 both read "fix 31".
        events.push_back("fix " + std::to_string(static_cast<int>(location.latitude)));
    }
    void didFailWithError(const map::Error& error) override { events.push_back("error " + std::to_string(error.code)); }
    void onReverseGeocodeDone(const map::Coordinate&, const map::ReGeocode& result) override
    {
        // The brackets keep an empty name visible, as in "city [] province []".
        events.push_back("city [" + result.city + "] province [" + result.province + "]");
    }
    void onPlaceSearchDone(const map::PlaceSearchRequest& request, const std::vector<map::Place>& places) override
    {
        std::ostringstream line;
        line << "places for " << request.keywords << ":";
        for (const auto& place : places)
            line << " " << place.name << "@" << place.distance;
        events.push_back(line.str());
    }
    std::vector<std::string> events;
};

TEST_F(DeviceServicesTest, PositionsArriveOnlyWhileUpdatingAndAuthorised)
{
    // Three fixes go in and one comes out: 39.9 comes before the permission and 23.1 after the
    // stop, so neither is reported, now or later.
    auto delegate = std::make_shared<MapRecorder>();
    auto manager = map::LocationManager::create(delegate);
    manager->startUpdatingLocation();
    map::PositionSource::injectFix({39.9, 116.4}); // not authorised yet
    // Asking is counted by the source but reports no status by itself; the single "status 4" comes
    // from the setAuthorizationStatus call that follows.
    manager->requestWhenInUseAuthorization();
    map::PositionSource::setAuthorizationStatus(map::AuthorizationStatus::AuthorizedWhenInUse);
    map::PositionSource::injectFix({31.2, 121.4});
    map::PositionSource::injectFailure(1);
    manager->stopUpdatingLocation();
    map::PositionSource::injectFix({23.1, 113.2});
    runUntilIdle();

    EXPECT_EQ(map::PositionSource::authorizationRequests(), 1);
    EXPECT_THAT(delegate->events, ElementsAre("status 4", "fix 31", "error 1"));
    // The last delivered fix stays readable after updates stop, and the undelivered 23.1 has not
    // replaced it.
    EXPECT_EQ(manager->location()->latitude, 31.2);
}

// Where the device stands reaches the managers that update while authorised, whichever comes last:
// the permission, the start of the updates or a move; a device that refused, or that finds no
// position, tells nothing.
TEST_F(DeviceServicesTest, TheUsualPositionReachesUpdatingManagersWhileAuthorised)
{
    using map::AuthorizationStatus;
    using map::PositionSource;
    // The steps run on a new manager, and events is the whole expected transcript, so a repeated
    // or unexpected callback fails a case as surely as a missing one.
    struct Case {
        const char* name;
        std::function<void(map::LocationManager&)> steps;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"started after the permission",
         [](map::LocationManager& manager) {
             PositionSource::setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
             manager.startUpdatingLocation();
         },
         {"status 4", "fix 31"}},
        {"updating when the user allows",
         [](map::LocationManager& manager) {
             manager.startUpdatingLocation();
             PositionSource::setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
         },
         {"status 4", "fix 31"}},
        {"started twice",
         [](map::LocationManager& manager) {
             PositionSource::setAuthorizationStatus(AuthorizationStatus::AuthorizedAlways);
             manager.startUpdatingLocation();
             // The second start must not repeat the position: one "fix 31" is expected, not two.
             manager.startUpdatingLocation();
         },
         {"status 3", "fix 31"}},
        {"moved while updating",
         [](map::LocationManager& manager) {
             PositionSource::setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
             manager.startUpdatingLocation();
             // A move reaches a manager that is already updating without another start, which adds
             // "fix 23" after the "fix 31" of the start.
             PositionSource::setUsualPosition(map::Coordinate{23.1, 113.2});
         },
         {"status 4", "fix 31", "fix 23"}},
        {"refused", [](map::LocationManager& manager) {
             PositionSource::setAuthorizationStatus(AuthorizationStatus::Denied);
             manager.startUpdatingLocation();
             // Neither the start nor the move gives a fix or an error here; the refusal is heard
             // only as "status 2".
             PositionSource::setUsualPosition(map::Coordinate{23.1, 113.2});
         },
         {"status 2"}},
        {"no position", [](map::LocationManager& manager) {
             // This replaces the position that the loop sets before the steps, so permission and
             // updating are both in place and there is still nothing to report.
             PositionSource::setUsualPosition(std::nullopt);
             manager.startUpdatingLocation();
             PositionSource::setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
         },
         {"status 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is static, so a permission left by the previous case would change this one.
        // The reset and the usual position come before the manager is created, which leaves the
        // steps as the part that differs between cases.
        PositionSource::reset();
        PositionSource::setUsualPosition(map::Coordinate{31.2304, 121.4737});
        auto delegate = std::make_shared<MapRecorder>();
        auto manager = map::LocationManager::create(delegate);
        c.steps(*manager);
        runUntilIdle();
        EXPECT_EQ(delegate->events, c.events);
    }
}

TEST_F(DeviceServicesTest, ReverseGeocodingNamesKnownCitiesAndLeavesOthersEmpty)
{
    auto delegate = std::make_shared<MapRecorder>();
    auto search = map::SearchClient::create(delegate);
    search->reverseGeocode({39.95, 116.35}, true);
    search->reverseGeocode({23.13, 113.26}, true);
    search->reverseGeocode({0, 0}, true);
    // An injected answer wins over the built-in one: the coordinate that gave 北京市 in the first
    // request now gives 苏州市.
    map::MapServer::injectReverseGeocode({"somewhere", "江苏省", "苏州市", ""});
    search->reverseGeocode({39.95, 116.35}, true);
    // The failure arrives through didFailWithError with its code, in place of a geocode result and
    // in its turn among the answers.
    map::MapServer::failNextReverseGeocode(1806);
    search->reverseGeocode({39.95, 116.35}, true);
    runUntilIdle();

    // The first answer has its name in the province and leaves the city empty, so an empty city
    // alone does not mean an unknown place. Only the point at 0, 0 leaves both empty.
    EXPECT_THAT(delegate->events, ElementsAre("city [] province [北京市]", "city [广州市] province [广东省]",
                                              "city [] province []", "city [苏州市] province [江苏省]", "error 1806"));
}

TEST_F(DeviceServicesTest, PlaceSearchesAreAnsweredByTheServiceWithDistances)
{
    auto delegate = std::make_shared<MapRecorder>();
    auto search = map::SearchClient::create(delegate);
    map::PlaceSearchRequest cafes;
    cafes.keywords = "网吧";
    cafes.location = {39.9042, 116.4074};
    cafes.page = 2;
    search->searchAround(cafes);
    // The same struct is changed and sent again. The first search still answers for 网吧, so a
    // request keeps the values it had when it was sent.
    cafes.keywords = "咖啡";
    search->searchAround(cafes);
    ASSERT_EQ(map::MapServer::pendingSearches().size(), 2u);
    EXPECT_EQ(map::MapServer::pendingSearches()[0].page, 2);

    // Answers go to the oldest waiting search first. The place is given with distance 0 and
    // reported with 1001: it lies 0.009 degrees of latitude north of the search location, and at
    // about 111.2 km a degree that is 1000.8 metres, rounded.
    EXPECT_TRUE(map::MapServer::answerSearch({{"A", "road 1", {39.9132, 116.4074}, "", 0}}));
    EXPECT_TRUE(map::MapServer::failSearch(1802));
    // Both searches have been answered by now, so there is none left to fail and the call returns
    // false.
    EXPECT_FALSE(map::MapServer::failSearch(1802));
    runUntilIdle();
    EXPECT_THAT(delegate->events, ElementsAre("places for 网吧: A@1001", "error 1802"));
}

// Accepts what it is given by returning no drop reason, and keeps the payloads in order of
// arrival.
class PushRecorder : public push::PushDelegate {
public:
    push::DropReason didReceiveRemoteNotification(const nlohmann::json& payload) override
    {
        received.push_back(payload);
        return std::nullopt;
    }
    push::DropReason didReceiveCustomMessage(const nlohmann::json& userInfo) override
    {
        // Indexing a const json needs the key to exist, so this relies on messages that carry
        // extras. Storing only that part lets the test read "type" directly, as it does for a
        // remote notification.
        received.push_back(userInfo["extras"]);
        return std::nullopt;
    }
    std::vector<nlohmann::json> received;
};

TEST_F(DeviceServicesTest, PushRegistrationAndDeliveryIgnoreMalformedPayloads)
{
    auto& client = push::PushClient::shared();
    push::PushServer server(client);
    auto delegate = std::make_shared<PushRecorder>();
    client.setDelegate(delegate);
    client.setupWithOption(nullptr, "push-key", "官网", true);
    client.registerForRemoteNotificationTypes(push::Badge | push::Sound | push::Alert);
    client.registerDeviceToken("device-token");

    std::vector<int> answers;
    client.setTags({"iOS"}, "user-token", [&](int code, const std::set<std::string>&, const std::string&) { answers.push_back(code); });
    // The code applies to the next setTags call and not to the one already waiting for its
    // callback, so the answers come out as 0 and then 6002.
    server.answerNextTagsWith(6002);
    client.setTags({}, "", [&](int code, const std::set<std::string>&, const std::string&) { answers.push_back(code); });
    runUntilIdle();
    EXPECT_THAT(answers, ElementsAre(0, 6002));
    EXPECT_THAT(client.tags(), ElementsAre("iOS")) << "a refused registration changes nothing";
    EXPECT_EQ(client.alias(), "user-token");
    // A null callback is accepted here. The tags are read without running the queue first, so an
    // accepted registration changes them at once, and the 6002 from before is used up.
    client.setTags({}, "", nullptr);
    EXPECT_TRUE(client.tags().empty());
    // Badge, Sound and Alert are flags that join to 7.
    EXPECT_EQ(client.notificationTypes(), 7u);

    EXPECT_TRUE(server.deliverRemoteNotification({{"type", "webpage"}, {"url", "https://example.test"}}));
    EXPECT_FALSE(server.deliverRemoteNotification("text"));
    EXPECT_TRUE(server.deliverCustomMessage({{"extras", {{"type", "received_coupon"}}}}));
    // Extras have to be an object. A bare string is refused, as is a whole message that is an
    // array, and neither reaches the delegate, which ends with two payloads.
    EXPECT_FALSE(server.deliverCustomMessage({{"extras", "received_coupon"}}));
    EXPECT_FALSE(server.deliverCustomMessage(nlohmann::json::array()));
    runUntilIdle();
    ASSERT_EQ(delegate->received.size(), 2u);
    EXPECT_EQ(delegate->received[0]["type"], "webpage");
    EXPECT_EQ(delegate->received[1]["type"], "received_coupon");
}

// Takes four permissions through the same three rounds: a device marked as asked before, a fresh
// one whose question is answered by pressing the button, and a fresh one whose question is
// overtaken by an answer from code. The table hides how each service asks and stores its answer.
TEST_F(DeviceServicesTest, AFreshDeviceAsksOnceAboutLocationNoticesTheCameraAndPhotosAndAnAnswerAheadTakesTheQuestionBack)
{
    using Picker = ui::ImagePickerController;
    using media::PhotoLibrary;
    struct Case {
        ui::PrivacyService service;
        const char* question;
        const char* allow;
        std::function<void()> forget; // the device not yet answered
        std::function<void()> request;
        // Sets the answer directly, without pressing a button in the question.
        std::function<void(bool allowed)> answerAhead;
        // The services keep their answers in different types, so each status is turned into text
        // that the loop can compare without knowing its meaning.
        std::function<std::string()> status;
    };
    const auto manager = map::LocationManager::create({});
    const auto picker = std::make_shared<Picker>();
    picker->sourceType = Picker::SourceType::Camera;
    // Each album callback adds one and each failure takes one away, so the photo status text shows
    // whether waiting uses were answered as well as the permission.
    int albums = 0;
    const Case cases[] = {
        {ui::PrivacyService::Location, "允许“Kestrova”在您使用该应用时访问您的位置吗？", "允许", [] { map::PositionSource::reset(); },
         [&] { manager->requestWhenInUseAuthorization(); },
         [](bool allowed) {
             map::PositionSource::setAuthorizationStatus(allowed ? map::AuthorizationStatus::AuthorizedWhenInUse : map::AuthorizationStatus::Denied);
         },
         [] { return std::to_string(static_cast<int>(map::LocationManager::authorizationStatus())); }},
        {ui::PrivacyService::Notifications, "“Kestrova”想给您发送通知", "允许", [] { push::PushClient::resetShared(); },
         [] { push::PushClient::shared().registerForRemoteNotificationTypes(push::Badge | push::Alert); },
         [](bool allowed) { push::PushClient::shared().answerNotificationQuestion(allowed); },
         [] {
             // The value is optional: not yet asked reads "unasked", which keeps it apart from a
             // refusal, "0".
             const auto allowed = push::PushClient::shared().notificationsAllowed();
             return allowed ? std::to_string(*allowed) : "unasked";
         }},
        {ui::PrivacyService::Camera, "“Kestrova”想访问您的相机", "好",
         [] { Picker::setCameraAuthorizationStatus(Picker::CameraAuthorizationStatus::NotDetermined); }, [&] { picker->viewDidAppear(false); },
         [](bool allowed) { Picker::setCameraAuthorizationStatus(allowed ? Picker::CameraAuthorizationStatus::Authorized : Picker::CameraAuthorizationStatus::Denied); },
         [] { return std::to_string(static_cast<int>(Picker::cameraAuthorizationStatus())); }},
        {ui::PrivacyService::Photos, "“Kestrova”想访问您的照片", "好",
         [] { PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::NotDetermined); },
         [&] { PhotoLibrary().enumerateGroups(media::AssetsGroupType::All, [&](const media::AssetsGroupPtr&, bool&) { ++albums; }, [&](const std::string&) { --albums; }); },
         [](bool allowed) { PhotoLibrary::setAuthorizationStatus(allowed ? media::AuthorizationStatus::Authorized : media::AuthorizationStatus::Denied); },
         // The uses that waited for the answer are heard once it comes.
         [&] { return std::to_string(static_cast<int>(PhotoLibrary::authorizationStatus())) + " heard " + std::to_string(albums); }},
    };
    // Lists each visible message as its first button's title, a space and its question. The cast
    // to a reference throws if a visible message is not an AlertView, which fails the test.
    const auto questions = [] {
        std::vector<std::string> titles;
        for (const auto& message : ui::visibleMessages())
            titles.push_back(message->buttonTitle(0).value_or("") + " " + dynamic_cast<ui::AlertView&>(*message).title());
        return titles;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // A device asked before keeps its status and puts no question.
        c.forget();
        // Read before the request, so the later comparison has the status of a device without an
        // answer.
        const auto unasked = c.status();
        c.request();
        runUntilIdle();
        EXPECT_TRUE(questions().empty());

        // A fresh device asks once, however often the app requests; the answer is the status.
        ui::setAskedAhead(c.service, false);
        // Clears the status again, because the request of the first round has already run against
        // it.
        c.forget();
        c.request();
        c.request();
        runUntilIdle();
        EXPECT_THAT(questions(), ElementsAre(std::string("不允许 ") + c.question));
        ui::Driver driver;
        // The button is found by its title, which differs between services: 允许 for location and
        // notifications, 好 for camera and photos.
        EXPECT_TRUE(driver.pressAlertButton(c.allow));
        runUntilIdle();
        const auto allowed = c.status();
        EXPECT_NE(allowed, unasked);
        c.request();
        runUntilIdle();
        EXPECT_TRUE(questions().empty()) << "asked once";

        // An answer ahead of the person (a script's) takes the question back.
        c.forget();
        c.request();
        runUntilIdle();
        // Stops here if no question is showing, since the empty list expected after the answer
        // would otherwise prove nothing.
        ASSERT_EQ(questions().size(), 1u);
        c.answerAhead(false);
        runUntilIdle();
        EXPECT_TRUE(questions().empty());
        EXPECT_NE(c.status(), allowed);
        // Marks the service as asked again, so requests made after this case put no question on
        // the screen.
        ui::setAskedAhead(c.service, true);
    }
    // These two statuses are static and outlive the test, which last left both refused.
    Picker::setCameraAuthorizationStatus(Picker::CameraAuthorizationStatus::NotDetermined);
    PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Authorized);
    ui::Application::resetShared();
}

TEST_F(DeviceServicesTest, AnalyticsAppendsToAPrivateLogAndHotPatchOnlyRecords)
{
    auto& analytics = analytics::AnalyticsClient::shared();
    // Leaves no trace in the log: the three lines counted below have no room for it.
    analytics.event("dropped before start");
    analytics.startWithAppkey("analytics-key", analytics::ReportPolicy::SendInterval, "");
    // Only 12 seconds pass before the file is read, far less than this interval, so events reach
    // the log without waiting for a send.
    analytics.setLogSendInterval(3600);
    analytics.setAppVersion("35");
    analytics.event("register_enter");
    analytics.beginLogPageView("Home");
    advance(12);
    analytics.endLogPageView("Home");
    // Ending a page that was not begun writes no line.
    analytics.endLogPageView("Never begun");

    const auto log = ns::Files::read(analytics::AnalyticsClient::logPath());
    ASSERT_TRUE(log);
    std::vector<nlohmann::json> lines;
    std::istringstream stream(*log);
    // The log holds one JSON document a line, and parse throws on a blank or broken one.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(nlohmann::json::parse(line));
    // One line comes before the event, and the page adds a single line when it ends, with the time
    // since it began; beginning it adds none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "register_enter");
    EXPECT_EQ(lines[1]["version"], "35");
    EXPECT_EQ(lines[2]["page"], "Home");
    EXPECT_EQ(lines[2]["seconds"], 12);
    // The braces zero the struct, so if stat fails the mode reads 0 and the permission check fails
    // too.
    struct stat info {};
    ::stat(analytics::AnalyticsClient::logPath().c_str(), &info);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto& patches = hotpatch::PatchClient::shared();
    patches.startWithAppKey("0123456789abcdef");
    patches.sync();
    patches.sync();
    // The repeated sync is listed twice, so calls are recorded one by one and not merged.
    EXPECT_THAT(patches.calls(), ElementsAre("start", "sync", "sync"));
}

} // namespace

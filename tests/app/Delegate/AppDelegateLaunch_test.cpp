/*
 * Launches the delegate over different stored states and checks what start-up leaves in the
 * clients, the settings, the session and the city record. State a launch should find is written
 * before launch or relaunch, and changes in settings go in before the relaunch that must notice
 * them. The position report tests then move the clock with advance and count the
 * UserUploadPosition requests that reach the transport.
 */
#include "app/Delegate/DelegateTest.h"

#include "Models/Records/KvrRecordStore.h"
#include "Models/Settings/ViewControllerFirstLoadSettings.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkConfig.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/hotpatch/PatchClient.h"
#include "services/im/ChatClient.h"
#include "ViewControllers/StartViewController/StartViewController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Preference keys that a launch with a new build number removes and a launch with the same build
// leaves alone.
constexpr const char* kForgottenKeys[] = {"ShouldCleanPOICache", "FirstLoadAboutMe", "FirstLoginForGlowMeet2Meet",
                                          "user_has_show_custom_category_key_3.0.1",
                                          "FirstLoadMyselfGodCategoryPreferencesKey"};

class AppDelegateLaunchTest : public DelegateTest {
protected:
    static void setForgottenKeys()
    {
        for (const char* key : kForgottenKeys)
            ns::UserDefaults::standardUserDefaults().setBool(true, key);
    }

    // Counts keys that are present, whatever their value, so 0 means removed and not merely set to
    // false.
    static size_t keptKeys()
    {
        size_t kept = 0;
        for (const char* key : kForgottenKeys)
            kept += ns::UserDefaults::standardUserDefaults().hasObjectForKey(key) ? 1 : 0;
        return kept;
    }

    // One file in the documents folder stands for the per-user caches that a new build deletes.
    static std::filesystem::path perUserCache()
    {
        return ns::DataRoot::documents() / ".timelineSettingsArchiver";
    }
};

TEST_F(AppDelegateLaunchTest, FirstLaunchStartsEveryClientAsAVisitorWithTheWholeCountry)
{
    auto& app = launch();

    // The vector comparison fixes the order too: one start, before both syncs.
    EXPECT_EQ(svc::hotpatch::PatchClient::shared().calls(), (std::vector<std::string>{"start", "sync", "sync"}));
    const auto& network = net::NetworkConfig::shared();
    EXPECT_EQ(network.baseUrl(), testSettings().apiEndpoint);
    EXPECT_EQ(network.acceptableContentTypes(),
              (std::set<std::string>{"application/json", "text/plain", "text/javascript", "text/json", "text/html"}));
    // Requests from launch may or may not still be running here, so the indicator is compared with
    // the live count instead of a fixed value.
    EXPECT_EQ(ui::Application::shared().isNetworkActivityIndicatorVisible(), network.runningRequests() > 0);
    ASSERT_TRUE(app.window());
    EXPECT_EQ(ui::Application::shared().keyWindow(), app.window());
    EXPECT_TRUE(std::dynamic_pointer_cast<StartViewController>(app.window()->rootViewController()));

    EXPECT_EQ(app.locationManager().activityType(), svc::map::ActivityType::Fitness);
    EXPECT_TRUE(app.mapLocationService().isUpdating());
    ASSERT_TRUE(app.timerSource());
    EXPECT_TRUE(app.timerSource()->isRunning());
    EXPECT_TRUE(app.firstLaunch());

    const auto& analytics = svc::analytics::AnalyticsClient::shared();
    EXPECT_TRUE(analytics.isStarted());
    EXPECT_EQ(analytics.policy(), svc::analytics::ReportPolicy::SendInterval);
    EXPECT_EQ(analytics.sendInterval(), 3600);
    const auto records = ns::Files::read(svc::analytics::AnalyticsClient::logPath());
    ASSERT_TRUE(records);
    // The log holds one JSON record per line, so the text up to the first newline is the earliest
    // record. Without a newline, find gives npos and substr takes the whole text.
    const auto start = nlohmann::json::parse(records->substr(0, records->find('\n')));
    EXPECT_EQ(start["kind"], "start");
    EXPECT_EQ(start["version"], testSettings().version);
    const auto& push = svc::push::PushClient::shared();
    EXPECT_TRUE(push.isStarted());
    EXPECT_EQ(push.channel(), "官网");
    EXPECT_TRUE(push.isProduction());
    EXPECT_EQ(push.notificationTypes(), svc::push::Badge | svc::push::Sound | svc::push::Alert);

    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().timeLineFirstLoad);
    EXPECT_TRUE(std::filesystem::is_directory(ns::DataRoot::documents() / ".userProfiles"));
    // With no stored record and no fix, the browsed city falls back to the whole country and is
    // saved as such, while the GPS city stays empty.
    EXPECT_EQ(app.displayCity(), "全国");
    EXPECT_EQ(app.gpsCity(), "");
    EXPECT_EQ(KvrRecordStore::cityInfo().lastDisplayCityName, "全国");
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), testSettings().guestToken);
    EXPECT_FALSE(svc::im::ChatClient::sharedClient().loginManager().isLogined()); // a visitor stays out of IM
}

TEST_F(AppDelegateLaunchTest, ANewBuildCleansPerUserCachesAndKeysWhileTheSameBuildKeepsThem)
{
    launch();
    // Everything is seeded after the first launch, so the relaunch with the same build is the
    // first to meet it and has to leave all five keys and the file in place.
    archiveSignedInUser("user-token-1");
    setForgottenKeys();
    ASSERT_TRUE(ns::Files::writeAtomically(perUserCache(), "{}"));

    relaunch();
    EXPECT_EQ(keptKeys(), std::size(kForgottenKeys));
    EXPECT_TRUE(std::filesystem::exists(perUserCache()));

    // Only the build number changes between the two relaunches, so the clean-up can be put down to
    // it. The session is not part of that clean-up: token, nickname and IM login survive.
    changeSettings([](KvrSettings& settings) { settings.buildNumber = "36"; });
    relaunch();
    EXPECT_EQ(keptKeys(), 0u);
    EXPECT_FALSE(std::filesystem::exists(perUserCache()));
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), "user-token-1");
    EXPECT_EQ(MySelfSingleton::sharedInstance().nickname(), "小林");
    EXPECT_EQ(svc::im::ChatClient::sharedClient().loginManager().currentAccount(), "user-token-1");
}

TEST_F(AppDelegateLaunchTest, TheNetworkIndicatorShowsWhileAnyRequestRuns)
{
    auto& app = launch();
    const auto& indicator = ui::Application::shared();
    EXPECT_FALSE(indicator.isNetworkActivityIndicatorVisible());
    // The two replies end at 1 s and 1.5 s, and the second is a failure, so the indicator must
    // also go off when a request ends in an error.
    transport->replyOnce("UserUploadPosition", FakeTransport::json({{"code", "8000"}}).after(1));
    transport->replyOnce("UserUploadPosition", FakeTransport::failure().after(1.5));
    app.userUploadPositionRequest();
    app.userUploadPositionRequest();
    EXPECT_TRUE(indicator.isNetworkActivityIndicatorVisible());
    advance(1);
    EXPECT_TRUE(indicator.isNetworkActivityIndicatorVisible());  // the second still runs
    advance(0.5);
    EXPECT_FALSE(indicator.isNetworkActivityIndicatorVisible());
}

TEST_F(AppDelegateLaunchTest, AStoredCityRecordIsRestoredBeforeAnyFix)
{
    KvrRecordStore::configureDefaultDatabase();
    KvrRecordStore::saveCities("上海", "杭州");
    // Drops the database opened for seeding, so launch has to set up its own and read the cities
    // back from storage.
    store::Database::resetDefault();

    auto& app = launch();
    EXPECT_EQ(app.displayCity(), "上海");
    EXPECT_EQ(app.gpsCity(), "杭州");
}

class PositionReportTest : public DelegateTest {
protected:
    // Needs at least one report to have been sent, because back() on an empty list is undefined.
    // Callers advance the clock or request a report first.
    nlohmann::json lastReport() const { return transport->receivedFor("UserUploadPosition").back().body; }
};

TEST_F(PositionReportTest, FirstReportAfterTwoSecondsThenEveryFiveMinutes)
{
    launch();
    // The tab bar reports once as it comes on screen; the timer's reports come on top of that.
    const auto onScreen = sentCount("UserUploadPosition");
    // The steps add up to 1.9, 2.0, 301.9 and 302 seconds after launch, so each due time is
    // checked just before and exactly when it is reached.
    advance(1.9);
    EXPECT_EQ(sentCount("UserUploadPosition"), onScreen);
    advance(0.1);
    EXPECT_EQ(sentCount("UserUploadPosition"), onScreen + 1);
    advance(299.9);
    EXPECT_EQ(sentCount("UserUploadPosition"), onScreen + 1);
    advance(0.1);
    EXPECT_EQ(sentCount("UserUploadPosition"), onScreen + 2);
}

TEST_F(PositionReportTest, ResigningActiveSuspendsTheReportsUntilTheNextActivation)
{
    launch();
    advance(2);
    const auto beforeResigning = sentCount("UserUploadPosition");
    ui::Application::shared().resignActive();
    EXPECT_FALSE(delegate->firstLaunch());
    // Reports would have fallen due at 302, 602 and 902 seconds, but the suspended timer delivers
    // a single one on activation instead of three.
    advance(1000);
    EXPECT_EQ(sentCount("UserUploadPosition"), beforeResigning);

    ui::Application::shared().becomeActive();
    runUntilIdle();
    EXPECT_EQ(sentCount("UserUploadPosition"), beforeResigning + 1); // the report that fell due meanwhile
    advance(300);
    EXPECT_EQ(sentCount("UserUploadPosition"), beforeResigning + 2);
}

TEST_F(PositionReportTest, AVisitorReportsTheGuestTokenWithEmptyProfileFields)
{
    // A visitor whose session still holds the fields of a user who signed out.
    archiveSignedInUser(testSettings().guestToken);
    launch();
    // Set before the two-second report falls due, so that report carries the position. Coordinates
    // travel as strings without padding zeros.
    delegate->setLocationCoordinate2D({31.25, 121.5});
    advance(2);

    const auto report = lastReport();
    EXPECT_EQ(report["token"], testSettings().guestToken);
    EXPECT_EQ(report["lat"], "31.25");
    EXPECT_EQ(report["lng"], "121.5");
    for (const char* field : {"nickname", "age", "gender", "avatar", "playgames"})
        EXPECT_EQ(report[field], "") << field;
}

TEST_F(PositionReportTest, ASignedInUserReportsTheSessionFields)
{
    // Archived before launch, which restores the session that the report draws on.
    archiveSignedInUser("user-token-1");
    launch();
    delegate->userUploadPositionRequest();
    runUntilIdle();

    const auto report = lastReport();
    EXPECT_EQ(report["token"], "user-token-1");
    // No coordinate was set in this test, and the latitude goes out as "0", not as an empty
    // string.
    EXPECT_EQ(report["lat"], "0");
    EXPECT_EQ(report["nickname"], "小林");
    EXPECT_EQ(report["gender"], "1");
    EXPECT_EQ(report["avatar"], "http://img/a.jpg");
    EXPECT_EQ(report["age"], "27");
    EXPECT_EQ(report["playgames"], "");
}

} // namespace
} // namespace kvr::test

/*
 * Feeds messages through the fake chat server and watches how the tab bar reacts: notices
 * reposted, sounds and vibrations, unread counts and local notifications. The fixture logs in and
 * shows the bar before each test, so arrivals reach a bar that is already listening. Delivery is
 * followed by running until idle, because the effects are checked only once the queue has drained.
 * Sounds are limited to one in three seconds of test time, so tests move the clock on purpose to
 * fall inside or outside that window.
 */
#include "MainTabBarTest.h"

#include "KvrServiceAccounts.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <any>

namespace kvr::test {
namespace {

// Plays the ordinary chat partner, in contrast to the service accounts.
constexpr const char* kFriend = "0123456789abcdef0123456789abcdef";

class MainTabBarImTest : public MainTabBarTest {
protected:
    // The base fixture comes first, since the login and the bar build on it. The decoder is
    // registered before any message is delivered, so it is ready for the custom ones.
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        svc::im::ChatClient::sharedClient().registerCustomDecoder(std::make_shared<ZIZECustomAttachmentDecoder>());
        logIn();
        showTabBar();
    }

    static svc::im::Session p2p(const std::string& id) { return {id, svc::im::SessionType::P2P}; }

    // The session id doubles as the sender, also for a team session.
    void deliverText(const svc::im::Session& session)
    {
        imServer().deliverText(session, session.sessionId, "hello");
        runUntilIdle();
    }

    // This is a running total since the start of the test, so a caller that acts several times has
    // to compare differences.
    size_t vibrations() const { return ui::Application::shared().playedSystemSounds().size(); }
};

TEST_F(MainTabBarImTest, CustomNoticesAreRepostedOnlyFromTheirNoticeAccount)
{
    struct Case {
        int type;
        KvrSystemAccount account;
        const char* notice;
        nlohmann::json object;
    };
    const nlohmann::json data = {{"request_model", {{"id", "r1"}}}, {"response_model", {{"god", "g"}}}, {"request_id", "77"}};
    // Each type posts a different part of the data: 101 only the request model, 102 an object made
    // of the response model and the request id, 105 and 106 the whole data.
    const Case cases[] = {
        {101, KvrSystemAccount::GrabOrderNotice, "notify_ridiro_model", data["request_model"]},
        {102, KvrSystemAccount::OrderRequest, "notify_god_confirmed_model",
         {{"response_model", data["response_model"]}, {"request_id", "77"}}},
        {105, KvrSystemAccount::OfficialNotice, "notify_official_model", data},
        {106, KvrSystemAccount::OneYuanGrab, "notify_yiyuan_competeOrder_model", data},
    };
    std::vector<std::pair<std::string, nlohmann::json>> posted;
    std::vector<ns::ObserverToken> observers;
    for (const auto& c : cases)
        observers.push_back(ns::NotificationCenter::defaultCenter().addObserver(c.notice, [&](const ns::Notification& n) {
            // The posted object must be held as JSON itself, because any_cast throws for any other
            // type.
            posted.emplace_back(n.name, std::any_cast<nlohmann::json>(n.object));
        }));
    const auto content = [&](int type) { return nlohmann::json{{"type", type}, {"data", data}}.dump(); };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // from its own account: posted with its object
        imServer().deliverCustom(p2p(KvrServiceAccounts::accountId(c.account)), "sender", content(c.type));
        runUntilIdle();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].first, c.notice);
        EXPECT_EQ(posted[0].second, c.object);
        posted.clear();
        // from an ordinary user, claiming to be the service, or from another notice account: dropped
        const auto forged = nlohmann::json{{"token", "x"}, {"is_admin_send", true}};
        // The sender id and the extension claim the service, but the session is the friend's.
        // Dropping it shows that the sender's claim is not what counts.
        imServer().deliverCustom(p2p(kFriend), KvrServiceAccounts::accountId(c.account), content(c.type), forged);
        // A genuine notice account is not enough either, as it must be the one that belongs to the
        // type.
        imServer().deliverCustom(p2p(KvrServiceAccounts::accountId(KvrSystemAccount::SystemNotice)), "sender", content(c.type));
        runUntilIdle();
        EXPECT_TRUE(posted.empty());
    }
}

TEST_F(MainTabBarImTest, MessagesSoundAtMostOnceInThreeSeconds)
{
    // Messages arrive at 0, 0.5, 1, 1.5 and 2 seconds, and the loop leaves the clock at 2.5. The
    // half second after it reaches exactly 3, which already allows the next sound.
    for (int i = 0; i < 5; ++i) {
        deliverText(p2p(kFriend));
        advance(0.5);
    }
    EXPECT_EQ(vibrations(), 1u);
    advance(0.5);  // three seconds after the first
    deliverText(p2p(kFriend));
    EXPECT_EQ(vibrations(), 2u);

    ui::Application::shared().enterBackground();
    // Five seconds is past the limit, so only being in the background can explain the silence.
    advance(5);
    deliverText(p2p(kFriend));
    EXPECT_EQ(vibrations(), 2u);
}

TEST_F(MainTabBarImTest, IncomingMessagesRingTheMessageSoundAtMostOnceInThreeSeconds)
{
    auto& service = KvrZazService::sharedInstance();
    // Clearing the player shows that an arriving message creates one, and makes its play count
    // start afresh.
    service.setPlayer(nullptr);
    for (int message = 0; message < 5; ++message) {
        deliverText(p2p(kFriend));
        advance(0.5);
    }
    ASSERT_TRUE(service.player());
    EXPECT_EQ(service.player()->file().filename(), "messageTip.wav");
    EXPECT_EQ(service.player()->playCount(), 1);
    advance(0.5);
    deliverText(p2p(kFriend));
    EXPECT_EQ(service.player()->playCount(), 2) << "3 s after the first";

    service.setPlayer(nullptr);
    // Points the bundle at a directory without the sound file. Three seconds pass as well, so that
    // the time limit is not what prevents the player.
    ZazKit::setMainBundlePath(dataRoot());
    advance(3);
    deliverText(p2p(kFriend));
    EXPECT_FALSE(service.player()) << "no sound file, no player";
    // The path is static state and would otherwise carry over into later tests.
    ZazKit::setMainBundlePath({});
}

TEST_F(MainTabBarImTest, TheReminderSwitchesDecideWhatPlays)
{
    struct Case {
        const char* push;
        const char* vibration;
        size_t vibrations;
    };
    // Vibration needs both switches on, and a switch that was never stored counts as on.
    const Case cases[] = {{"0", "1", 0}, {"1", "1", 1}, {nullptr, nullptr, 1}, {"1", "0", 0}};
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.push ? c.push : "-") << (c.vibration ? c.vibration : "-"));
        c.push ? defaults.setObject(c.push, MainTabBarController::kMessagePushSwitch)
               : defaults.removeObjectForKey(MainTabBarController::kMessagePushSwitch);
        c.vibration ? defaults.setObject(c.vibration, MainTabBarController::kChatVibrationSwitch)
                    : defaults.removeObjectForKey(MainTabBarController::kChatVibrationSwitch);
        // Moves past the three-second limit, so each row is decided by its switches alone.
        advance(3);
        tabBar->playSoundAndVibration();
        // The total keeps growing over the rows, so only the increase since the last row is
        // compared.
        EXPECT_EQ(vibrations() - before, c.vibrations);
        before = vibrations();
    }
}

TEST_F(MainTabBarImTest, SilencedTeamsAndSilencedGodsStayQuietButStillGetNotices)
{
    imServer().joinTeam({"team-1", "Quiet", svc::im::TeamType::Normal, false, {}});
    runUntilIdle();
    EXPECT_FALSE(tabBar->needShowNotification("team-1"));
    // A team the user is not in does not count as silenced.
    EXPECT_TRUE(tabBar->needShowNotification("team-not-mine"));
    deliverText({"team-1", svc::im::SessionType::Team});
    // Nothing has sounded earlier in this test, so the silence cannot come from the time limit.
    EXPECT_EQ(vibrations(), 0u);

    auto god = std::make_shared<GodInfo>();
    god->is_silence = "1";
    MySelfSingleton::sharedInstance().setGod_model(god);
    int grabs = 0;
    auto observer = ns::NotificationCenter::defaultCenter().addObserver(MainTabBarController::kGrabOrderNotice,
                                                                         [&](const ns::Notification&) { ++grabs; });
    imServer().deliverCustom(p2p(KvrServiceAccounts::accountId(KvrSystemAccount::GrabOrderNotice)), "s",
                         R"({"type":101,"data":{"request_model":{}}})");
    runUntilIdle();
    // Silence affects the sound only, and the notice is still posted.
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(vibrations(), 0u);
}

TEST_F(MainTabBarImTest, UnreadCountsSplitTheOrderAccountFromOtherChats)
{
    const auto orders = p2p(KvrServiceAccounts::accountId(KvrSystemAccount::OrderRequest));
    for (int i = 0; i < 3; ++i)
        deliverText(orders);
    deliverText(p2p(kFriend));
    deliverText(p2p(KvrServiceAccounts::accountId(KvrSystemAccount::SystemNotice)));

    // Three order messages go to the order label. The friend and the system notice make up the 2
    // on the message label and the app icon, which leaves the orders out.
    EXPECT_EQ(tabBar->orderCompleteGodCountLabel()->text(), "3");
    EXPECT_FALSE(tabBar->orderCompleteGodCountLabel()->isHidden());
    EXPECT_EQ(tabBar->messageCountLabel()->text(), "2");
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 2);

    svc::im::ChatClient::sharedClient().conversationManager().deleteAllMessages(true);
    runUntilIdle();
    EXPECT_TRUE(tabBar->orderCompleteGodCountLabel()->isHidden());
    EXPECT_TRUE(tabBar->messageCountLabel()->isHidden());
}

TEST_F(MainTabBarImTest, ATeamSessionOfATeamTheUserLeftIsDroppedAtOnce)
{
    const svc::im::Session team{"team-gone", svc::im::SessionType::Team};
    // The user never joined this team, so the arriving message opens a session that has to be
    // removed both from the recent list and on the server.
    deliverText(team);
    const auto recents = svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions();
    EXPECT_TRUE(std::none_of(recents.begin(), recents.end(), [&](const auto& r) { return r.session == team; }));
    EXPECT_EQ(imServer().deletedRemoteSessions(), std::vector<svc::im::Session>{team});
}

TEST_F(MainTabBarImTest, LocalNotificationsCarryTheSessionAndFollowTheSoundThrottle)
{
    auto message = imServer().deliverText(p2p(kFriend), kFriend, "hi", {{"name", "Ann"}, {"avatar", "a.png"}});
    runUntilIdle();  // the arrival sounded
    tabBar->showNotificationWithMessage(message);
    const auto& scheduled = ui::Application::shared().scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    // The name comes from the message extension and not from the sender id.
    EXPECT_EQ(scheduled[0].alertBody, "Ann:hi");
    EXPECT_TRUE(scheduled[0].soundName.empty());  // within 3 s of the arrival's sound
    EXPECT_EQ(scheduled[0].userInfo["ConversationChatter"], kFriend);
    EXPECT_EQ(scheduled[0].userInfo["EaseMessage"]["name"], "Ann");

    message->remoteExt = nullptr;
    advance(3);
    tabBar->showNotificationWithMessage(message);
    // Within the time limit a notification is still scheduled, only without sound, so the missing
    // extension is what stops this one.
    EXPECT_EQ(scheduled.size(), 1u);  // no extension: nothing scheduled
}

} // namespace
} // namespace kvr::test

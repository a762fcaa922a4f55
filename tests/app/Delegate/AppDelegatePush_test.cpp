/*
 * Drives push messages into a launched AppDelegate and checks what it counts, posts, keeps or
 * opens. Messages mostly enter through PushServer over the shared PushClient, which hands back a
 * drop reason; some tests call the delegate directly. What a remote notification does depends on
 * two states that the tests arrange first: whether the application is active and whether a tab bar
 * exists. One that is opened before the tab bar exists waits in remoteUserInfo, which is null
 * again once the tab bar has acted on it.
 */
#include "app/Delegate/DelegateTest.h"

#include "KvrPushService.h"
#include "MainTabBarController.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "foundation/NotificationCenter.h"
#include "services/im/ChatClient.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvr::test {
namespace {

// The token of the user archived as signed in; named apart from the seed account's kUserToken
// (support/SeedAccount.h), which the tests compiled in one batch with this file read.
constexpr const char* kSignedInToken = "user-token-1";

// countedSinceLastLook() reports in this order, so an expected list with several names has to
// follow it.
const char* const kCounters[] = {"notify_dongtai_created", "notify_dongtai_replyed", "created_offical_activity",
                                 "notify_coupon", "notify_wanjia_peiwan", "notify_youshen_peiwan",
                                 "notify_feed_favourite"};

// Collects the effects of a message: watched names posted to the notification centre and counters
// that moved.
class PushTest : public DelegateTest {
protected:
    void SetUp() override
    {
        DelegateTest::SetUp();
        // Only these four names are watched, so an empty postedNames says nothing about other
        // notifications.
        for (const char* name : {"notify_dongtai_created", "notify_coupon", "notify_request_exprised",
                                 "notify_youshen_peiwan"})
            observers.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, [this](const ns::Notification& posted) { postedNames.push_back(posted.name); }));
    }

    // The archive has to exist before launch(): archiveSignedInUser() drops the session in memory,
    // so the launched app can know the user only from what was stored.
    void launchSignedIn()
    {
        archiveSignedInUser(kSignedInToken);
        launch();
    }

    /// The counters that moved since the last call.
    std::vector<std::string> countedSinceLastLook()
    {
        std::vector<std::string> moved;
        for (const char* counter : kCounters) {
            const long now = NotifyMessageManager::getNotifyMessage(counter);
            // A name not seen before gets 0 from operator[], so the first call reports the
            // counters that are not zero. If a counter goes from 0 to 1 it is listed once, and a
            // second call with no message in between leaves it out.
            if (now != lastCounts[counter])
                moved.emplace_back(counter);
            lastCounts[counter] = now;
        }
        return moved;
    }

    // Drains the queue before returning, so a test can check the effects on the next line.
    void deliverRemote(const nlohmann::json& payload)
    {
        svc::push::PushServer(svc::push::PushClient::shared()).deliverRemoteNotification(payload);
        runUntilIdle();
    }

    // A running total, not the last delivery; compare it before and after.
    size_t handedToPushClient() const { return svc::push::PushClient::shared().handledNotifications().size(); }

    std::vector<ns::ObserverToken> observers;
    std::vector<std::string> postedNames;
    std::map<std::string, long> lastCounts;
};

// Sends each kind of custom message to one signed-in app, without relaunching. The counters carry
// over from case to case, which is why each expectation is a difference and not an absolute count.
TEST_F(PushTest, CustomMessagesCountPostAndAreIgnoredWhenMalformed)
{
    struct Case {
        nlohmann::json extras;
        std::vector<std::string> counted;
        std::vector<std::string> posted;
        svc::push::DropReason dropped;
    };
    // Counting and posting are independent: "request_exprised" posts without counting,
    // "created_offical_activity" counts without a watched post, and "user_opened_client" does
    // neither yet is not dropped. A default drop reason means that the message was accepted.
    // Fields must be texts, so a number such as 7 for "user_token" is treated like a missing
    // field.
    const Case cases[] = {
        {{{"type", "dongtai_created"}, {"user_token", "author-2"}}, {"notify_dongtai_created"}, {"notify_dongtai_created"}, {}},
        {{{"type", "dongtai_created"}, {"user_token", kSignedInToken}}, {}, {}, "the user's own post"},
        {{{"type", "dongtai_created"}, {"user_token", 7}}, {}, {}, "a custom message without a text \"user_token\""},
        {{{"type", "dongtai_replyer_avatar"}, {"url", "http://img/r.jpg"}}, {"notify_dongtai_replyed"}, {}, {}},
        {{{"type", "dongtai_replyer_avatar"}}, {}, {}, "a custom message without a text \"url\""},
        {{{"type", "created_offical_activity"}}, {"created_offical_activity"}, {}, {}},
        {{{"type", "received_coupon"}}, {"notify_coupon"}, {"notify_coupon"}, {}},
        {{{"type", "request_exprised"}, {"request_id", "r1"}, {"status", "4"}, {"request_status", "2"}},
         {},
         {"notify_request_exprised"}, {}},
        {{{"type", "request_exprised"}, {"request_id", 1}, {"status", "4"}, {"request_status", "2"}}, {}, {}, "a custom message without a text \"request_id\""},
        {{{"type", "auto_finished_order_tobuyer"}}, {"notify_wanjia_peiwan"}, {}, {}},
        {{{"type", "customer_choosed_god"}}, {"notify_youshen_peiwan"}, {"notify_youshen_peiwan"}, {}},
        {{{"type", "dongtai_created_warn_fans"}}, {"notify_feed_favourite"}, {}, {}},
        {{{"type", "user_opened_client"}}, {}, {}, {}},
        {{{"type", "something_new"}}, {}, {}, "a custom message of unknown type \"something_new\""},
        {{{"type", 12}}, {}, {}, "a custom message without a text \"type\""},
        {{{"kind", "received_coupon"}}, {}, {}, "a custom message without a text \"type\""},
    };
    launchSignedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extras.dump());
        postedNames.clear();
        // Declared inside the loop so that a reason from an earlier case cannot pass for this
        // one's.
        svc::push::DropReason dropped;
        svc::push::PushServer(svc::push::PushClient::shared())
            .deliverCustomMessage({{"extras", c.extras}}, [&dropped](const svc::push::DropReason& reason) { dropped = reason; });
        runUntilIdle();
        EXPECT_EQ(countedSinceLastLook(), c.counted);
        EXPECT_EQ(postedNames, c.posted);
        EXPECT_EQ(dropped, c.dropped);
    }
    // The fourth case stored this URL. The fifth, which has no "url", was dropped and must not
    // have overwritten it.
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageForString("notify_dongtai_replyed_avatar"), "http://img/r.jpg");

    // Called directly, the delegate returns the drop reason itself. A text under "extras" and a
    // payload that is no dictionary at all get the same answer.
    EXPECT_EQ(delegate->networkDidReceiveMessage({{"extras", "received_coupon"}}), "a custom message without an \"extras\" dictionary");
    EXPECT_EQ(delegate->networkDidReceiveMessage(nlohmann::json::array()), "a custom message without an \"extras\" dictionary");
    EXPECT_TRUE(countedSinceLastLook().empty());
}

// The same "received_coupon" message that counts and posts for a signed-in user has no effect
// without an archived session.
TEST_F(PushTest, AVisitorsCustomMessagesAreIgnored)
{
    launch();
    EXPECT_EQ(delegate->networkDidReceiveMessage({{"extras", {{"type", "received_coupon"}}}}), "a visitor gets no custom messages");
    EXPECT_TRUE(postedNames.empty());
}

TEST_F(PushTest, RemoteNotificationsOpenNothingWhileActiveAndAreKeptBeforeTheTabBarExists)
{
    // The start screen waits for its settings, so the tab bar does not exist yet.
    transport->replyOnce("GetSimpleSetting", FakeTransport::json({{"code", "8000"}}).after(4));
    // The delayed reply has to be scripted before this call, because the start screen asks for its
    // settings during the launch.
    launchSignedIn();
    ASSERT_EQ(delegate->mainController(), nullptr);
    const nlohmann::json replied{{"type", "dongtai_replyed"}, {"avatar", "http://img/r.jpg"}};
    // The application is still active here: the reply is counted, but nothing is kept for opening
    // later.
    deliverRemote(replied);
    EXPECT_EQ(countedSinceLastLook(), std::vector<std::string>{"notify_dongtai_replyed"});
    EXPECT_TRUE(delegate->remoteUserInfo().is_null());

    // From here on a notification is treated as opened by the user, so an acceptable one is kept
    // until a tab bar can show it.
    ui::Application::shared().resignActive();
    struct Case {
        nlohmann::json payload;
        bool kept;
        svc::push::DropReason dropped;
    };
    const std::string badLink = "a web page notification whose link is not http or https";
    // A payload is kept as it came once its fields pass the checks. An unfamiliar type such as
    // "chat_whatever" is kept too, since it is only judged when there is a tab bar to open a chat
    // on. Web pages need a text "title" and a link whose scheme is http or https, so "tel:10086"
    // is refused.
    const Case cases[] = {
        {replied, true, {}},
        {{{"type", "request_will_exprise"}}, true, {}},
        {{{"type", "webpage"}, {"title", "活动"}, {"url", "https://kestrova.example/a"}, {"share_img", ""}}, true, {}},
        {{{"EaseMessage", {{"token", "t"}}}, {"ConversationChatter", "c"}}, true, {}},
        {{{"type", "chat_whatever"}}, true, {}},
        {{{"type", "reserve_warning"}}, false, "a reservation warning opens nothing"},
        {{{"type", "webpage"}, {"title", "x"}, {"url", "javascript:alert(1)"}, {"share_img", ""}}, false, badLink},
        {{{"type", "webpage"}, {"title", "x"}, {"url", "tel:10086"}, {"share_img", ""}}, false, badLink},
        {{{"type", "webpage"}, {"url", "https://kestrova.example/a"}}, false, "a remote notification without a text \"title\""},
        {{{"type", "dongtai_replyed"}, {"avatar", 3}}, false, "a remote notification without a text \"avatar\""},
        {{{"type", 42}}, false, "a remote notification without a text \"type\""},
        {nlohmann::json::array(), false, "a remote notification that is not a dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        // Clears what the previous case kept; otherwise a dropped payload could seem to have been
        // kept.
        delegate->setRemoteUserInfo(nullptr);
        const size_t handed = handedToPushClient();
        bool completed = false;
        delegate->didReceiveRemoteNotification(c.payload, [&completed] { completed = true; });
        EXPECT_EQ(delegate->remoteUserInfo(), c.kept ? c.payload : nlohmann::json());
        // The push client is handed every payload, dropped ones included, and the completion
        // handler runs in both cases. The system waits for that handler, so no early return may
        // skip it.
        EXPECT_EQ(handedToPushClient(), handed + 1);
        EXPECT_TRUE(completed);
        // Through the push client, the app tells why it dropped the notification.
        svc::push::DropReason dropped;
        // A second delivery of the same payload, needed because the direct call above gives its
        // caller no reason. It comes after the checks on remoteUserInfo, which it may set again.
        svc::push::PushServer(svc::push::PushClient::shared())
            .deliverRemoteNotification(c.payload, [&dropped](const svc::push::DropReason& reason) { dropped = reason; });
        runUntilIdle();
        // The reason is compared for dictionaries only; for the array the case rests on the direct
        // call above.
        if (c.payload.is_object())
            EXPECT_EQ(dropped, c.dropped);
    }
}

// Covers the hand-over from an early event to the tab bar: the event arrives while the start
// screen is waiting, and the chosen tab is read after the tab bar has appeared.
TEST_F(PushTest, TheTabBarOpensOnTheTabThatANotificationOrAQuickActionFromBeforeAsksFor)
{
    struct Case {
        const char* name;
        std::function<void(AppDelegate&)> before;
        long tab;
    };
    // The last case passes the number 1 as its type. It matches no quick action, so the tab bar
    // stays on its first tab, index 0.
    const Case cases[] = {
        {"a notification tapped before the client ran",
         [this](AppDelegate&) {
             ui::Application::shared().resignActive();
             deliverRemote({{"type", "chat_whatever"}});
         },
         MainTabBarController::kMessageTab},
        {"the time line quick action",
         [](AppDelegate& app) { app.performActionForShortcutItem({{"type", "TimeLine"}}, nullptr); },
         MainTabBarController::kExplorationTab},
        {"another quick action", [](AppDelegate& app) { app.performActionForShortcutItem({{"type", 1}}, nullptr); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start screen waits for its settings, so the tab bar comes only after the case's event.
        transport->replyOnce("GetSimpleSetting", FakeTransport::json({{"code", "8000"}}).after(4));
        // The first case archives the user and launches. Later ones relaunch on the same data
        // root, so the user is still signed in, while the shared Application is reset and the
        // first case's resignActive() does not leak into them.
        if (delegate)
            relaunch();
        else
            launchSignedIn();
        // Guards the premise of the test: with a tab bar already there, the event would be handled
        // at once and not held back.
        ASSERT_EQ(delegate->mainController(), nullptr);
        c.before(*delegate);
        // Five seconds outlast the four-second settings reply, so the tab bar exists afterwards.
        advance(5);
        const auto tabBar = delegate->mainController();
        ASSERT_TRUE(tabBar);
        EXPECT_EQ(tabBar->selectedIndex(), c.tab);
        // Null shows that the kept notification was used up and will not open again.
        EXPECT_TRUE(delegate->remoteUserInfo().is_null());
    }
}

// Installs a tab bar by hand instead of waiting for the start screen, so that an opened
// notification is acted on at once.
class PushWithTabBarTest : public PushTest {
protected:
    void SetUp() override
    {
        PushTest::SetUp();
        launchSignedIn();
        tabBar = std::make_shared<MainTabBarController>();
        windows.push_back(show(tabBar));
        delegate->setMainController(tabBar);
        // Comes last, so the sign-in and the tab bar's set-up run as in an active application and
        // only the notifications find it inactive.
        ui::Application::shared().resignActive();
    }

    // Casting to a reference throws std::bad_cast if the tab holds no navigation controller, so a
    // wrong set-up fails here and not later.
    ui::NavigationController& selectedTab() const
    {
        return dynamic_cast<ui::NavigationController&>(*tabBar->selectedViewController());
    }

    std::shared_ptr<MainTabBarController> tabBar;
    // Holds the shown window for as long as the test runs.
    std::vector<std::shared_ptr<ui::Window>> windows;
};

TEST_F(PushWithTabBarTest, OpenedNotificationsPushTheirScreenOnTheSelectedTab)
{
    // An extra screen makes the stack two deep. Popping to the root and pushing gives 2 again,
    // whereas pushing alone would give 3.
    selectedTab().pushViewController(std::make_shared<ui::ViewController>(), false);
    deliverRemote({{"type", "dongtai_replyed"}, {"avatar", "http://img/r.jpg"}});
    ASSERT_EQ(selectedTab().viewControllers().size(), 2u); // popped to the root, then pushed
    auto feedMessages = std::dynamic_pointer_cast<FeedMessagesViewController>(selectedTab().viewControllers().back());
    ASSERT_TRUE(feedMessages);
    // The screen is opened for the signed-in user; the payload carries only an avatar and no
    // token.
    EXPECT_EQ(feedMessages->token(), kSignedInToken);
    EXPECT_EQ(feedMessages->type(), 1);
    EXPECT_TRUE(feedMessages->hidesBottomBarWhenPushed);

    deliverRemote({{"type", "webpage"}, {"title", "活动"}, {"url", "https://kestrova.example/a"}, {"share_img", "s.png"}});
    auto page = std::dynamic_pointer_cast<CommonWebViewController>(selectedTab().viewControllers().back());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), "https://kestrova.example/a");
    EXPECT_EQ(page->shareImageURL(), "s.png");

    // Sent while the web page is still on top, so each notification must replace the screen of the
    // one before.
    deliverRemote({{"type", "request_will_exprise"}});
    EXPECT_TRUE(std::dynamic_pointer_cast<SelectGodViewController>(selectedTab().viewControllers().back()));
    EXPECT_EQ(selectedTab().navigationBar().titleColor(), ui::Color::whiteColor());
    EXPECT_TRUE(delegate->remoteUserInfo().is_null());
}

TEST_F(PushWithTabBarTest, AnOpenedNotificationWithoutAChatToOpenSaysWhy)
{
    const std::string noChat = "a remote notification without an \"EaseMessage\" dictionary opens nothing";
    // "EaseMessage" is checked before "ConversationChatter": the third case names a chat partner
    // but has a text where the dictionary should be, and gets the first reason. The valid case has
    // to stay last, because the tab is checked once after the loop.
    const std::pair<nlohmann::json, svc::push::DropReason> cases[] = {
        {{{"type", "chat_whatever"}}, noChat},
        {{{"aps", {{"alert", "新消息"}}}}, noChat},
        {{{"EaseMessage", "t"}, {"ConversationChatter", "friend-1"}}, noChat},
        {{{"EaseMessage", {{"token", "t"}}}}, "a remote notification without a text \"ConversationChatter\""},
        {{{"EaseMessage", {{"token", "t"}}}, {"ConversationChatter", 7}}, "a remote notification without a text \"ConversationChatter\""},
        {{{"EaseMessage", {{"token", "t"}, {"nameTo", "小雨"}}}, {"ConversationChatter", "friend-1"}}, {}},
    };
    for (const auto& [payload, reason] : cases) {
        SCOPED_TRACE(payload.dump());
        svc::push::DropReason dropped;
        svc::push::PushServer(svc::push::PushClient::shared())
            .deliverRemoteNotification(payload, [&dropped](const svc::push::DropReason& why) { dropped = why; });
        runUntilIdle();
        EXPECT_EQ(dropped, reason);
    }
    EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kMessageTab) << "the last one opened its chat";
}

// Scheduling comes first so that there is something to cancel; receiving the notification must
// then leave the schedule empty.
TEST_F(PushWithTabBarTest, AnOpenedLocalNotificationGoesToTheTabBarAndIsCancelled)
{
    ui::LocalNotification notification;
    notification.userInfo = {{"ConversationChatter", "friend-1"}, {"EaseMessageTo", "friend-1"}};
    ui::Application::shared().scheduleLocalNotification(notification);
    ui::Application::shared().receiveLocalNotification(notification);
    runUntilIdle();
    EXPECT_TRUE(ui::Application::shared().scheduledLocalNotifications().empty());
}

// One registration callback has to feed two services, each of which keeps its own copy of the
// token.
TEST_F(PushTest, TheDeviceTokenGoesToTheImClientAndThePushClient)
{
    launch();
    delegate->didRegisterForRemoteNotificationsWithDeviceToken("device-token");
    EXPECT_EQ(svc::im::ChatClient::sharedClient().apnsToken(), "device-token");
    EXPECT_EQ(svc::push::PushClient::shared().deviceToken(), "device-token");
}

// The alias is the session's token, while the only tag is the fixed text "iOS".
TEST_F(PushTest, TagsAndAliasAreTheSessionTokensAndNoneForAVisitor)
{
    launchSignedIn();
    auto& push = svc::push::PushClient::shared();
    KvrPushService::shared().setTagsAndAlias();
    runUntilIdle();
    EXPECT_EQ(push.tags(), std::set<std::string>{"iOS"});
    EXPECT_EQ(push.alias(), kSignedInToken);

    MySelfSingleton::logout();
    // Called again after the logout, because the values are taken from the session at the time of
    // the call. Both must end up empty, so the device no longer carries the former user's alias.
    KvrPushService::shared().setTagsAndAlias();
    runUntilIdle();
    EXPECT_TRUE(push.tags().empty());
    EXPECT_EQ(push.alias(), "");
}

} // namespace
} // namespace kvr::test

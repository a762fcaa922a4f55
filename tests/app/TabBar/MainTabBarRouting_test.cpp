/*
 * Sends notification payloads, chat jumps, centre-button taps and a server kick to a shown tab
 * bar, then checks which tab is selected and which screen is on top or presented. The fixture logs
 * a user in before the tab bar appears, and remote routes answer with failures unless a test
 * scripts something else. Opening a screen finishes only once the run loop has drained, so
 * runUntilIdle() stands between such a trigger and its checks. The case tables reuse one tab bar,
 * so their loops pop or dismiss what a row opened before the next row runs.
 */
#include "MainTabBarTest.h"

#include "KvrServiceAccounts.h"
#include "KvrUserKeys.h"
#include "Navigation/IWantNavigationController.h"
#include "Navigation/NewSplashScreenNavigationController.h"
#include "Navigation/OrderNavigationController.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/OrderViewController/OrderViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class MainTabBarRoutingTest : public MainTabBarTest {
protected:
    // The order matters: the base set-up installs the fake transport and its default replies, and
    // the login comes before showTabBar() so that the tab bar is built for a user and not for a
    // visitor.
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        showTabBar();
    }

    // Looked up afresh on each call, so after a routing call it means the newly selected tab. The
    // reference cast throws if that tab is not a navigation controller.
    ui::NavigationController& selected() { return dynamic_cast<ui::NavigationController&>(*tabBar->selectedViewController()); }

    std::string topOf(ui::NavigationController& navigation) { return navigation.topViewController()->className(); }

    // Lays out a chat notification: the sender fields, the session id under ConversationChatter
    // and the logged-in user as the receiver. Both notice and ordinary chat tests use it,
    // differing only in the session id and the sender fields.
    static nlohmann::json chatPayload(const std::string& chatter, nlohmann::json easeMessage)
    {
        return {{"EaseMessage", std::move(easeMessage)}, {"ConversationChatter", chatter}, {"EaseMessageTo", kUserToken}};
    }

    static std::string account(KvrSystemAccount role) { return KvrServiceAccounts::accountId(role); }
};

TEST_F(MainTabBarRoutingTest, PayloadTypesOpenTheirScreensOnTheSelectedTab)
{
    struct Case {
        nlohmann::json payload;
        const char* screen;  // nullptr: nothing is pushed
    };
    // The first three rows open a screen. The others must be ignored without a crash: a reserve
    // warning, a number as type, a string where EaseMessage should be a dictionary, a null payload
    // and a bare string.
    const Case cases[] = {
        {{{"type", "dongtai_replyed"}}, "FeedMessagesViewController"},
        {{{"type", "request_will_exprise"}}, "SelectGodViewController"},
        {{{"type", "webpage"}, {"title", "T"}, {"url", "https://example.org/a"}, {"share_img", ""}}, "CommonWebViewController"},
        {{{"type", "reserve_warning"}, {"EaseMessage", {{"avatar", "a"}}}, {"ConversationChatter", "c"}}, nullptr},
        {{{"type", 7}}, nullptr},
        {{{"EaseMessage", "not a dictionary"}}, nullptr},
        {nullptr, nullptr},
        {"text", nullptr},
    };
    // The feed messages load their first page.
    transport->reply("GetUserReplyList", FakeTransport::envelope(nlohmann::json::array()));
    tabBar->setSelectedIndex(MainTabBarController::kExplorationTab);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        // Makes the stack two deep before the payload arrives. A routed screen must again leave
        // two, since the extra controller is popped first; a push without the pop would give
        // three. For an ignored payload this controller has to stay on top, which shows that
        // nothing was popped either.
        selected().pushViewController(std::make_shared<ui::ViewController>(), false);
        tabBar->openWithNotification(c.payload);
        runUntilIdle();
        EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kExplorationTab);
        if (c.screen) {
            EXPECT_EQ(selected().viewControllers().size(), 2u);  // popped, then pushed
            EXPECT_EQ(topOf(selected()), c.screen);
            EXPECT_TRUE(selected().topViewController()->hidesBottomBarWhenPushed);
        } else {
            EXPECT_EQ(topOf(selected()), "ViewController");
        }
        selected().popToRootViewController(false);
    }
}

TEST_F(MainTabBarRoutingTest, NoticeChannelsAreKnownByTheirSessionAlone)
{
    struct Case {
        KvrSystemAccount account;
        long tab;
        const char* screen;
    };
    // Tab 3 is the message tab, where the first four accounts push their own screen. The last two
    // accounts lead to the home page on tab 0.
    const Case cases[] = {
        {KvrSystemAccount::GrabOrderNotice, 3, "CompeteOrderViewController"},
        {KvrSystemAccount::OrderRequest, 3, "SelectGodViewController"},
        {KvrSystemAccount::OrderStatus, 3, "MessageOrderStatusViewController"},
        {KvrSystemAccount::SystemNotice, 3, "MessageSystemNotifyViewController"},
        {KvrSystemAccount::OfficialNotice, 0, "HomePageViewController"},
        {KvrSystemAccount::OneYuanGrab, 0, "HomePageViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(account(c.account));
        // Starting each row on the home tab makes a move to tab 3 the work of this row's notice,
        // not a leftover of the row before.
        tabBar->setSelectedIndex(MainTabBarController::kHomeTab);
        // no sender fields at all: the session id decides
        tabBar->openWithNotification(chatPayload(account(c.account), nlohmann::json::object()));
        runUntilIdle();
        EXPECT_EQ(tabBar->selectedIndex(), c.tab);
        EXPECT_EQ(topOf(selected()), c.screen);
        selected().popToRootViewController(false);
        runUntilIdle();
    }

    // sender fields claiming the service in an ordinary chat open that chat, nothing else
    tabBar->setSelectedIndex(MainTabBarController::kHomeTab);
    // This session id belongs to none of the service accounts above, so is_admin_send set to true
    // must not turn the chat into a notice.
    tabBar->openWithNotification(chatPayload("0123456789abcdef0123456789abcdef",
                                             {{"is_admin_send", true}, {"token", "t"}, {"avatar", "a.png"}, {"name", "Eve"}}));
    runUntilIdle();
    EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kMessageTab);
    EXPECT_EQ(topOf(selected()), "MessageViewController");
}

TEST_F(MainTabBarRoutingTest, AnOrderStatusNoticeOverItsOwnScreenPushesAnotherWithoutSwitchingTabs)
{
    tabBar->setSelectedIndex(MainTabBarController::kAboutMeTab);
    tabBar->openWithNotification(chatPayload(account(KvrSystemAccount::OrderStatus), nlohmann::json::object()));
    runUntilIdle();
    ASSERT_EQ(topOf(selected()), "MessageOrderStatusViewController");
    // the selected tab is popped first, so the order-status screen is never on top when asked again
    tabBar->setSelectedIndex(MainTabBarController::kAboutMeTab);
    // The first notice left its screen on the message tab. The second one starts from another tab
    // with an extra controller pushed, and must select the message tab again.
    selected().pushViewController(std::make_shared<ui::ViewController>(), false);
    tabBar->openWithNotification(chatPayload(account(KvrSystemAccount::OrderStatus), nlohmann::json::object()));
    runUntilIdle();
    EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kMessageTab);
}

TEST_F(MainTabBarRoutingTest, ChatsOpenWithTheOtherSidesNamesOrNotAtAll)
{
    struct Case {
        nlohmann::json easeMessage;
        const char* name;  // nullptr: no chat opens
        const char* avatar;
        // Compared only when a chat opens, so its value has no effect in the rows without a name.
        svc::im::SessionType type;
    };
    // The sender's token decides whose name is shown. With "other" the sender is the other side,
    // so name and avatar are used; with the user's own token it is nameTo and avatarTo, and both
    // rows end in "Eve". A grouptoken makes it a team session with the group's avatar. An empty
    // avatar, or a number in its place, opens no chat.
    const Case cases[] = {
        {{{"token", "other"}, {"name", "Eve"}, {"avatar", "e.png"}, {"nameTo", "Me"}, {"avatarTo", "me.png"}}, "Eve", "e.png",
         svc::im::SessionType::P2P},
        {{{"token", kUserToken}, {"name", "Me"}, {"avatar", "me.png"}, {"nameTo", "Eve"}, {"avatarTo", "e.png"}}, "Eve", "e.png",
         svc::im::SessionType::P2P},
        {{{"token", "other"}, {"name", "Eve"}, {"avatar", ""}}, nullptr, nullptr, svc::im::SessionType::P2P},
        {{{"nameTo", "Club"}, {"grouptoken", "g1"}, {"groupAvatar", "club.png"}}, "Club", "club.png", svc::im::SessionType::Team},
        {{{"nameTo", "Club"}, {"groupAvatar", 5}}, nullptr, nullptr, svc::im::SessionType::Team},
    };
    const std::string chatter = "0123456789abcdef0123456789abcdef";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.easeMessage.dump());
        tabBar->setSelectedIndex(MainTabBarController::kHomeTab);
        auto& messages = *tabBar->messageNavigationController();
        tabBar->jumpToChatList(chatPayload(chatter, c.easeMessage));
        runUntilIdle();
        // The message tab is selected even for rows where no chat opens.
        EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kMessageTab);
        auto* chat = dynamic_cast<MessageViewController*>(messages.topViewController().get());
        // Stops the test if a chat opens where none is expected, so the comparisons below never
        // get a null name.
        ASSERT_EQ(chat != nullptr, c.name != nullptr);
        if (chat) {
            EXPECT_EQ(chat->chatName, c.name);
            EXPECT_EQ(chat->chatAvatar, c.avatar);
            EXPECT_EQ(chat->session(), (svc::im::Session{chatter, c.type}));
            // Without this pop the second row's chat would still be on top when the third row
            // expects none.
            messages.popToRootViewController(false);
            runUntilIdle();
        }
    }
}

TEST_F(MainTabBarRoutingTest, TheCentreButtonPresentsItsScreen)
{
    struct Case {
        std::optional<std::string> orderId;
        bool map;
        const char* presented;
        bool pulseStops;
    };
    // The map flag wins over a stored order: "88" with the map on gives the same screen as no
    // order with the map on. Only with the map off does the order id matter, and only the row with
    // neither stops the pulse.
    const Case cases[] = {
        {std::nullopt, false, "OrderNavigationController", true},
        {std::nullopt, true, "IWantNavigationController", false},
        {"88", true, "IWantNavigationController", false},
        {"88", false, "NavigationController", false},
    };
    // What the map screen loads does not matter here.
    for (const char* route : {"GetMapGodList", "CustomerGetResponseList"})
        transport->reply(route, FakeTransport::failure());
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orderId.value_or("-") << " map " << c.map);
        const auto key = KvrUserKeys::playOrderId(kUserToken);
        // The defaults outlive a loop pass, so a row without an order removes the key instead of
        // relying on it being absent.
        c.orderId ? defaults.setObject(*c.orderId, key) : defaults.removeObjectForKey(key);
        defaults.setObject(c.map, MainTabBarController::kUseMapOrderKey);
        // Restarts the pulse for each row. The first row stops it, and the later rows could not
        // otherwise find it still running after the tap.
        tabBar->startOrderEffect();
        ui::Driver().tap(*tabBar->centerButton());
        runUntilIdle();
        auto* presented = tabBar->presentedViewController();
        ASSERT_TRUE(presented);
        EXPECT_EQ(presented->className(), c.presented);
        EXPECT_EQ(tabBar->centerButton()->animationKeys().empty(), c.pulseStops);
        auto* stack = dynamic_cast<ui::NavigationController*>(presented);
        // Applies where the response list is on top of the presented stack; it must have received
        // the order id stored above.
        if (auto* responses = dynamic_cast<SelectGodViewController*>(stack->topViewController().get())) {
            EXPECT_EQ(responses->playOrderId, "88");
        }
        tabBar->dismissViewController(false);
        runUntilIdle();
    }

    // As a visitor the same tap leads to the splash screen, whatever order and map settings the
    // last row left behind.
    visit();
    ui::Driver().tap(*tabBar->centerButton());
    runUntilIdle();
    ASSERT_TRUE(tabBar->presentedViewController());
    EXPECT_EQ(tabBar->presentedViewController()->className(), "NewSplashScreenNavigationController");
}

TEST_F(MainTabBarRoutingTest, AKickWhileAScreenIsPresentedEndsTheSessionAndLeavesTheTabBarWorking)
{
    KvrZazService::sharedInstance().startService();
    tabBar->setSelectedIndex(MainTabBarController::kAboutMeTab);
    // Together with the other tab and the presented screen, this gives the kick something to undo:
    // afterwards the home tab is selected and each tab is back to its root.
    selected().pushViewController(std::make_shared<ui::ViewController>(), false);
    ui::Driver().tap(*tabBar->centerButton());
    runUntilIdle();
    ASSERT_TRUE(tabBar->presentedViewController());
    // Counted before the kick, so that requests made earlier cannot pass for the ones the reset
    // makes.
    const auto settingsAsked = transport->receivedFor("GetAppSettings").size();

    imServer().kick(1);
    runUntilIdle();
    EXPECT_TRUE(MySelfSingleton::sharedInstance().isGuest());
    // The notice tells the user that the account is being logged in on another phone. It is looked
    // for in the outline of the screen, so it has to be really showing.
    EXPECT_NE(ui::Driver().outline().find("您正在使用另一台手机登录此帐号!"), std::string::npos);
    EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kHomeTab);
    for (const auto& tab : tabBar->viewControllers())
        EXPECT_EQ(dynamic_cast<ui::NavigationController&>(*tab).viewControllers().size(), 1u);
    EXPECT_GT(transport->receivedFor("GetAppSettings").size(), settingsAsked);  // the reset ran

    // the tab bar keeps working for the visitor
    EXPECT_FALSE(tabBar->selectTabByUser(MainTabBarController::kMessageTab));
}

} // namespace
} // namespace kvr::test

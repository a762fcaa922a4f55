/*
 * Checks what an ended session does to the tab bar: every tab returns to its first screen, the
 * first tab is selected, and an alert appears only after that. The tab bar has to be the app
 * delegate's main controller before the session ends.
 */
#include "app/TabBar/MainTabBarTest.h"

#include "AppDelegate.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"

#include "ui/AlertView.h"
#include "ui/NavigationController.h"

namespace kvr::test {
namespace {

using KvrZazServiceTabsTest = MainTabBarTest;

TEST_F(KvrZazServiceTabsTest, ALogoutTakesEveryTabBackToItsFirstScreen)
{
    logIn();
    auto& service = KvrZazService::sharedInstance();
    service.startService();
    auto& tabs = showTabBar();
    AppDelegate::shared().setMainController(tabBar);
    // Every navigation tab gets a second screen, and a tab other than the first is selected below,
    // so that the reset has something visible to undo.
    for (const auto& tab : tabs.viewControllers())
        if (auto* navigation = dynamic_cast<ui::NavigationController*>(tab.get()))
            navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    tabs.setSelectedIndex(3);
    runUntilIdle();

    imServer().kick(2);
    runUntilIdle();

    EXPECT_TRUE(MySelfSingleton::sharedInstance().isGuest());
    EXPECT_EQ(tabs.selectedIndex(), 0);
    for (const auto& tab : tabs.viewControllers()) {
        if (auto* navigation = dynamic_cast<ui::NavigationController*>(tab.get())) {
            EXPECT_EQ(navigation->viewControllers().size(), 1U);
        }
    }
}

TEST_F(KvrZazServiceTabsTest, AFrozenAccountsAlertShowsOverTheResetTabs)
{
    logIn();
    auto& service = KvrZazService::sharedInstance();
    service.startService();
    auto& tabs = showTabBar();
    AppDelegate::shared().setMainController(tabBar);
    tabs.setSelectedIndex(4);
    runUntilIdle();
    // Stays empty until the notification arrives. An empty optional never equals 0, so the check
    // below also fails if nothing was posted at all.
    std::optional<int> alertsAtReset;
    const auto observation = ns::NotificationCenter::defaultCenter().addObserver(
        "ZIZENotificationLogin", [&](const ns::Notification&) { alertsAtReset = static_cast<int>(ui::visibleMessages().size()); });

    imServer().refuseNextLogin(301);
    service.loginWithUsername(MySelfSingleton::sharedInstance().token(), false);
    runUntilIdle();

    EXPECT_EQ(alertsAtReset, 0) << "the tabs were reset before the alert showed";
    EXPECT_EQ(tabs.selectedIndex(), 0);
    const auto shown = ui::visibleMessages();
    // Guards the front() below, which needs at least one message.
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::AlertView>(shown.front())->message(), "您的帐号已被冻结,如有疑问,请联系客服!");
}

} // namespace
} // namespace kvr::test

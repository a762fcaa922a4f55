// The delegate's calls into the tab bar, the IM service and the screens: the start screen, the IM
// login and the screens opened pushes lead to.
#include "AppDelegate.h"

#include "KvrNestUtility.h"
#include "KvrRouter/RouterService.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "NotifyMessageManager.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/StartViewController/StartViewController.h"

#include "foundation/Date.h"
#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace kvr {
namespace {

/// The selected tab's navigation controller, back at its root.
ui::NavigationController* poppedSelectedTab(MainTabBarController& tabBar)
{
    // The cast gives null when the selected tab is not a navigation controller, or when no tab is
    // selected. Callers must accept null.
    auto* navigation = dynamic_cast<ui::NavigationController*>(tabBar.selectedViewController());
    if (navigation)
        navigation->popToRootViewController(true);
    return navigation;
}

// A null navigation drops the screen silently, so callers can pass on the result of
// poppedSelectedTab() as it is.
void pushHidingTabBar(ui::NavigationController* navigation, const std::shared_ptr<ui::ViewController>& screen)
{
    if (!navigation)
        return;
    // Must be set before the push, which reads it to decide whether the tab bar goes away.
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, true);
}

} // namespace

std::shared_ptr<ui::ViewController> AppDelegate::makeStartScreen() { return std::make_shared<StartViewController>(); }

void AppDelegate::startCloudMessage() { KvrZazService::sharedInstance().startService(); }

// Three cases: a signed-in user logs in to the IM service under their user token, a visitor only
// has the tab bar's user data reset, and a session that is neither does nothing.
void AppDelegate::loginCloudMessage()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (session.isLoggedIn()) {
        KvrZazService::sharedInstance().loginWithUsername(session.user_token(), true);
    } else if (session.isGuest()) {
        if (auto tabBar = mainController())
            tabBar->reSetUserInfo();
    }
}

// Skipped for visitors and while there is no tab bar; nothing is remembered for a later try.
void AppDelegate::reloadTabBarReplies()
{
    auto tabBar = mainController();
    if (tabBar && !MySelfSingleton::sharedInstance().isGuest())
        tabBar->loadReplyData();
}

// Keeps the router's answer, so the outcome of the latest URL can be read after the call.
void AppDelegate::routeOwnUrl(const std::string& url) { lastUrlRouted_ = RouterService::routeByUrl(url); }

void AppDelegate::countNotice(const std::string& counter) { NotifyMessageManager::updateNotifyMessage(counter, 1); }

void AppDelegate::storeNoticeText(const std::string& key, const std::string& text)
{
    NotifyMessageManager::updateNotifyMessageInfo(key, text);
}

// The push handlers count first and call this afterwards. Without a tab bar only the refresh is
// skipped; the count has already been handed to NotifyMessageManager.
void AppDelegate::updateTabBarBadge()
{
    if (auto tabBar = mainController())
        tabBar->updateTabBarBadgeValue();
}

// Only the screen on top is told, and only if it is one of these two kinds: the place screen shows
// an alert, the record list reloads. With any other screen, or none, the message has no effect.
void AppDelegate::tellReservationScreenClientOpened()
{
    auto* top = ui::currentViewController();
    if (auto* reservation = dynamic_cast<PlaceDetailedViewController*>(top))
        reservation->getClientShowAlertView();
    else if (auto* records = dynamic_cast<AccountedRecordViewController*>(top))
        records->getClientRefreshData();
}

// Needs an existing tab bar, as mainController() is dereferenced unchecked. openOrKeep()
// guarantees that; a new caller has to check for itself. The same holds for openSelectGod(),
// openWebPage() and openNotificationInTabBar().
void AppDelegate::openFeedMessages()
{
    pushHidingTabBar(poppedSelectedTab(*mainController()),
                     std::make_shared<FeedMessagesViewController>(MySelfSingleton::sharedInstance().token(),
                                                                  FeedMessagesViewController::kRepliesType, ns::Date::now()));
}

void AppDelegate::openSelectGod()
{
    auto* navigation = poppedSelectedTab(*mainController());
    // The bar belongs to the navigation controller, not to the pushed screen, so these colours
    // stay after the user goes back until something else sets them.
    if (navigation) {
        auto& bar = navigation->navigationBar();
        bar.setTranslucent(true);
        bar.setBarTintColor(themeColor());
        bar.setTitleColor(ui::Color::whiteColor());
        bar.setTintColor(ui::Color::whiteColor());
        // A clear image takes the place of the bar's default shadow line.
        bar.setShadowImage(ui::Image::filled(ui::Color::clearColor()));
    }
    pushHidingTabBar(navigation, std::make_shared<SelectGodViewController>());
}

void AppDelegate::openWebPage(const std::string& title, const std::string& url, const std::string& shareImage)
{
    // The selected tab returns to its root first, so the page lands directly above the root
    // however deep the user was.
    pushHidingTabBar(poppedSelectedTab(*mainController()),
                     std::make_shared<CommonWebViewController>(title, url, shareImage));
}

void AppDelegate::openNotificationInTabBar(const nlohmann::json& payload) { mainController()->openWithNotification(payload); }

// Checks for the tab bar itself, because its caller does not go through openOrKeep(). A local
// notification is not kept for later.
void AppDelegate::openLocalNotificationInTabBar(const ui::LocalNotification& notification)
{
    if (auto tabBar = mainController())
        tabBar->didReceiveLocalNotification(notification);
}

} // namespace kvr

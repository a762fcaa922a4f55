// The delegate's calls into the tab bar, the IM service and the screens: the start screen, the IM
// login, payment results by the screen on top, and the screens opened pushes lead to.
#include "AppDelegate.h"

#include "KvrNestUtility.h"
#include "KvrRouter/RouterService.h"
#include "MainTabBarController.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "NotifyMessageManager.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/StartViewController/StartViewController.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"

#include "foundation/Date.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace kvr {
namespace {

constexpr int kPaidStatus = 9000;
constexpr double kPaymentFailureSeconds = 1.5;
constexpr int kFeedRepliesType = 1;

/// Where a payment result goes while `top` is on top: the screen, or for map ordering its payment
/// panel (the last subview of its view). The WeChat success of the recharge screen is its own
/// success push, as for the wallet.
struct PaymentReceiver {
    std::function<void()> walletSuccess; // none: the screen takes no wallet result
    std::function<void()> weChatSuccess;
    ui::View* view;
};

template <class Screen>
std::optional<PaymentReceiver> screenReceiver(ui::ViewController* top)
{
    auto* screen = dynamic_cast<Screen*>(top);
    if (!screen)
        return std::nullopt;
    return PaymentReceiver{[screen] { screen->alipaySuccess(); }, [screen] { screen->wxPaySuccess(); },
                           screen->view().get()};
}

std::optional<PaymentReceiver> paymentReceiver(ui::ViewController* top)
{
    if (auto* recharge = dynamic_cast<AccountBalanceViewController*>(top))
        return PaymentReceiver{[recharge] { recharge->alipaySuccess(); }, [recharge] { recharge->alipaySuccess(); },
                               recharge->view().get()};
    if (auto receiver = screenReceiver<InviteTAViewController>(top))
        return receiver;
    if (auto receiver = screenReceiver<SelectGodViewController>(top))
        return receiver;
    if (auto* map = dynamic_cast<IWantMapViewController*>(top)) {
        const auto& subviews = map->view()->subviews();
        auto panel = subviews.empty() ? nullptr : std::dynamic_pointer_cast<IwantSelectGodView>(subviews.back());
        if (!panel) {
            KVR_LOGW("a payment result for map ordering arrived without its payment panel; it is dropped");
            return std::nullopt;
        }
        return PaymentReceiver{[panel] { panel->alipaySuccess(); }, [panel] { panel->wxPaySuccess(); }, panel.get()};
    }
    if (auto receiver = screenReceiver<OrderKvrEventViewController>(top))
        return receiver;
    if (auto* event = dynamic_cast<KvrEventDetailViewController*>(top))
        return PaymentReceiver{nullptr, [event] { event->wxPaySuccess(); }, event->view().get()};
    return screenReceiver<SelectGodDetailViewController>(top);
}

/// The selected tab's navigation controller, back at its root.
ui::NavigationController* poppedSelectedTab(MainTabBarController& tabBar)
{
    auto* navigation = dynamic_cast<ui::NavigationController*>(tabBar.selectedViewController());
    if (navigation)
        navigation->popToRootViewController(true);
    return navigation;
}

void pushHidingTabBar(ui::NavigationController* navigation, const std::shared_ptr<ui::ViewController>& screen)
{
    if (!navigation)
        return;
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, true);
}

} // namespace

std::shared_ptr<ui::ViewController> AppDelegate::makeStartScreen() { return std::make_shared<StartViewController>(); }

void AppDelegate::startCloudMessage() { KvrZazService::sharedInstance().startService(); }

void AppDelegate::loginCloudMessage()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (session.isLoggedIn()) {
        KvrZazService::sharedInstance().loginWithUsername(session.token(), true);
    } else if (session.isGuest()) {
        if (auto tabBar = mainController())
            tabBar->reSetUserInfo();
    }
}

void AppDelegate::reloadTabBarReplies()
{
    auto tabBar = mainController();
    if (tabBar && !MySelfSingleton::sharedInstance().isGuest())
        tabBar->loadReplyData();
}

void AppDelegate::routeOwnUrl(const std::string& url) { lastUrlRouted_ = RouterService::routeByUrl(url); }

void AppDelegate::alipayStandbyResult(const nlohmann::json& resultDic)
{
    auto* top = ui::currentViewController();
    if (!pendingPayments_.takeResultFor(PaymentApp::Wallet, top))
        return;
    const auto receiver = paymentReceiver(top);
    if (!receiver || !receiver->walletSuccess)
        return;
    // The wallet gives its code as a number or as text, depending on the path the result took.
    const auto status = resultDic.is_object() ? KvrModelMapper::textOfScalar(resultDic.value("resultStatus", nlohmann::json()))
                                              : std::nullopt;
    if (status && ns::TextValue::intValue(*status) == kPaidStatus)
        receiver->walletSuccess();
    else
        KvrNestUtility::showTextHudInView(receiver->view, true, "支付失败", kPaymentFailureSeconds);
}

void AppDelegate::weChatPaySucceeded()
{
    if (const auto receiver = paymentReceiver(ui::currentViewController()))
        receiver->weChatSuccess();
}

void AppDelegate::countNotice(const std::string& counter) { NotifyMessageManager::updateNotifyMessage(counter, 1); }

void AppDelegate::storeNoticeText(const std::string& key, const std::string& text)
{
    NotifyMessageManager::updateNotifyMessageInfo(key, text);
}

void AppDelegate::updateTabBarBadge()
{
    if (auto tabBar = mainController())
        tabBar->updateTabBarBadgeValue();
}

void AppDelegate::tellReservationScreenClientOpened()
{
    auto* top = ui::currentViewController();
    if (auto* reservation = dynamic_cast<PlaceDetailedViewController*>(top))
        reservation->getClientShowAlertView();
    else if (auto* records = dynamic_cast<AccountedRecordViewController*>(top))
        records->getClientRefreshData();
}

void AppDelegate::openFeedMessages()
{
    pushHidingTabBar(poppedSelectedTab(*mainController()),
                     std::make_shared<FeedMessagesViewController>(MySelfSingleton::sharedInstance().token(),
                                                                  kFeedRepliesType, ns::Date::now()));
}

void AppDelegate::openSelectGod()
{
    auto* navigation = poppedSelectedTab(*mainController());
    if (navigation) {
        auto& bar = navigation->navigationBar();
        bar.setTranslucent(true);
        bar.setBarTintColor(themeColor());
        bar.setTitleColor(ui::Color::whiteColor());
        bar.setTintColor(ui::Color::whiteColor());
        bar.setShadowImage(ui::Image::filled(ui::Color::clearColor()));
    }
    pushHidingTabBar(navigation, std::make_shared<SelectGodViewController>());
}

void AppDelegate::openWebPage(const std::string& title, const std::string& url, const std::string& shareImage)
{
    pushHidingTabBar(poppedSelectedTab(*mainController()),
                     std::make_shared<CommonWebViewController>(title, url, shareImage));
}

void AppDelegate::openNotificationInTabBar(const nlohmann::json& payload) { mainController()->openWithNotification(payload); }

void AppDelegate::openLocalNotificationInTabBar(const ui::LocalNotification& notification)
{
    if (auto tabBar = mainController())
        tabBar->didReceiveLocalNotification(notification);
}

} // namespace kvr

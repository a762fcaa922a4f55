/*
 * Ties the IM client to the app through two notifications: the logout one runs the client's
 * cleanup, the login one makes screens refresh. IM logins and logouts finish in completions, and
 * those do the posting, so a session ends in a fixed order: IM logout, cleanup, then the alert.
 * Kicks, frozen accounts and refused automatic logins meet in one path guarded by a flag.
 * startService has to come first, because it registers the observer and the login delegate that
 * the rest depends on.
 */
#include "KvrZazService.h"

#include "SessionContentView/KvrSessionContentViews.h"
#include "ZIZECustomAttachmentDecoder.h"
#include "Util/ZIZENotificationCenter.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "services/push/PushClient.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

#include <mutex>

namespace kvr {
namespace {

constexpr int kFrozenAccountCode = 301;

// The static is built on first use, and both sharedInstance and resetSharedInstance work on this
// one pointer.
std::shared_ptr<KvrZazService>& sharedSlot()
{
    static std::shared_ptr<KvrZazService> service;
    return service;
}

svc::im::LoginManager& loginManager() { return svc::im::ChatClient::sharedClient().loginManager(); }

void postLogout() { ns::NotificationCenter::defaultCenter().post(kZIZENotificationLogout); }
void postLogin() { ns::NotificationCenter::defaultCenter().post(kZIZENotificationLogin); }

/// The tab bar, once the running application's delegate has one.
std::shared_ptr<MainTabBarController> mainController()
{
    // dynamic_cast gives null for a missing delegate as well as for one of another class, so both
    // end as "no tab bar".
    const auto* delegate = dynamic_cast<AppDelegate*>(ui::Application::shared().delegate().get());
    return delegate ? delegate->mainController() : nullptr;
}

void reSetUserInfo()
{
    if (const auto tabBar = mainController())
        tabBar->reSetUserInfo();
}

/// Every tab back to its first screen, the first tab selected, the user's data read again.
void resetTabs()
{
    const auto tabBar = mainController();
    if (!tabBar)
        return;
    for (const auto& tab : tabBar->viewControllers())
        if (auto* navigation = dynamic_cast<ui::NavigationController*>(tab.get()))
            navigation->popToRootViewController(false);
    tabBar->setSelectedIndex(0);
    tabBar->reSetUserInfo();
}

/// An alert "提示" with `message` and one button "确定" that does nothing more.
void showNotice(const std::string& message)
{
    auto alert = std::make_shared<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>{}, "确定");
    blockalert::showAlertViewWithBlock(*alert, {});
}

} // namespace

KvrZazService& KvrZazService::sharedInstance()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    auto& service = sharedSlot();
    // The service must be owned by a shared_ptr, because shared_from_this in
    // commonInitListenEvents throws for an object without such an owner.
    if (!service)
        service = std::make_shared<KvrZazService>();
    return *service;
}

void KvrZazService::resetSharedInstance()
{
    sharedSlot().reset();
}

void KvrZazService::startService()
{
    auto& client = svc::im::ChatClient::sharedClient();
    client.setHostUserInfos(false);
    client.registerWithAppKey(KvrSettings::current()->imAppKey, kApnsCername);
    client.registerCustomDecoder(std::make_shared<ZIZECustomAttachmentDecoder>());
    registerKvrSessionContentViews();
    commonInitListenEvents();
}

void KvrZazService::commonInitListenEvents()
{
    // The callback holds a bare pointer to the service, so the observation must not outlive it;
    // that is why the token is a member.
    logoutObservation_ = ns::NotificationCenter::defaultCenter().addObserver(
        kZIZENotificationLogout, [this](const ns::Notification& notification) { logout(notification); });
    loginManager().addDelegate(shared_from_this());
    ZIZENotificationCenter::sharedCenter().start();
}

void KvrZazService::loginWithUsername(const std::string& username, bool withAutoLogin)
{
    const auto& imToken = KvrSettings::current()->imLoginToken;
    // The outcome is not known on this path when the user is re-read and the login is posted; a
    // refusal arrives later in onAutoLoginFailed.
    if (withAutoLogin) {
        loginManager().autoLogin(username, imToken);
        reSetUserInfo();
        postLogin();
        return;
    }
    // A pending login does not keep the service alive; if it is gone by then, the result is
    // dropped and nothing is posted.
    std::weak_ptr<KvrZazService> weakSelf = weak_from_this();
    loginManager().login(username, imToken, [weakSelf, username](const std::optional<svc::im::Error>& error) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Returns before postLogin, as the logout started here posts the login notification
        // itself, from doLogout.
        if (error && error->code == kFrozenAccountCode) {
            self->didRemovedFromServer();
            return;
        }
        if (error) {
            // The service did not take the login: the client goes on as logged in and lets the
            // automatic login reconnect, so that the session is not left without IM.
            KVR_LOGW("IM login refused with {}; the automatic login takes over", error->code);
            loginManager().autoLogin(username, KvrSettings::current()->imLoginToken);
        }
        reSetUserInfo();
        postLogin();
    });
}

void KvrZazService::endSession(std::function<void()> afterLogout)
{
    // The error is ignored, so a logout that the IM service reports as failed still cleans up the
    // client.
    loginManager().logout([afterLogout = std::move(afterLogout)](const std::optional<svc::im::Error>&) {
        postLogout();
        if (afterLogout)
            afterLogout();
    });
}

void KvrZazService::logout(const ns::Notification& /*notification*/)
{
    doLogout();
}

void KvrZazService::doLogout()
{
    // Read before MySelfSingleton::logout replaces the session, because cleanUserCache below needs
    // the token of the user who is leaving.
    const std::string outgoingToken = MySelfSingleton::sharedInstance().token();
    MySelfSingleton::logout();
    resetTabs();
    // No IM login has happened here; the post makes the screens refresh for the new visitor.
    postLogin();
    svc::push::PushClient::shared().setTags({}, "", nullptr);
    ui::Application::shared().setApplicationIconBadgeNumber(0);
    KvrNestUtility::cleanUserCache(true, outgoingToken);
}

void KvrZazService::forceEndSession(std::optional<std::string> notice)
{
    if (forcedLogoutOpen_)
        return; // the logout under way ends the session and shows its one alert
    // Set before endSession, so that even a completion that runs at once finds it set and clears
    // it.
    forcedLogoutOpen_ = true;
    std::weak_ptr<KvrZazService> weakSelf = weak_from_this();
    endSession([weakSelf, notice = std::move(notice)] {
        // Cleared after doLogout has run, so a forced end raised during the cleanup is still
        // ignored.
        if (const auto self = weakSelf.lock())
            self->forcedLogoutOpen_ = false;
        if (notice)
            showNotice(*notice);
    });
}

void KvrZazService::didRemovedFromServer()
{
    forceEndSession("您的帐号已被冻结,如有疑问,请联系客服!");
}

void KvrZazService::playNewMessageSound()
{
    // A failed load leaves the player null, and the next message tries the file again.
    if (!player_)
        player_ = media::AudioPlayer::initWithContentsOfFile(ZazKit::mainBundlePath() / "messageTip.wav");
    if (player_)
        player_->play();
}

std::string KvrZazService::kickMessage(int reasonCode)
{
    switch (reasonCode) {
    case 1:
    case 3: return "您正在使用另一台手机登录此帐号!";
    case 2: return "您被服务器踢下线";
    default: return "您被踢下线";
    }
}

void KvrZazService::onKick(int code, int /*clientType*/)
{
    forceEndSession(kickMessage(code));
}

void KvrZazService::onAutoLoginFailed(const svc::im::Error& error)
{
    // These two codes end the session without an alert; after any other code the session stays as
    // it is.
    if (error.code == 302 || error.code == 417)
        forceEndSession(std::nullopt);
}

} // namespace kvr

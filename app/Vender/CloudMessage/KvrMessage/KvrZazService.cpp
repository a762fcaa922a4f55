#include "KvrZazService.h"

#include "ZIZECustomAttachmentDecoder.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "services/push/PushClient.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"

#include <mutex>

namespace kvr {
namespace {

constexpr int kFrozenAccountCode = 301;

std::shared_ptr<KvrZazService>& sharedSlot()
{
    static std::shared_ptr<KvrZazService> service;
    return service;
}

svc::im::LoginManager& loginManager() { return svc::im::ChatClient::sharedClient().loginManager(); }

void postLogout() { ns::NotificationCenter::defaultCenter().post(kZIZENotificationLogout); }
void postLogin() { ns::NotificationCenter::defaultCenter().post(kZIZENotificationLogin); }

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
    commonInitListenEvents();
}

void KvrZazService::commonInitListenEvents()
{
    logoutObservation_ = ns::NotificationCenter::defaultCenter().addObserver(
        kZIZENotificationLogout, [this](const ns::Notification& notification) { logout(notification); });
    loginManager().addDelegate(shared_from_this());
}

void KvrZazService::loginWithUsername(const std::string& username, bool withAutoLogin)
{
    const auto& imToken = KvrSettings::current()->imLoginToken;
    if (withAutoLogin) {
        loginManager().autoLogin(username, imToken);
        postLogin();
        return;
    }
    std::weak_ptr<KvrZazService> weakSelf = weak_from_this();
    loginManager().login(username, imToken, [weakSelf](const std::optional<svc::im::Error>& error) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (error && error->code == kFrozenAccountCode) {
            self->didRemovedFromServer();
            return;
        }
        if (error)
            KVR_LOGI("IM login answered {}; the client goes on as logged in", error->code);
        postLogin();
    });
}

void KvrZazService::endSession(std::function<void()> afterLogout)
{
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
    const std::string outgoingToken = MySelfSingleton::sharedInstance().token();
    MySelfSingleton::logout();
    postLogin();
    svc::push::PushClient::shared().setTags({}, "", nullptr);
    ui::Application::shared().setApplicationIconBadgeNumber(0);
    KvrNestUtility::cleanUserCache(true, outgoingToken);
}

void KvrZazService::didRemovedFromServer()
{
    endSession([] { showNotice("您的帐号已被冻结,如有疑问,请联系客服!"); });
}

void KvrZazService::playNewMessageSound()
{
    // The build ships no sound files: without the "messageTip" sound nothing plays.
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
    endSession([message = kickMessage(code)] { showNotice(message); });
}

void KvrZazService::onAutoLoginFailed(const svc::im::Error& error)
{
    if (error.code == 302 || error.code == 417)
        endSession();
}

} // namespace kvr

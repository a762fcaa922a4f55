// The application's state changes, URLs handed back by other apps, the messenger's answers, the
// share report and quick actions.
#include "AppDelegate.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Payments/PayingScreen.h"

#include "foundation/Date.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "services/hotpatch/PatchClient.h"
#include "services/im/ChatClient.h"
#include "services/pay/WalletAppClient.h"
#include "services/social/SocialLoginClient.h"
#include "ui/Application.h"

namespace kvr {
namespace {

/// The one-button alert of a messenger response, titled by its error code; none for other codes.
std::optional<std::string> errorAlertTitle(int errCode)
{
    // The cancel code -2 has no title here, because the callers decide what a cancel shows. So -3
    // gives "发送失败", while -2 and unlisted codes such as -6 give none.
    switch (errCode) {
    case -1: return "普通错误类型";
    case -3: return "发送失败";
    case -4: return "授权失败";
    case -5: return "微信不支持";
    default: return std::nullopt;
    }
}

void showAlertTitled(const std::string& title)
{
    // The empty delegate means that nobody is told which button was pressed; the alert only
    // informs.
    std::make_shared<ui::AlertView>(title, "", std::weak_ptr<ui::AlertViewDelegate>(), "确定")->show();
}

/// The alert for a failed response; true when `errCode` is one of the error codes.
bool showErrorAlert(int errCode)
{
    const auto title = errorAlertTitle(errCode);
    if (title)
        showAlertTitled(*title);
    return title.has_value();
}

// Any status other than these two is a failure, which the callback route describes with the
// wallet's own memo.
constexpr int kPaidStatus = 9000;
constexpr int kCancelledStatus = 6001;
constexpr double kFailureHudSeconds = 1.5;

/// "resultStatus" read as an integer: the wallet gives it as a number or as text, depending on the
/// path the result took; missing or anything else is 0.
int resultStatus(const nlohmann::json& resultDic)
{
    // Both 9000 and "9000" end as the integer 9000. value() throws on JSON that is not an object,
    // so walletResult checks that before calling this.
    const auto status = KvrModelMapper::textOfScalar(resultDic.value("resultStatus", nlohmann::json()));
    return status ? ns::TextValue::intValue(*status) : 0;
}

std::string memo(const nlohmann::json& resultDic)
{
    // A missing memo or one that is not text becomes empty, and the failure alert then has an
    // empty title.
    const auto found = resultDic.find("memo");
    return found != resultDic.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void refreshTagListWhenOutOfDate()
{
    // Checked each time the application becomes active; a list still in date costs no request.
    if (!KvrNestCacheManager::defaultManager().getTagListCache().isOutOfDate(ns::Date::now()))
        return;
    std::make_shared<GetTagsRequest>(std::string())->start([](const std::shared_ptr<net::Request>& done) {
        const auto reply = KvrResult::of(*done);
        // On failure the old list stays out of date, so the next activation asks again.
        if (!reply.succeeded())
            return;
        auto& caches = KvrNestCacheManager::defaultManager();
        // The cache is read again when the reply arrives, and as a copy: without
        // archiveTagListCache below, the new tags would be lost with it.
        auto cache = caches.getTagListCache();
        cache.updateTagList(KvrModelMapper::textsFromJson(reply.result));
        caches.archiveTagListCache(cache);
    }, nullptr);
}

} // namespace

void AppDelegate::willResignActive()
{
    // Ends the launch phase. From now on didBecomeActive has to resume the timer that is suspended
    // just below.
    firstLaunch_ = false;
    if (timerSource_)
        timerSource_->suspend();
    KvrNestUtility::sendInfinityLoveRequest();
    mapLocationService().stopUpdatingLocation();
    KvrNestUtility::cleanTempDirectory();
    KvrNestUtility::sendDAU();
}

void AppDelegate::didEnterBackground()
{
    // The icon's badge shows the chat client's unread total as it stands on leaving the screen.
    ui::Application::shared().setApplicationIconBadgeNumber(
        svc::im::ChatClient::sharedClient().conversationManager().allUnreadCount());
}

void AppDelegate::willEnterForeground()
{
    // The user may have changed the location permission in the system settings meanwhile, so it is
    // read anew instead of remembered.
    followAuthorizationStatus(svc::map::LocationManager::authorizationStatus());
    KvrNestUtility::sendDAU();
}

void AppDelegate::didBecomeActive()
{
    // On the first activation the timer already runs from the launch. Later ones follow a suspend
    // in willResignActive: resume at launch, skipped here, suspend, resume here. The flag keeps
    // the two balanced.
    if (!firstLaunch_ && timerSource_)
        timerSource_->resume();
    reloadTabBarReplies();
    refreshTagListWhenOutOfDate();
    svc::hotpatch::PatchClient::shared().sync();
}

bool AppDelegate::handleOpenURL(const std::string& url)
{
    // The messenger has first claim on the URL, and its answer comes back through onResp. The
    // social login client is asked only when the messenger declines.
    if (svc::social::MessengerAppClient::shared().handleOpenURL(url, weak_from_this()))
        return true;
    return svc::social::SocialLoginClient::handleOpenURL(url);
}

bool AppDelegate::openURL(const std::string& url, const std::string& /*sourceApplication*/)
{
    // The wallet client, the router and handleOpenURL are each given the same URL in turn. A
    // wallet outcome comes through the callback and has no part in the returned value.
    svc::pay::WalletAppClient::defaultService().processOrderWithPaymentResult(
        url, [weakSelf = weak_from_this()](const nlohmann::json& resultDic) {
            if (auto self = weakSelf.lock())
                self->walletResult(resultDic, WalletRoute::OpenedUrl);
        });
    routeOwnUrl(url);
    return handleOpenURL(url);
}

// Handles both routes of a wallet result: drops what is malformed or not meant for this route,
// ends the pending payment, then reports success or failure to the payer or the user.
void AppDelegate::walletResult(const nlohmann::json& resultDic, WalletRoute route)
{
    if (!resultDic.is_object()) {
        KVR_LOGW("a wallet result that is not a dictionary is dropped");
        return;
    }
    // Only looks at the pending payment. This has to come before end(), so that a payer that
    // refuses URL results still has its payment pending when its own callback arrives.
    if (const auto payer = pendingPayments_.pendingPayer(PaymentApp::Wallet);
        route == WalletRoute::OpenedUrl && payer && !payer->takesWalletUrlResults()) {
        KVR_LOGI("a wallet result through an opened URL is left to the payment's own callback");
        return;
    }
    const auto ended = pendingPayments_.end(PaymentApp::Wallet);
    // No payment was pending, so there is nothing to report. That differs from an ended payment
    // whose payer is null, which is handled below.
    if (!ended)
        return;
    const auto& payer = *ended;
    const int status = resultStatus(resultDic);
    if (status == kPaidStatus) {
        if (!payer)
            return;
        if (route == WalletRoute::Callback)
            payer->alipayCallbackSuccess();
        else
            payer->alipaySuccess();
        return;
    }
    // On this route a cancel is not told apart: 6001 shows the same HUD as other failures, and
    // without a payer nothing is shown.
    if (route == WalletRoute::OpenedUrl) {
        if (payer)
            KvrNestUtility::showTextHudInView(payer->paymentHudView(), true, "支付失败", kFailureHudSeconds);
        return;
    }
    // Callback route only: 6001 gives "支付取消", while another code such as 4000 shows the memo. The
    // alert needs no payer.
    const auto title = status == kCancelledStatus ? std::string("支付取消") : memo(resultDic);
    showAlertTitled(title);
}

void AppDelegate::onResp(const svc::social::Response& response)
{
    switch (response.kind) {
    case svc::social::ResponseKind::Share:
        if (response.errCode == 0) {
            shareSuccess("wx");
            ns::NotificationCenter::defaultCenter().post("ShareSuccess");
            auto alert = std::make_shared<ui::AlertView>("分享成功", "", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
            ns::NotificationCenter::defaultCenter().post("ReloadTableViewData");
            // Shown after both notifications have been posted, so their observers are told of the
            // share first.
            alert->show();
        } else if (response.errCode != -2) {
            showErrorAlert(response.errCode);
        }
        break;
    case svc::social::ResponseKind::Pay:
        messengerPayResult(response.errCode);
        break;
    case svc::social::ResponseKind::Auth:
        if (response.errCode == 0) {
            // The block is set by whoever asked for the authorisation; with none set, the code is
            // dropped.
            if (weChatSendAuthRespBlock_)
                weChatSendAuthRespBlock_(response.code);
        } else if (response.errCode == -2) {
            showAlertTitled("取消登录");
        } else {
            showErrorAlert(response.errCode);
        }
        break;
    }
}

void AppDelegate::messengerPayResult(int errCode)
{
    // The words of a cancel are the payer's, while it lives, shown or not.
    const auto payer = pendingPayments_.pendingPayer(PaymentApp::Messenger);
    const std::string cancelled = payer ? payer->cancelledPaymentTitle() : std::string(kPaymentCancelledTitle);
    // Comes after the title was taken from the payer, since the payment is no longer pending
    // afterwards. As with the wallet, an empty result means that no payment was waiting.
    const auto ended = pendingPayments_.end(PaymentApp::Messenger);
    if (!ended)
        return;
    // Success goes to the payer alone; when it is no longer shown, the payment ends silently.
    if (errCode == 0) {
        if (const auto& shown = *ended)
            shown->wxPaySuccess();
    } else if (errCode == -2) {
        showAlertTitled(cancelled);
    } else {
        // Codes without a title, such as -6, end the payment with no alert.
        showErrorAlert(errCode);
    }
}

void AppDelegate::shareSuccess(const std::string& platform) { finishedShareSnsRequestWithPlatform(platform); }

void AppDelegate::finishedShareSnsRequestWithPlatform(const std::string& platform)
{
    // Whoever starts a share has to store its content type under this key before leaving for the
    // other app; without it, the report carries empty text.
    const auto contentType = ns::UserDefaults::standardUserDefaults().stringForKey("LAST_SHARE_CONTENT_TYPE");
    std::make_shared<FinishedShareSnsRequest>(MySelfSingleton::sharedInstance().token(), platform,
                                              contentType.value_or(""))
        ->start();
}

void AppDelegate::performActionForShortcutItem(const nlohmann::json& shortcutUserInfo,
                                               const std::function<void(bool)>& /*completion*/)
{
    // Nothing is opened here: the info is kept for whoever reads shortcutUserInfo(), and a later
    // action replaces it.
    shortcutUserInfo_ = shortcutUserInfo;
}

} // namespace kvr

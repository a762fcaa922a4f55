/*
 * Hands a payment to the wallet or messenger app and notes with the application delegate who is
 * paying. Both routes check the server's data, record the payer as pending and only then call the
 * other app. The wallet's in-app callback passes its result to the delegate and not to the payer
 * directly. The two base classes at the end answer whether their payer is on screen and supply the
 * shared handle under which it is recorded.
 */
#include "Payments/PayingScreen.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrSettings.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"
#include "ui/Application.h"

namespace kvr {
namespace {

constexpr char kReturnScheme[] = "kestrova";
constexpr double kMissingMessengerSeconds = 0.5;
constexpr double kPaymentFailedSeconds = 1.5;

/// A text entry of the pay parameters; numbers as their decimal text, anything else empty.
std::string textEntry(const nlohmann::json& parameters, const char* key)
{
    const auto found = parameters.find(key);
    if (found == parameters.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return found->dump();
    return {};
}

/// "timestamp" from a text or a number, as an unsigned 32-bit number; anything unreadable is 0.
uint32_t timeStamp(const nlohmann::json& parameters)
{
    const auto found = parameters.find("timestamp");
    if (found == parameters.end())
        return 0;
    // Fractions are cut off and larger values wrap at 32 bits: 4294967297 becomes 1.
    if (found->is_number())
        return static_cast<uint32_t>(found->get<long long>());
    if (found->is_string())
        return static_cast<uint32_t>(ns::TextValue::longLongValue(found->get<std::string>()));
    return 0;
}

} // namespace

bool messengerMissing(ui::View* hudView)
{
    if (svc::social::MessengerAppClient::shared().isAppInstalled())
        return false;
    KvrNestUtility::showTextHudInView(hudView, true, "您未安装微信", kMissingMessengerSeconds);
    return true;
}

void paymentRequestFailed(ui::View* hudView)
{
    // The spinner goes first, because both calls act on the same view and the text must be what
    // remains.
    KvrNestUtility::hideHudInView(hudView);
    KvrNestUtility::showTextHudInView(hudView, true, "请检查网络", kPaymentFailedSeconds);
}

void PayingScreen::alipayRechargeWithArg(const nlohmann::json& orderString)
{
    if (!orderString.is_string()) {
        KVR_LOGW("the wallet's order is not a text; nothing is handed over");
        return;
    }
    auto& delegate = AppDelegate::shared();
    const auto handle = payingHandle();
    // Recorded before the hand-over, so that even a result arriving at once finds its payment
    // pending.
    delegate.pendingPayments().paymentStarted(PaymentApp::Wallet, handle);
    // The callback holds its payer like the screen's own block would: strongly, but the map's panel
    // weakly, so a panel that has gone takes no success.
    std::shared_ptr<PayingScreen> keepAlive = holdsPayerWeakly() ? nullptr : handle;
    svc::pay::WalletAppClient::defaultService().payOrder(
        orderString.get<std::string>(), kReturnScheme, [keepAlive](const nlohmann::json& resultDic) {
            // The capture exists only for its lifetime: the payer lives as long as the callback
            // does. The cast merely marks it as used.
            static_cast<void>(keepAlive);
            AppDelegate::shared().walletResult(resultDic, WalletRoute::Callback);
        });
}

void PayingScreen::wxRechargeWithArg(const nlohmann::json& parameters)
{
    // Asked before the parameters are looked at, so a missing app is what the user hears about
    // even when the data is unusable too.
    if (messengerMissing(paymentHudView()))
        return;
    if (!parameters.is_object()) {
        KVR_LOGW("the messenger's pay parameters are not an object; nothing is sent");
        return;
    }
    svc::social::PayRequest request;
    request.partnerId = textEntry(parameters, "partner_id");
    request.prepayId = textEntry(parameters, "prepay_id");
    request.package = textEntry(parameters, "app_package");
    request.nonceStr = textEntry(parameters, "nonce_str");
    request.timeStamp = timeStamp(parameters);
    request.sign = textEntry(parameters, "sign");
    request.openID = KvrSettings::current()->weChatAppId;
    // As with the wallet, the record precedes the sending.
    AppDelegate::shared().pendingPayments().paymentStarted(PaymentApp::Messenger, payingHandle());
    if (!svc::social::MessengerAppClient::shared().sendPay(request))
        KVR_LOGW("the messenger did not take the pay request");
}

bool PayingViewController::isShownForPayment() const { return ui::currentViewController() == this; }

std::shared_ptr<PayingScreen> PayingViewController::payingHandle()
{
    // The handle shares the controller's ownership but points at its PayingScreen part, so a weak
    // reference made from it expires together with the controller. The controller must already be
    // held by a shared pointer, which rules out calls from a constructor.
    return std::shared_ptr<PayingScreen>(shared_from_this(), static_cast<PayingScreen*>(this));
}

bool PayingPanel::isShownForPayment() const
{
    auto* current = ui::currentViewController();
    // isViewLoaded comes before view(), so a current screen that has no view yet simply answers
    // no.
    return current && current->isViewLoaded() && isDescendantOf(current->view().get());
}

std::shared_ptr<PayingScreen> PayingPanel::payingHandle()
{
    return std::shared_ptr<PayingScreen>(shared_from_this(), static_cast<PayingScreen*>(this));
}

} // namespace kvr

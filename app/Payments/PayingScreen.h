#pragma once
// What every screen that takes money shares: handing the server's payment data to the wallet app
// (`alipayRechargeWithArg`) or to the messenger's payment (`wxRechargeWithArg`), and the landing
// hooks the payment's result reaches.
//
// Starting a payment records it with the application delegate's `PendingPayments` (which app, this
// screen held weakly); the first result of that app ends it. A success lands on this screen only
// while it is shown (`isShownForPayment`); a failure shows its alert, or the failure HUD over
// `paymentHudView` when the wallet's result came back through an opened URL.
//
//     class SelectGodViewController : public PayingViewController {
//         void alipaySuccess() override;                      // push the paid order
//         void wxPaySuccess() override { alipaySuccess(); }
//     };
//     screen->wxRechargeWithArg(reply.result);
#include "ui/View.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kvr {

/// Whether a payment through the messenger cannot start, its app not being installed: then the text
/// HUD "您未安装微信" for 0.5 s over `hudView`. A payer asks before it asks the service for the
/// payment, so none is made that could never be paid.
bool messengerMissing(ui::View* hudView);

/// A payment's request that got no answer: the spinner over `hudView` goes and the text HUD
/// "请检查网络" tells why nothing happened (1.5 s); the screen stays as it was, to be paid again.
void paymentRequestFailed(ui::View* hudView);

/// What a cancelled payment is called, unless its kind has words of its own.
inline constexpr char kPaymentCancelledTitle[] = "支付取消";

class PayingScreen {
public:
    virtual ~PayingScreen() = default;

    /// Hands the wallet app's order text, unchanged, to the wallet app (return scheme "kestrova");
    /// anything but a text is not handed over (one log line).
    void alipayRechargeWithArg(const nlohmann::json& orderString);
    /// Sends the messenger's pay request built from `parameters` ("partner_id", "prepay_id",
    /// "app_package", "nonce_str", "timestamp", "sign"); without the messenger installed, the text HUD
    /// "您未安装微信" for 0.5 s and nothing is sent; parameters that are no object are not sent either.
    void wxRechargeWithArg(const nlohmann::json& parameters);

    // Landing hooks; an owner overrides the ones it has (the others change nothing).
    /// A wallet success that came back through an opened URL.
    virtual void alipaySuccess() {}
    /// A wallet success handed to the in-app callback; the same as `alipaySuccess` unless overridden.
    virtual void alipayCallbackSuccess() { alipaySuccess(); }
    /// A messenger payment success.
    virtual void wxPaySuccess() {}
    /// The title of the alert for a messenger payment the user cancelled: the payment kind's own
    /// words ("支付取消"; the recharge's "取消充值").
    virtual std::string cancelledPaymentTitle() const { return kPaymentCancelledTitle; }

    /// Whether a wallet result that comes back through an opened URL is this payer's; when not, such
    /// a result changes nothing and the payment waits for its own callback.
    virtual bool takesWalletUrlResults() const { return true; }
    /// Whether the user sees this payer now, so that a success may land on it.
    virtual bool isShownForPayment() const = 0;
    /// The view the payment's HUDs show over.
    virtual ui::View* paymentHudView() = 0;

protected:
    /// This payer, shared with whatever owns it (a payment holds it weakly).
    virtual std::shared_ptr<PayingScreen> payingHandle() = 0;
    /// Whether the wallet's in-app callback holds this payer only weakly (the map's panel).
    virtual bool holdsPayerWeakly() const { return false; }
};

/// A screen that takes money: shown for a payment while it is the current screen.
class PayingViewController : public ui::ViewController, public PayingScreen {
public:
    bool isShownForPayment() const override;
    ui::View* paymentHudView() override { return view().get(); }

protected:
    std::shared_ptr<PayingScreen> payingHandle() override;
};

/// A panel that takes money over a screen: shown for a payment while it lies in the current
/// screen's view.
class PayingPanel : public ui::View, public PayingScreen {
public:
    bool isShownForPayment() const override;
    ui::View* paymentHudView() override { return this; }

protected:
    std::shared_ptr<PayingScreen> payingHandle() override;
    bool holdsPayerWeakly() const override { return true; }
};

} // namespace kvr

#pragma once
// The payments handed to an outside app and not yet answered: one per app, with the payer that
// started it (held weakly). The first result of that app ends the payment; a later one, or one
// while nothing is pending, is dropped with one log line, so a payment reported twice (the wallet's
// in-app callback and an opened URL) lands once.
#include <map>
#include <memory>
#include <optional>

namespace kvr {

class PayingScreen;

enum class PaymentApp { Wallet, Messenger };
/// How a wallet result reached the client: the in-app callback of the payment, or an opened URL.
enum class WalletRoute { Callback, OpenedUrl };

class PendingPayments {
public:
    /// `payer` handed a payment to `app`; it replaces an earlier one of the same app.
    void paymentStarted(PaymentApp app, std::weak_ptr<PayingScreen> payer);
    bool isPending(PaymentApp app) const { return pending_.contains(app); }
    /// The payer of `app`'s pending payment while it lives, without ending the payment.
    std::shared_ptr<PayingScreen> pendingPayer(PaymentApp app) const;

    /// A result of `app` arrived and ends its payment. Nothing when none was pending; otherwise the
    /// payer while it lives and is shown, else null (each drop logs one line).
    std::optional<std::shared_ptr<PayingScreen>> end(PaymentApp app);

private:
    std::map<PaymentApp, std::weak_ptr<PayingScreen>> pending_;
};

} // namespace kvr

#pragma once
// The payments handed to an outside app and not yet answered: one per app, with the screen that
// started it. A result of an app acts only while its payment is pending and only on that screen.
#include "ui/ViewController.h"

#include <map>
#include <memory>

namespace kvr {

enum class PaymentApp { Wallet, Messenger };

class PendingPayments {
public:
    /// `screen` handed a payment to `app`; it replaces an earlier one of the same app.
    void paymentStarted(PaymentApp app, const std::shared_ptr<ui::ViewController>& screen);
    /// The screen received the result itself.
    void paymentEnded(PaymentApp app) { pending_.erase(app); }
    bool isPending(PaymentApp app) const { return pending_.contains(app); }

    /// A result of `app` arrived while `top` is on top: the payment ends, and the answer is whether
    /// `top` is the screen that started it (a result without a pending payment, or for another
    /// screen, is dropped with one log line).
    bool takeResultFor(PaymentApp app, const ui::ViewController* top);

private:
    std::map<PaymentApp, std::weak_ptr<ui::ViewController>> pending_;
};

} // namespace kvr

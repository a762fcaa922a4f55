/*
 * Matches a result from an outside app to the screen that handed it the payment. A started payment
 * fills its app's slot in the map until end() removes it, while pendingPayer() only looks. Both
 * lookups can meet a screen that is already destroyed, since the map does not keep it alive.
 */
#include "AppDelegatePayments.h"

#include "Payments/PayingScreen.h"

#include "foundation/Log.h"

namespace kvr {

void PendingPayments::paymentStarted(PaymentApp app, std::weak_ptr<PayingScreen> payer)
{
    pending_[app] = std::move(payer);
}

std::shared_ptr<PayingScreen> PendingPayments::pendingPayer(PaymentApp app) const
{
    const auto found = pending_.find(app);
    return found == pending_.end() ? nullptr : found->second.lock();
}

std::optional<std::shared_ptr<PayingScreen>> PendingPayments::end(PaymentApp app)
{
    const auto found = pending_.find(app);
    if (found == pending_.end()) {
        KVR_LOGW("a payment result arrived while no payment of that app was pending; it is dropped");
        return std::nullopt;
    }
    auto payer = found->second.lock();
    // Erased before the payer is checked, so a result uses up the payment even when nobody can
    // show it.
    pending_.erase(found);
    if (!payer || !payer->isShownForPayment()) {
        KVR_LOGW("a payment result arrived while its payer was gone or covered");
        return std::shared_ptr<PayingScreen>();
    }
    return payer;
}

} // namespace kvr

#include "AppDelegatePayments.h"

#include "foundation/Log.h"

namespace kvr {

void PendingPayments::paymentStarted(PaymentApp app, const std::shared_ptr<ui::ViewController>& screen)
{
    pending_[app] = screen;
}

bool PendingPayments::takeResultFor(PaymentApp app, const ui::ViewController* top)
{
    const auto found = pending_.find(app);
    if (found == pending_.end()) {
        KVR_LOGW("a payment result arrived while no payment was pending; it is dropped");
        return false;
    }
    const auto starter = found->second.lock();
    pending_.erase(found);
    if (!starter || starter.get() != top) {
        KVR_LOGW("a payment result arrived while another screen was on top; it is dropped");
        return false;
    }
    return true;
}

} // namespace kvr

#pragma once
// The pay apps' provider, played by the shell: before a pay app on the device ends a payment, the
// provider reports its outcome to the service that opened it, as a payment provider notifies a
// service. The notice names the payment the handed-over order names and gives back the secret the
// service issued with it (the wallet's "out_trade_no" and "passback_params", the messenger's
// "prepay_id" and "nonce_str"), posted to "/pay/notify" on the host of the settings' endpoint.
#include "services/social/MessengerAppClient.h"

#include <functional>
#include <string>

namespace kvr::shell {

class PayProvider {
public:
    enum class Outcome { Success, Failure, Cancel };

    /// Reports `outcome` of the wallet order `order`, then runs `reported` on the main queue
    /// (whatever the service answered); at once for an order that names no payment.
    static void reportWalletOrder(const std::string& order, Outcome outcome, std::function<void()> reported);
    /// The same for the messenger's pay request.
    static void reportMessengerPay(const svc::social::PayRequest& request, Outcome outcome, std::function<void()> reported);
};

} // namespace kvr::shell

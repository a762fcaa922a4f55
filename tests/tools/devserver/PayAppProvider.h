#pragma once
// What a pay app's provider reads from the order a reply hands the pay app: the payment it names
// and the secret issued with it, which its notify gives back.
#include "devserver/WorldState.h"
#include "services/pay/WalletAppClient.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver::test {

struct PaymentReference {
    std::string id;
    std::string secret;
};

/// The payment of `handOver`: the wallet app's order text, the messenger's pay parameters, or a
/// reply's result that carries either as "pay_result".
inline PaymentReference paymentReferenceOf(const nlohmann::json& handOver)
{
    if (handOver.is_object() && handOver.contains("pay_result"))
        return paymentReferenceOf(handOver["pay_result"]);
    if (handOver.is_string()) {
        const auto order = handOver.get<std::string>();
        return {svc::pay::WalletAppClient::orderField(order, "out_trade_no").value_or(""),
                svc::pay::WalletAppClient::orderField(order, "passback_params").value_or("")};
    }
    return {textOf(handOver, "prepay_id"), textOf(handOver, "nonce_str")};
}

} // namespace devserver::test

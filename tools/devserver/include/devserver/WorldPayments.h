#pragma once
// Payments through a pay app. Every order the world hands a pay app is a row of the "payments"
// kind that stays pending until the pay app's provider reports the outcome to the service (the
// notify route, DevServer.h), as a payment provider notifies a service: a success does what the
// payment was for (an order booked and paid, an event order paid, a recharge credited), a cancel
// or a failure changes nothing else. The handed-over order names the payment and carries a secret
// issued with it, which a notify must give back; the row keeps only the secret's digest, so a
// notify naming a payment without its secret is refused.
//
// A payment row: "payer" (token), "pay_type" ("4" messenger, "5" wallet), "cents", "status"
// ("pending", "paid", "failed", "cancelled", "refunded"), "secret" (digest), "created", "settled",
// "purpose": {"kind": "play_order" | "event_order" | "recharge", the facts that kind needs}.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

/// The pay type of a pay app's payment ("4" the messenger, "5" the wallet app); nothing for a
/// payment that no pay app makes (the balance). Takes the recharges' names too ("weixin", "alipay").
std::optional<std::string> payAppOf(const std::string& payType);

/// Opens a pending payment of `cents` by the caller through the pay app `payType` ("4", "5") for
/// `purpose`; what the client hands the pay app: the wallet app's order text for "5" (the payment's
/// id as "out_trade_no", its secret as "passback_params"), the messenger's pay parameters for "4"
/// (the id as "prepay_id", the secret as "nonce_str").
nlohmann::json openPayment(WorldCall& call, const std::string& payType, Cents cents, nlohmann::json purpose);

enum class PaymentOutcome { Success, Failure, Cancel };
/// "success", "failure", "cancel"; nothing for any other text.
std::optional<PaymentOutcome> paymentOutcomeFrom(const std::string& text);

/// What a pay provider's notice says, its fields read by `field`: "payment_id", "secret" (the one
/// issued with the payment) and "outcome".
struct PaymentNoticeFields {
    std::string paymentId;
    std::string secret;
    PaymentOutcome outcome;
};
/// Nothing when the notice's "outcome" is none of the three.
std::optional<PaymentNoticeFields> paymentNoticeFrom(const std::function<std::string(const char* key)>& field);

enum class PaymentNotice {
    /// The pending payment took the outcome.
    Settled,
    /// The payment was settled before; nothing changes (a provider repeats its notifies).
    AlreadySettled,
    /// No payment has this id and secret.
    Refused,
    /// The outcome could not be stored: nothing changed, and the provider notifies again.
    Failed,
};

/// What the service answers a provider's notice: "8000" taken, "8021" "通知无效" refused.
nlohmann::json paymentNoticeReply(PaymentNotice notice);

/// Settles the pending payment `id` with `outcome`, when `secret` is the one issued with it. A
/// success whose order can no longer be paid (booked or paid meanwhile), or whose coupon another
/// payment spent meanwhile, goes back to the payer's balance.
PaymentNotice settlePayment(WorldState& world, const std::string& id, const std::string& secret, PaymentOutcome outcome,
                            std::time_t now);

// What a successful payment does, by its purpose's kind; false when the thing paid for can no
// longer take it. Each lives with its kind (orders, events, money).

bool settlePlayOrder(WorldState& world, const nlohmann::json& payment, std::time_t now);
bool settleEventOrder(WorldState& world, const nlohmann::json& payment, std::time_t now);
bool settleRecharge(WorldState& world, const nlohmann::json& payment, std::time_t now);

} // namespace devserver

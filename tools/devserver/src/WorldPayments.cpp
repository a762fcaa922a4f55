// Payments through a pay app: opened with the order the client hands the pay app, settled by the
// provider's notify.
#include "devserver/WorldPayments.h"

#include "devserver/Secrets.h"
#include "devserver/WorldMoney.h"

#include "foundation/Digest.h"

namespace devserver {
namespace {

// The one status a payment can leave: settlePayment replaces it with "paid", "refunded",
// "cancelled" or "failed", and a row with another status than this one is not settled again.
constexpr const char* kPending = "pending";
constexpr const char* kWalletPayType = "5";
constexpr const char* kMessengerPayType = "4";

// The row of a payment holds this digest in place of the secret, so a notice is checked by
// digesting the secret it brings and comparing the two.
std::string digestOf(const std::string& secret) { return ns::Digest::sha1Hex("payment:" + secret); }

// The wallet gets one text to pass on as it is, the other pay app an object of fields. Both carry
// the plain secret, as "passback_params" or "nonce_str", since settlePayment demands it back and
// the row has only its digest.
nlohmann::json handOver(const std::string& payType, const std::string& id, const std::string& secret, Cents cents, std::time_t now)
{
    if (payType == kWalletPayType)
        return "app_id=\"2016000000000001\"&biz_content=\"{\\\"out_trade_no\\\":\\\"" + id + "\\\",\\\"total_amount\\\":\\\"" +
               textFromCents(cents) + "\\\"}\"&passback_params=\"" + secret + "\"&sign=\"dev\"";
    return {{"partner_id", "1900000109"}, {"prepay_id", id},           {"app_package", "Sign=WXPay"},
            {"nonce_str", secret},        {"timestamp", std::to_string(now)}, {"sign", "dev"}};
}

/// The order the payment `payment` (of the id `id`) was for; the payment itself for a recharge.
std::string purposeOrderId(const nlohmann::json& payment, const std::string& id)
{
    // The order's id is looked for in two places, the purpose's own "order_id" first, then
    // "order"."detail"."id". With neither, the payment's id stands in, so the money rows of a
    // refund still name something.
    const auto purpose = payment.value("purpose", nlohmann::json::object());
    if (auto order = textOf(purpose, "order_id"); !order.empty())
        return order;
    const auto order = textOf(purpose.value("order", nlohmann::json::object()).value("detail", nlohmann::json::object()), "id");
    return order.empty() ? id : order;
}

// False means that nothing was delivered for the money, be it that the settling function said so
// or that the purpose has another kind than these three. settlePayment then marks the payment
// refunded.
bool settleFor(WorldState& world, const nlohmann::json& payment, std::time_t now)
{
    const auto kind = textOf(payment.value("purpose", nlohmann::json::object()), "kind");
    if (kind == "play_order")
        return settlePlayOrder(world, payment, now);
    if (kind == "event_order")
        return settleEventOrder(world, payment, now);
    if (kind == "recharge")
        return settleRecharge(world, payment, now);
    return false;
}

} // namespace

// Takes a pay type as number or as name and answers with the number: "alipay" and "5" both give
// "5". Another text gives nothing, which openPayment turns into "4".
std::optional<std::string> payAppOf(const std::string& payType)
{
    if (payType == kWalletPayType || payType == "alipay")
        return kWalletPayType;
    if (payType == kMessengerPayType || payType == "weixin")
        return kMessengerPayType;
    return std::nullopt;
}

nlohmann::json openPayment(WorldCall& call, const std::string& payType, Cents cents, nlohmann::json purpose)
{
    const auto app = payAppOf(payType).value_or(kMessengerPayType);
    const auto id = "P" + call.world.takeId("next_payment_id");
    const auto secret = newSecret();
    // The row does not hold its own id, which is why settlePayment adds it to its copy. The payer
    // is the token the call came with, and the purpose is kept whole for settleFor to read later.
    call.world.put("payments", id) = {{"payer", call.field("token")}, {"pay_type", app},      {"cents", cents},
                                      {"status", kPending},           {"secret", digestOf(secret)}, {"created", call.now},
                                      {"purpose", std::move(purpose)}};
    call.changed = true;
    return handOver(app, id, secret, cents, call.now);
}

std::optional<PaymentOutcome> paymentOutcomeFrom(const std::string& text)
{
    if (text == "success")
        return PaymentOutcome::Success;
    if (text == "failure")
        return PaymentOutcome::Failure;
    if (text == "cancel")
        return PaymentOutcome::Cancel;
    return std::nullopt;
}

// Only an unknown outcome is turned away here. An empty secret passes and is refused by
// settlePayment.
std::optional<PaymentNoticeFields> paymentNoticeFrom(const std::function<std::string(const char* key)>& field)
{
    const auto outcome = paymentOutcomeFrom(field("outcome"));
    if (!outcome)
        return std::nullopt;
    return PaymentNoticeFields{field("payment_id"), field("secret"), *outcome};
}

// A notice for a payment already settled is answered like the first one, with "8000", so a
// provider that repeats its notify gets the same success.
nlohmann::json paymentNoticeReply(PaymentNotice notice)
{
    if (notice == PaymentNotice::Refused)
        return {{"code", "8021"}, {"msg", "通知无效"}};
    if (notice == PaymentNotice::Failed)
        return {{"code", kCodeServiceFailed}, {"msg", "服务器繁忙，请稍后再试"}};
    return {{"code", "8000"}, {"msg", "success"}};
}

PaymentNotice settlePayment(WorldState& world, const std::string& id, const std::string& secret, PaymentOutcome outcome,
                            std::time_t now)
{
    // An unknown payment, an empty secret and a wrong one give the same answer, before the status
    // is looked at.
    const auto* known = world.row("payments", id);
    if (!known || secret.empty() || textOf(*known, "secret") != digestOf(secret))
        return PaymentNotice::Refused;
    // This stops a repeated notice before settleFor, which would otherwise deliver the order or
    // the recharge a second time.
    if (textOf(*known, "status") != kPending)
        return PaymentNotice::AlreadySettled;
    // A copy, because it gets an "id" the row lacks and because settleFor and the money records
    // work on the same world while it is in use. The row is fetched anew for writing at the end.
    auto payment = *known;
    payment["id"] = id;
    std::string status = outcome == PaymentOutcome::Cancel ? "cancelled" : "failed";
    if (outcome == PaymentOutcome::Success) {
        status = "paid";
        if (!settleFor(world, payment, now)) {
            // What was paid for went meanwhile: the service took the pay app's payment and puts it
            // into the payer's balance, a row that says so.
            status = "refunded";
            if (world.user(textOf(payment, "payer"))) {
                const OrderMoney paid{textOf(payment, "payer"), kServiceSide, payment.value("cents", Cents{0}), purposeOrderId(payment, id),
                                      "", textOf(payment, "pay_type"), id};
                // Both records are made from the same `paid`, the payment first and its refund
                // after it, so they agree on order, sum and pay app.
                recordOrderPayment(world, paid, now);
                recordOrderRefund(world, paid, now, true);
            }
        }
    }
    // Written after the settling, as its result decides between "paid" and "refunded". A failed or
    // cancelled payment comes here directly and gets its "settled" time too.
    auto& row = *world.edit("payments", id);
    row["status"] = status;
    row["settled"] = now;
    return PaymentNotice::Settled;
}

} // namespace devserver

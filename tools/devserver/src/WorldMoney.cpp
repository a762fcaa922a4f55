// Money: recharging the balance, coupons moving to the history when used, red envelopes and tips
// moving money between two users, withdrawal requests.
#include "devserver/WorldMoney.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldRequests.h"

#include <algorithm>

namespace devserver {
namespace {

bool used(const nlohmann::json& user, const std::string& couponId)
{
    const auto& list = user.value("used_coupons", nlohmann::json::array());
    return std::find(list.begin(), list.end(), couponId) != list.end();
}

// An amount of the body: positive, at most two decimals.
std::optional<Cents> amount(const WorldCall& call, const std::string& key)
{
    const auto cents = centsFromText(call.field(key));
    return cents && *cents > 0 ? cents : std::nullopt;
}

// What a recharge asks: the caller's account, the amount ("money") and the coupon's value (0
// without "coupon_id").
struct RechargeAsked {
    nlohmann::json* user = nullptr;
    Cents money = 0;
    Cents coupon = 0;
};

// The recharge the body asks for; the refusal of a caller not signed in, no amount, or a coupon not
// theirs to use.
std::variant<RechargeAsked, nlohmann::json> rechargeAsked(WorldCall& call)
{
    RechargeAsked asked{call.caller()};
    if (!asked.user)
        return notSignedIn();
    const auto money = amount(call, "money");
    if (!money)
        return refused("8020", "请输入充值金额");
    asked.money = *money;
    const auto couponId = call.field("coupon_id");
    const auto coupon = couponId.empty() ? std::optional<Cents>(0) : usableCoupon(call.world, call.field("token"), couponId);
    if (!coupon)
        return refused("8020", "优惠券不可用");
    asked.coupon = *coupon;
    return asked;
}

void spendRechargeCoupon(WorldCall& call, nlohmann::json& user)
{
    if (!call.field("coupon_id").empty())
        useCoupon(call.world, user, call.field("coupon_id"), call.now);
}

// A recharge of the app's balance ("KvrLocalAccountRecharge"), paid through a pay app.
std::optional<nlohmann::json> recharge(WorldCall& call)
{
    const auto asking = rechargeAsked(call);
    if (const auto* refusal = std::get_if<nlohmann::json>(&asking))
        return *refusal;
    const auto asked = std::get<RechargeAsked>(asking);
    auto reply = call.fixtureReply(); // the pay app's order
    if (textOf(reply, "code") != "8000")
        return reply;
    // The pay app's payment is taken as made: no pay app reaches the stand-in service to say so.
    call.world.setBalance(*asked.user, call.world.balance(*asked.user) + asked.money);
    spendRechargeCoupon(call, *asked.user);
    call.changed = true;
    return reply;
}

// The app balance a member-account yuan costs (the fixture's "kvr_to_vn"; 1 without one), in hundredths.
Cents memberRate(const WorldCall& call)
{
    const auto rates = call.fixtures.replyFor("GetKvrToVurnaRate", call.body);
    const auto rate = centsFromText(textOf(rates.value("result", nlohmann::json()), "kvr_to_vn"));
    return rate && *rate > 0 ? *rate : 100;
}

void setMemberBalance(nlohmann::json& user, Cents cents)
{
    user["cash_balance"] = cents;
    for (const char* reply : {"profile", "member"})
        if (user.contains(reply) && user[reply].is_object())
            user[reply]["cash_balance"] = textFromCents(cents);
}

// A recharge of the member account ("Recharge"): through a pay app ("weixin", "alipay"), taken as
// paid, or from the app's balance ("kvr") at the exchange rate, less the coupon.
std::optional<nlohmann::json> memberRecharge(WorldCall& call)
{
    const auto asking = rechargeAsked(call);
    if (const auto* refusal = std::get_if<nlohmann::json>(&asking))
        return *refusal;
    const auto [user, money, coupon] = std::get<RechargeAsked>(asking);
    const auto payType = call.field("paytype");
    nlohmann::json result = "";
    if (payType == "kvr") {
        const auto cost = std::max<Cents>(money * memberRate(call) / 100 - coupon, 1);
        if (call.world.balance(*user) < cost)
            return refused(kCodeBalanceTooLow, "余额不足");
        call.world.setBalance(*user, call.world.balance(*user) - cost);
    } else if (payType == "weixin" || payType == "alipay") {
        // The pay app's payment is taken as made: no pay app reaches the stand-in service to say so.
        const auto charge = std::max<Cents>(money - coupon, 1);
        result = payAppOrder(payType == "alipay" ? "5" : "4", "R" + call.world.takeId("next_recharge_id"), charge, call.now);
    } else {
        return refused("8020", "请选择支付方式");
    }
    const auto held = user->contains("cash_balance") ? user->value("cash_balance", Cents{0})
                                                     : centsFromText(textOf(user->value("member", nlohmann::json()), "cash_balance")).value_or(0);
    setMemberBalance(*user, held + money);
    spendRechargeCoupon(call, *user);
    call.changed = true;
    return succeeded(result, "充值成功");
}

// Moves `key` of the body from the caller's balance to the account `recipientKey` names (when it is
// one of the world's accounts), recording the move. With an `idCounter` the reply names the gift's new id.
std::optional<nlohmann::json> giveMoney(WorldCall& call, const char* key, const char* recipientKey, const char* idCounter)
{
    auto* giver = call.caller();
    if (!giver)
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    const auto money = amount(call, key);
    if (!money)
        return refused("8020", "请输入金额");
    const auto recipient = call.field(recipientKey);
    if (!recipient.empty() && !call.world.person(recipient) && !call.world.user(recipient))
        return refused("8020", "用户不存在");
    if (call.world.balance(*giver) < *money)
        return refused(kCodeBalanceTooLow, "余额不足");
    call.world.setBalance(*giver, call.world.balance(*giver) - *money);
    if (auto* receiver = call.world.user(recipient))
        call.world.setBalance(*receiver, call.world.balance(*receiver) + *money);
    call.world.append("transfers",
                      {{"method", call.method}, {"from", call.field("token")}, {"to", recipient}, {"cents", *money}, {"time", call.now}});
    call.changed = true;
    return succeeded(idCounter ? call.world.takeId(idCounter) : std::string());
}

std::optional<nlohmann::json> withdraw(WorldCall& call)
{
    auto* user = call.caller();
    if (!user)
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    const auto money = amount(call, "apply_money");
    if (!money)
        return refused("8020", "请输入提现金额");
    // The balance is what a user withdraws.
    if (*money > call.world.balance(*user))
        return refused(kCodeBalanceTooLow, "可提现余额不足");
    call.world.setBalance(*user, call.world.balance(*user) - *money);
    call.world.append("withdrawals", {{"token", call.field("token")}, {"cents", *money}, {"time", call.now}});
    call.changed = true;
    return succeeded("", "提现申请已提交");
}

std::optional<nlohmann::json> couponList(WorldCall& call)
{
    const auto* user = call.caller();
    if (!user)
        return notSignedIn();
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    auto& rows = reply["result"];
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const nlohmann::json& row) { return used(*user, textOf(row, "id")); }),
               rows.end());
    const auto page = call.field("pageno");
    if (call.field("coupon_status") == "2" && (page.empty() || page == "0")) {
        if (const auto* owned = call.world.row("coupons", call.field("token")))
            for (const auto& id : (*user)["used_coupons"])
                if (owned->contains(id.get<std::string>()))
                    rows.insert(rows.begin(), (*owned)[id.get<std::string>()]);
    }
    return reply;
}

} // namespace

std::optional<Cents> usableCoupon(const WorldState& world, const std::string& token, const std::string& couponId)
{
    const auto* user = world.user(token);
    const auto* owned = world.row("coupons", token);
    if (!user || !owned || used(*user, couponId) || !owned->contains(couponId) || textOf((*owned)[couponId], "status") == "2")
        return std::nullopt;
    return centsFromText(textOf((*owned)[couponId], "money"));
}

void useCoupon(WorldState& world, nlohmann::json& user, const std::string& couponId, std::time_t now)
{
    user["used_coupons"].push_back(couponId);
    auto& coupon = world.put("coupons", textOf(user, "token"))[couponId];
    coupon["status"] = "2";
    coupon["use_time"] = serviceTime(now);
}

std::variant<OrderPayment, nlohmann::json> payForOrder(WorldCall& call, nlohmann::json& buyer, Cents total,
                                                       const std::string& payType)
{
    OrderPayment payment;
    const auto couponId = call.field("coupon_id");
    if (!couponId.empty()) {
        const auto coupon = usableCoupon(call.world, call.field("token"), couponId);
        if (!coupon)
            return refused("8020", "优惠券不可用");
        payment.reduction = std::min(*coupon, total);
    }
    payment.paid = total - payment.reduction;
    payment.throughPayApp = payType == "4" || payType == "5";
    if (!payment.throughPayApp) {
        if (call.world.balance(buyer) < payment.paid)
            return refused(kCodeBalanceTooLow, "余额不足");
        call.world.setBalance(buyer, call.world.balance(buyer) - payment.paid);
    }
    if (!couponId.empty())
        useCoupon(call.world, buyer, couponId, call.now);
    return payment;
}

void addMoneyMethods(WorldMethodTable& table)
{
    table["KvrLocalAccountRecharge"] = recharge;
    table["Recharge"] = memberRecharge;
    table["CreateCashGive"] = [](WorldCall& call) { return giveMoney(call, "total_money", "to_user_token", "next_envelope_id"); };
    table["ChatDaShang"] = [](WorldCall& call) { return giveMoney(call, "money", "to_token", nullptr); };
    table["DongTaiDaShang"] = [](WorldCall& call) { return giveMoney(call, "money", "to_token", nullptr); };
    table["ApplyGetCash"] = withdraw;
    table["GetUserCouponList"] = couponList;
}

} // namespace devserver

// Money: recharging the balance, coupons moving to the history when used, red envelopes and tips
// moving money between two users, withdrawal requests and the bank account they go to, the
// journals of the movements.
#include "devserver/WorldMoney.h"

#include "devserver/WorldCoupons.h"
#include "devserver/WorldEnvelopes.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPayments.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace devserver {
namespace {


// What a recharge asks: the caller's account, the amount ("money") and the coupon's value (0
// without "coupon_id").
struct RechargeAsked {
    nlohmann::json* user = nullptr;
    Cents money = 0;
    Cents coupon = 0;
};

// The recharge of the account `merchant` ("kvr", "vurn") the body asks for; the refusal of a caller
// not signed in, no amount, or a coupon not theirs to use for it.
std::variant<RechargeAsked, nlohmann::json> rechargeAsked(WorldCall& call, const std::string& merchant)
{
    RechargeAsked asked{call.caller()};
    if (!asked.user)
        return notSignedIn();
    const auto money = amountAsked(call, "money", "请输入充值金额");
    if (const auto* refusal = std::get_if<nlohmann::json>(&money))
        return *refusal;
    asked.money = std::get<Cents>(money);
    const auto couponId = call.field("coupon_id");
    const CouponUse use{.type = "2", .merchant = merchant, .total = asked.money};
    const auto coupon = couponId.empty() ? std::optional<Cents>(0) : usableCoupon(call.world, call.field("token"), couponId, use, call.now);
    if (!coupon)
        return refused("8020", "优惠券不可用");
    asked.coupon = *coupon;
    return asked;
}

void setMemberBalance(nlohmann::json& user, Cents cents) { user["cash_balance"] = cents; }

// Credits `money` to the account `merchant` of `user` ("kvr" the app's balance, "vurn" the member
// account), paid by `paidBy` ("alipay", "wxpay", "kvr"; through a pay app, its `payment`), and
// spends the recharge's coupon.
void creditRecharge(WorldState& world, nlohmann::json& user, const std::string& merchant, Cents money,
                    const std::string& couponId, const std::string& paidBy, std::time_t now, const nlohmann::json* payment = nullptr)
{
    recordMovement(world,
                   {textOf(user, "token"), merchant == "vurn" ? "vurn" : "kvr", true, money, kJournalRecharge, "充值", "", paidBy, "",
                    payment ? textOf(*payment, "pay_type") : std::string(), payment ? textOf(*payment, "id") : std::string()},
                   now);
    if (merchant == "vurn")
        setMemberBalance(user, memberBalance(user) + money);
    else
        world.setBalance(user, world.balance(user) + money);
    if (!couponId.empty())
        useCoupon(world, user, couponId, now);
}

// The payment through the pay app `payType` of a recharge of `merchant` that `asked`, credited once
// the pay app's provider reports it paid.
nlohmann::json rechargeThroughPayApp(WorldCall& call, const std::string& payType, const std::string& merchant,
                                     const RechargeAsked& asked)
{
    return openPayment(call, payType, std::max<Cents>(asked.money - asked.coupon, 1),
                       {{"kind", "recharge"}, {"merchant", merchant}, {"money", asked.money}, {"coupon_id", call.field("coupon_id")}});
}

bool isRechargePayApp(const std::string& payType) { return payType == "weixin" || payType == "alipay"; }

// A recharge of the app's balance ("KvrLocalAccountRecharge"), paid through a pay app.
std::optional<nlohmann::json> recharge(WorldCall& call)
{
    const auto asking = rechargeAsked(call, "kvr");
    if (const auto* refusal = std::get_if<nlohmann::json>(&asking))
        return *refusal;
    const auto payType = call.field("paytype");
    if (!isRechargePayApp(payType))
        return refused("8020", "请选择支付方式");
    return succeeded(rechargeThroughPayApp(call, payType, "kvr", std::get<RechargeAsked>(asking)));
}

// The app balance a member-account yuan costs (the fixture's "kvr_to_vn"; 1 without one), in hundredths.
Cents memberRate(const WorldCall& call)
{
    const auto rates = call.fixtures.replyFor("GetKvrToVurnaRate", call.body);
    const auto rate = centsFromText(textOf(rates.value("result", nlohmann::json()), "kvr_to_vn"));
    return rate && *rate > 0 ? *rate : 100;
}

// A recharge of the member account ("Recharge"): through a pay app ("weixin", "alipay"), credited
// once it is paid, or from the app's balance ("kvr") at the exchange rate, less the coupon.
std::optional<nlohmann::json> memberRecharge(WorldCall& call)
{
    const auto asking = rechargeAsked(call, "vurn");
    if (const auto* refusal = std::get_if<nlohmann::json>(&asking))
        return *refusal;
    const auto& asked = std::get<RechargeAsked>(asking);
    const auto payType = call.field("paytype");
    if (isRechargePayApp(payType))
        return succeeded(rechargeThroughPayApp(call, payType, "vurn", asked), "充值成功");
    if (payType != "kvr")
        return refused("8020", "请选择支付方式");
    const auto cost = std::max<Cents>(asked.money * memberRate(call) / 100 - asked.coupon, 1);
    if (call.world.balance(*asked.user) < cost)
        return refused(kCodeBalanceTooLow, "余额不足");
    call.world.setBalance(*asked.user, call.world.balance(*asked.user) - cost);
    recordMovement(call.world, {call.field("token"), "kvr", false, cost, kJournalRecharge, "充值"}, call.now);
    creditRecharge(call.world, *asked.user, "vurn", asked.money, call.field("coupon_id"), "kvr", call.now);
    call.changed = true;
    return succeeded("", "充值成功");
}

// Moves `key` of the body from the caller's balance to the person `recipientKey` names, recording
// the move: a tip reaches the recipient's account (when they have one) at once; a red envelope
// waits for them to open it (devserver/WorldEnvelopes.h), and the reply names it.
std::optional<nlohmann::json> giveMoney(WorldCall& call, const char* key, const char* recipientKey, bool asEnvelope)
{
    auto* giver = call.caller();
    if (!giver)
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    const auto asked = amountAsked(call, key, "请输入金额");
    if (const auto* refusal = std::get_if<nlohmann::json>(&asked))
        return *refusal;
    const auto money = std::get<Cents>(asked);
    const auto recipient = call.field(recipientKey);
    // A gift to no one would leave the giver's balance and reach no one.
    if (!call.world.person(recipient) && !call.world.user(recipient))
        return refused("8020", "用户不存在");
    const auto giverToken = call.field("token");
    if (recipient == giverToken)
        return refused("8020", asEnvelope ? "不能给自己发红包" : "不能给自己打赏");
    if (asEnvelope) {
        const auto envelope = sendEnvelope(call.world, giverToken, recipient, money, call.now);
        if (!envelope)
            return refused(kCodeBalanceTooLow, "余额不足");
        call.changed = true;
        return succeeded(*envelope);
    }
    if (!giveFromBalance(call.world, *giver, giverToken, recipient, money, call.now))
        return refused(kCodeBalanceTooLow, "余额不足");
    call.changed = true;
    return succeeded(std::string());
}

// The least a withdrawal takes, in cents.
constexpr Cents kSmallestWithdrawal = 10'000;

// A person applies for at most this many withdrawals (of any of their accounts) in a week, Monday
// to Sunday on the service's clock face.
constexpr std::size_t kWithdrawalsPerWeek = 5;

std::size_t withdrawalsThisWeek(const WorldState& world, const std::string& token, std::time_t now)
{
    const auto weekStart = serviceWeekStart(now);
    return static_cast<std::size_t>(
        std::ranges::count_if(world.journalRowsBy(JournalIndex::MovementsByPerson, token), [&](const nlohmann::json* movement) {
            return textOf(*movement, "kind") == kJournalWithdrawal && movementTime(*movement) >= weekStart;
        }));
}

std::optional<nlohmann::json> withdraw(WorldCall& call)
{
    auto* user = call.caller();
    if (!user)
        return notSignedIn();
    // The client's rules: a bank account on file, at least 100, whole tens of yuan.
    const auto& facts = user->value("facts", nlohmann::json::object());
    if (textOf(facts, "bank_name").empty() || textOf(facts, "bank_card_no").empty())
        return refused("8020", "请先完善提现信息");
    const auto asked = amountAsked(call, "apply_money", "请输入提现金额");
    if (const auto* refusal = std::get_if<nlohmann::json>(&asked))
        return *refusal;
    const auto money = std::get<Cents>(asked);
    if (money < kSmallestWithdrawal)
        return refused("8020", "提现金额不能小于100元");
    if (money / 100 % 10 != 0)
        return refused("8020", "提现金额须为10的倍数");
    if (withdrawalsThisWeek(call.world, call.field("token"), call.now) >= kWithdrawalsPerWeek)
        return refused("8020", "本周提现次数已用完");
    // The balance is what a user withdraws; more than it is a withdrawal refused ("8020").
    if (money > call.world.balance(*user))
        return refused("8020", "可提现余额不足");
    // The service pays it out to the account's bank card, which the memo names by its last digits.
    const auto card = textOf(facts, "bank_card_no");
    const auto memo = textOf(facts, "bank_name") + " 尾号" + card.substr(card.size() > 4 ? card.size() - 4 : 0);
    call.world.setBalance(*user, call.world.balance(*user) - money);
    recordMovement(call.world, {call.field("token"), "kvr", false, money, kJournalWithdrawal, "提现", kServiceSide, memo}, call.now);
    recordMovement(call.world, {kServiceSide, "kvr", true, money, kJournalWithdrawal, "提现", call.field("token"), memo}, call.now);
    call.changed = true;
    return succeeded("", "提现申请已提交");
}

// The rows of the caller's `accounts` in the movements journal, newest first, of the kind `kind`
// (every kind for "" or "1").
std::vector<nlohmann::json> movementsOf(const WorldCall& call, std::initializer_list<std::string_view> accounts, const std::string& kind)
{
    std::vector<nlohmann::json> rows;
    const auto own = call.world.journalRowsBy(JournalIndex::MovementsByPerson, call.field("token"));
    for (auto at = own.rbegin(); at != own.rend(); ++at)
        if (std::ranges::find(accounts, textOf(**at, "account")) != accounts.end() && (kind.empty() || kind == "1" || textOf(**at, "kind") == kind))
            rows.push_back(**at);
    return rows;
}

std::string money(const nlohmann::json& movement, const char* key) { return textFromCents(movement.value(key, Cents{0})); }

// The page the body asks for of `rows`, each row of it drawn by `shown`.
template <class Shown>
nlohmann::json journalPage(const WorldCall& call, const std::vector<nlohmann::json>& rows, Shown shown)
{
    auto page = pageOf(nlohmann::json(rows), call.body);
    if (!page)
        return refused("8020", "参数错误");
    for (auto& movement : *page)
        movement = shown(movement);
    return succeeded(std::move(*page));
}

// The journal of the app's account ("GetKvrLocalAccountJournal"), of the kind "clientType", with
// what the account's person paid, or got back, through a pay app.
std::optional<nlohmann::json> appJournal(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    return journalPage(call, movementsOf(call, {"kvr", kPayAppAccount}, call.field("clientType")), [](const nlohmann::json& movement) {
        return nlohmann::json{{"create_time", movementTime(movement)},
                              {"id", "J" + textOf(movement, "id")},
                              {"inorout", movement.value("in", false) ? "I" : "O"},
                              {"money", money(movement, "cents")},
                              {"trade_type", textOf(movement, "trade_type")},
                              {"zsmoney", money(movement, "gift_cents")}};
    });
}

// A god's income journal ("GetGodJournalList"): each row with the other side of the deal.
std::optional<nlohmann::json> godJournal(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto& world = call.world;
    const auto god = call.field("token");
    return journalPage(call, movementsOf(call, {"god"}, ""), [&world, &god](const nlohmann::json& movement) {
        // The other party of a row: an order's buyer, whose price the service pays on; a
        // withdrawal's the god himself, whose bank account it reaches.
        const auto* order = world.order(textOf(movement, "source"));
        auto counterpart = textOf(movement, "counterpart").empty() ? god : textOf(movement, "counterpart");
        if (counterpart == kServiceSide && order)
            counterpart = textOf((*order)["detail"], "user_token");
        const auto* person = world.person(counterpart);
        const auto time = movementTime(movement);
        const auto userId = world.userIdOf(counterpart);
        return nlohmann::json{{"avatar", person ? textOf(*person, "avatar") : std::string()},
                              {"create_time", time},
                              {"duifang_token", counterpart},
                              {"duifang_userid", userId},
                              {"god_id", order ? textOf((*order)["detail"], "god_id") : std::string()},
                              {"id", "J" + textOf(movement, "id")},
                              {"inorout", movement.value("in", false) ? "1" : "2"},
                              {"memo", textOf(movement, "memo")},
                              {"money", money(movement, "cents")},
                              {"nickname", person ? textOf(*person, "nickname") : std::string()},
                              {"source_id", textOf(movement, "source")},
                              {"source_type", "1"},
                              {"status", "1"},
                              {"username", userId},
                              {"view_time", time}};
    });
}

// The member account's recharges ("GetRechargeList"), each with how it was paid.
std::optional<nlohmann::json> memberRecharges(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    return journalPage(call, movementsOf(call, {"vurn"}, kJournalRecharge), [](const nlohmann::json& movement) {
        return nlohmann::json{{"id", "J" + textOf(movement, "id")},
                              {"money", money(movement, "cents")},
                              {"give_money", money(movement, "gift_cents")},
                              {"createtime", movementTime(movement)},
                              {"recharge_status", "1"},
                              {"paytype", textOf(movement, "memo")}};
    });
}

// Turns the caller's member-account coupon whose offer is the body's "coupon_id" into money of the
// member account ("CouponToCharge"): its value and its gift money; "8010" when no such coupon of
// theirs is usable now.
std::optional<nlohmann::json> couponToCharge(WorldCall& call)
{
    auto* user = call.caller();
    if (!user)
        return notSignedIn();
    const auto token = call.field("token");
    const auto offer = call.field("coupon_id");
    const auto* owned = call.world.row("coupons", token);
    if (!owned || offer.empty())
        return refused("8010", "充值失败");
    for (const auto& [id, coupon] : owned->items()) {
        if (textOf(coupon, "coupon_id") != offer)
            continue;
        const auto value = usableCoupon(call.world, token, id, {.type = kCouponMemberAccount}, call.now);
        if (!value)
            continue;
        const auto money = *value + centsFromText(textOf(coupon, "give_money")).value_or(0);
        const auto couponId = id;
        setMemberBalance(*user, memberBalance(*user) + money);
        recordMovement(call.world, {token, "vurn", true, money, kJournalRecharge, "充值", "", "coupon"}, call.now);
        useCoupon(call.world, *user, couponId, call.now);
        call.changed = true;
        return succeeded("", "充值成功");
    }
    return refused("8010", "充值失败");
}

// The bank account the caller withdraws to ("BankAccountSetting"): every field given, kept among
// the facts of the account's own record, which its sign-in and member replies show to the
// withdrawal screens.
std::optional<nlohmann::json> bankAccount(WorldCall& call)
{
    auto* user = call.caller();
    if (!user)
        return notSignedIn();
    static constexpr const char* kBankFields[] = {"bank_name", "bank_username", "bank_card_no", "bank_city", "branch_bank"};
    for (const char* field : kBankFields)
        if (call.field(field).empty())
            return refused("8020", "请填写完整的银行卡信息");
    auto& facts = (*user)["facts"];
    if (!facts.is_object())
        facts = nlohmann::json::object();
    for (const char* field : kBankFields)
        facts[field] = call.field(field);
    call.changed = true;
    return succeeded("", "设置成功");
}

// The recharge screen's rates and promotions, the same for every account: the fixture's, to a
// caller signed in.
std::optional<nlohmann::json> rechargeTerms(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    return std::nullopt;
}

} // namespace

std::variant<Cents, nlohmann::json> amountAsked(const WorldCall& call, const std::string& key, const std::string& missing)
{
    const auto text = call.field(key);
    const auto cents = centsFromText(text);
    if (!cents || *cents <= 0)
        return refused("8020", text.empty() ? missing : "请输入正确的金额");
    if (*cents > kLargestAmount)
        return refused("8020", "单笔金额不能超过50000元");
    return *cents;
}

std::string movementTime(const nlohmann::json& movement)
{
    const auto time = movement.find("time");
    return time != movement.end() && time->is_number() ? serviceTime(time->get<std::time_t>()) : textOf(movement, "time");
}

void recordMovement(WorldState& world, const Movement& movement, std::time_t now)
{
    if (movement.cents <= 0)
        return;
    nlohmann::json row{{"id", world.takeId("next_movement_id")}, {"token", movement.token}, {"account", movement.account},
                       {"in", movement.in}, {"cents", movement.cents}, {"kind", movement.kind},
                       {"trade_type", movement.tradeType}, {"counterpart", movement.counterpart},
                       {"memo", movement.memo}, {"source", movement.source}, {"time", now}};
    if (!movement.payApp.empty())
        row.update({{"pay_app", movement.payApp}, {"payment", movement.payment}});
    world.append("movements", std::move(row));
}

std::string payAppName(const std::string& payApp) { return payApp == "5" ? "支付宝支付" : payApp == "4" ? "微信支付" : std::string(); }

namespace {

/// The trade type of an order's payment ("订单") or refund ("订单退款"), through `payApp` when one.
std::string orderTradeType(const char* kind, const std::string& payApp, const char* through)
{
    return payApp.empty() ? std::string(kind) : std::string(kind) + "(" + through + payAppName(payApp) + ")";
}

/// Money in or out of `token`'s app balance (when `account` is it and `token` has an account).
void moveBalance(WorldState& world, const std::string& token, const std::string& account, Cents change)
{
    if (auto* holder = account == "kvr" ? world.user(token) : nullptr)
        world.setBalance(*holder, world.balance(*holder) + change);
}

} // namespace

void recordOrderPayment(WorldState& world, const OrderMoney& paid, std::time_t now)
{
    const auto account = paid.payApp.empty() ? "kvr" : kPayAppAccount;
    moveBalance(world, paid.payer, account, -paid.cents);
    recordMovement(world,
                   {paid.payer, account, false, paid.cents, kJournalOrder, orderTradeType("订单", paid.payApp, ""), paid.payee, paid.memo,
                    paid.orderId, paid.payApp, paid.payment},
                   now);
    recordMovement(world, {paid.payee, "kvr", true, paid.cents, kJournalOrder, "订单", paid.payer, paid.memo, paid.orderId}, now);
}

std::optional<OrderMoney> orderPaymentOf(const WorldState& world, const std::string& payer, const std::string& orderId)
{
    for (const auto* row : world.journalRowsBy(JournalIndex::MovementsByPerson, payer))
        if (textOf(*row, "source") == orderId && textOf(*row, "kind") == kJournalOrder && !row->value("in", true))
            return OrderMoney{payer, textOf(*row, "counterpart"), row->value("cents", Cents{0}), orderId, textOf(*row, "memo"),
                              textOf(*row, "pay_app"), textOf(*row, "payment")};
    return std::nullopt;
}

void recordOrderRefund(WorldState& world, const OrderMoney& paid, std::time_t now, bool intoTheBalance)
{
    const auto payApp = intoTheBalance ? std::string() : paid.payApp;
    const auto account = payApp.empty() ? "kvr" : kPayAppAccount;
    const auto tradeType = orderTradeType("订单退款", payApp, "退回");
    // The payee gives it back from the account it reached: the service from its own, a god paid at
    // once (as the seed's orders were) from his income.
    std::string payeeAccount = "kvr";
    if (paid.payee != kServiceSide)
        for (const auto* row : world.journalRowsBy(JournalIndex::MovementsByPerson, paid.payee))
            if (textOf(*row, "source") == paid.orderId && row->value("in", false))
                payeeAccount = textOf(*row, "account");
    moveBalance(world, paid.payee, payeeAccount, -paid.cents);
    recordMovement(world, {paid.payee, payeeAccount, false, paid.cents, kJournalOrder, "订单退款", paid.payer, paid.memo, paid.orderId}, now);
    moveBalance(world, paid.payer, account, paid.cents);
    recordMovement(world, {paid.payer, account, true, paid.cents, kJournalOrder, tradeType, paid.payee, paid.memo, paid.orderId, payApp, paid.payment},
                   now);
}

void creditPerson(WorldState& world, const Movement& movement, std::time_t now)
{
    if (auto* account = world.user(movement.token))
        world.setBalance(*account, world.balance(*account) + movement.cents);
    recordMovement(world, movement, now);
}

std::string storeSide(const std::string& storeId) { return "store:" + storeId; }

Cents memberBalance(const nlohmann::json& user) { return user.value("cash_balance", Cents{0}); }

std::string memberCard(const nlohmann::json& user) { return textOf(user.value("facts", nlohmann::json::object()), "cardno"); }

bool spendAtStore(WorldState& world, nlohmann::json& payer, const std::string& storeId, Cents cents, const std::string& memo,
                  const std::string& source, std::time_t now)
{
    if (memberBalance(payer) < cents)
        return false;
    const auto token = textOf(payer, "token");
    setMemberBalance(payer, memberBalance(payer) - cents);
    recordMovement(world, {token, "vurn", false, cents, kJournalOrder, kTradeTypeStoreSpend, storeSide(storeId), memo, source}, now);
    recordMovement(world, {storeSide(storeId), "vurn", true, cents, kJournalOrder, kTradeTypeStoreSpend, token, memo, source}, now);
    return true;
}

namespace {

bool takeFromBalance(WorldState& world, nlohmann::json& giver, const Movement& taken, std::time_t now)
{
    if (world.balance(giver) < taken.cents)
        return false;
    world.setBalance(giver, world.balance(giver) - taken.cents);
    recordMovement(world, taken, now);
    return true;
}

} // namespace

bool giveFromBalance(WorldState& world, nlohmann::json& giver, const std::string& giverToken, const std::string& recipient, Cents cents,
                     std::time_t now)
{
    if (!takeFromBalance(world, giver, {giverToken, "kvr", false, cents, kJournalGift, kTradeTypeGift, recipient, kTipMemo}, now))
        return false;
    creditPerson(world, {recipient, "kvr", true, cents, kJournalGift, kTradeTypeGift, giverToken}, now);
    return true;
}

std::variant<OrderPayment, nlohmann::json> payForOrder(WorldCall& call, nlohmann::json& buyer, const OrderBill& bill,
                                                       const std::string& payType)
{
    OrderPayment payment;
    const auto total = bill.total;
    const auto couponId = call.field("coupon_id");
    if (!couponId.empty()) {
        const CouponUse use{.type = "1", .category = bill.category, .city = bill.godCity, .total = total};
        const auto coupon = usableCoupon(call.world, call.field("token"), couponId, use, call.now);
        if (!coupon)
            return refused("8020", "优惠券不可用");
        payment.reduction = std::min(*coupon, total);
    }
    payment.paid = total - payment.reduction;
    payment.throughPayApp = payType == "4" || payType == "5";
    if (payment.throughPayApp)
        return payment; // the coupon is spent once the pay app's payment is made
    if (call.world.balance(buyer) < payment.paid)
        return refused(kCodeBalanceTooLow, "余额不足，请换一种支付方式");
    recordOrderPayment(call.world, {call.field("token"), kServiceSide, payment.paid, bill.orderId, bill.memo}, call.now);
    if (!couponId.empty())
        useCoupon(call.world, buyer, couponId, call.now);
    return payment;
}

bool settleRecharge(WorldState& world, const nlohmann::json& payment, std::time_t now)
{
    auto* user = world.user(textOf(payment, "payer"));
    const auto& purpose = payment["purpose"];
    if (!user || !couponStillUnused(*user, textOf(purpose, "coupon_id")))
        return false;
    creditRecharge(world, *user, textOf(purpose, "merchant"), purpose.value("money", Cents{0}), textOf(purpose, "coupon_id"),
                   textOf(payment, "pay_type") == "5" ? "alipay" : "wxpay", now, &payment);
    return true;
}

void addMoneyMethods(WorldMethodTable& table)
{
    table["KvrLocalAccountRecharge"] = recharge;
    table["Recharge"] = memberRecharge;
    table["CreateCashGive"] = [](WorldCall& call) { return giveMoney(call, "total_money", "to_user_token", true); };
    table["ChatDaShang"] = [](WorldCall& call) { return giveMoney(call, "money", "to_token", false); };
    table["ApplyGetCash"] = withdraw;
    table["BankAccountSetting"] = bankAccount;
    table["CouponToCharge"] = couponToCharge;
    table["GetKvrLocalAccountJournal"] = appJournal;
    table["GetGodJournalList"] = godJournal;
    table["GetRechargeList"] = memberRecharges;
    table["GetKvrToVurnaRate"] = rechargeTerms;
    table["GetRechargePromotionV2"] = rechargeTerms;
}

} // namespace devserver

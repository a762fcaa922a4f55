#pragma once
// Money of the world: balances and the records of money leaving or moving (the coupons that lower a
// payment: devserver/WorldCoupons.h).
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>
#include <variant>

namespace devserver {

/// The kinds of an account's journal, as its filter asks for them ("clientType").
inline constexpr const char* kJournalRecharge = "2";
inline constexpr const char* kJournalGift = "3";
inline constexpr const char* kJournalOrder = "4";
inline constexpr const char* kJournalWithdrawal = "5";
/// What the journal shows as the kind of a red envelope or a tip.
inline constexpr const char* kTradeTypeGift = "红包/打赏";
/// The memo of the giver's row of a tip (not a red envelope).
inline constexpr const char* kTipMemo = "打赏";

/// The most one amount may be, in cents: the client's largest recharge, 50000.00.
inline constexpr Cents kLargestAmount = 5'000'000;
/// The amount the body's `key` asks for: positive, with at most two decimals, at most
/// kLargestAmount; else the refusal ("8020"), in the words `missing` when the body gives none.
std::variant<Cents, nlohmann::json> amountAsked(const WorldCall& call, const std::string& key, const std::string& missing);

/// The account of a payer's rows of what he paid, or got back, through a pay app: no balance of
/// the world, but listed in his app account's journal.
inline constexpr const char* kPayAppAccount = "pay";

/// One side of a movement of money: a row of the "movements" journal, which the account journals
/// list. Every payment, refund, withdrawal and transfer is recorded on both sides, each row naming
/// the other side and what it was for.
struct Movement {
    std::string token;
    /// "kvr" the app's balance, "vurn" the member account, "god" a god's income, kPayAppAccount what
    /// went through a pay app.
    std::string account = "kvr";
    bool in = true;
    Cents cents = 0;
    /// One of the kinds above.
    std::string kind;
    /// What the journal shows as its kind ("充值", "红包/打赏", "订单", "订单退款", "提现").
    std::string tradeType;
    /// The other side's token ("" for none) and what the deal was.
    std::string counterpart{};
    std::string memo{};
    /// The order it came from ("" for none).
    std::string source{};
    /// The pay app it went through ("4", "5"), and that pay app's payment; "" for none.
    std::string payApp{};
    std::string payment{};
};

/// A payment for an order: who pays whom, how much, for which order, and how.
struct OrderMoney {
    std::string payer;
    /// Who receives it: the service (kServiceSide), which holds an order's price until the order
    /// is served.
    std::string payee;
    Cents cents = 0;
    std::string orderId;
    /// What was paid for ("王者荣耀 2小时").
    std::string memo;
    /// The pay app it goes through ("4", "5") and its payment's id; "" for the app balance.
    std::string payApp{};
    std::string payment{};
};

/// The payment `paid` on both sides: out of the payer's app balance (taken off it) or through his
/// pay app, into the payee's side; the payer's row names the pay app ("订单(支付宝支付)").
void recordOrderPayment(WorldState& world, const OrderMoney& paid, std::time_t now);
/// The payer's payment of the order `orderId` as the journal holds it; nothing when it holds none.
std::optional<OrderMoney> orderPaymentOf(const WorldState& world, const std::string& payer, const std::string& orderId);
/// The refund of `paid` on both sides: out of the payee's side, back where it came from (the
/// payer's app balance, credited, or his pay app, "订单退款(退回支付宝支付)"), or, `intoTheBalance`,
/// into his app balance whatever paid it.
void recordOrderRefund(WorldState& world, const OrderMoney& paid, std::time_t now, bool intoTheBalance = false);
/// What the journal calls the pay app `payApp` ("5" "支付宝支付", "4" "微信支付").
std::string payAppName(const std::string& payApp);

void recordMovement(WorldState& world, const Movement& movement, std::time_t now);
/// When the movement `movement` (a row of the "movements" journal) happened, on the service's clock
/// face ("yyyy-MM-dd HH:mm:ss"): a movement of the world's own calls keeps its second, one of the
/// seed its time as written out.
std::string movementTime(const nlohmann::json& movement);
/// Money coming in (`movement`) reaches its person: their balance when they have an account, and a
/// row of their journal in any case, so a person of the world without an account has their side of
/// it too.
void creditPerson(WorldState& world, const Movement& movement, std::time_t now);

/// The token the service itself keeps its side of a movement under: what an event order is paid to.
inline constexpr const char* kServiceSide = "service";

/// The token the store `storeId` of the chain keeps its side of a movement under: what a spend at
/// the store is paid to.
std::string storeSide(const std::string& storeId);
/// What the journal shows as the kind of a spend at a store.
inline constexpr const char* kTradeTypeStoreSpend = "消费";
/// The balance of the member account of `user` (an account), in cents.
Cents memberBalance(const nlohmann::json& user);
/// The number of the member card `user` (an account) bound; "" while none is bound.
std::string memberCard(const nlohmann::json& user);
/// A spend of `cents` at the store `storeId` leaves the member account of `payer` (an account) for
/// the store, recorded on both sides: `memo` says what it paid for, `source` whose record it is.
/// The chain gives no credit: false, and nothing changes, when the account holds less than `cents`.
bool spendAtStore(WorldState& world, nlohmann::json& payer, const std::string& storeId, Cents cents, const std::string& memo,
                  const std::string& source, std::time_t now);

/// A tip ("红包/打赏", its giver's row's memo kTipMemo) of `cents` leaves the balance of `giver`
/// (whose token is `giverToken`) and reaches `recipient` at once (creditPerson), recorded on both
/// sides; false, and nothing changes, when the giver's balance is too low.
bool giveFromBalance(WorldState& world, nlohmann::json& giver, const std::string& giverToken, const std::string& recipient, Cents cents,
                     std::time_t now);

/// How an order was paid.
struct OrderPayment {
    /// The coupon's share of the total.
    Cents reduction = 0;
    /// What the buyer pays.
    Cents paid = 0;
    /// Paid through a pay app ("4", "5"), not from the balance.
    bool throughPayApp = false;
};

/// What an order costs before its coupon, and where it is played: a coupon lowers it only when made
/// for its category and the city of its god; the order's id and what it is ("王者荣耀 2小时"), which
/// its payment names.
struct OrderBill {
    std::string category;
    std::string godCity;
    Cents total = 0;
    std::string orderId;
    std::string memo;
};

/// Pays `bill` for an order of the caller `buyer` with the body's "coupon_id" and `payType`: the coupon moves to the history and the balance pays the service (recordOrderPayment). Through a pay app nothing
/// changes yet: the caller opens the payment (devserver/WorldPayments.h), and its settling spends
/// the coupon. A coupon not theirs to use for it ("8020") or a balance too low ("8050") is refused,
/// and nothing changes.
std::variant<OrderPayment, nlohmann::json> payForOrder(WorldCall& call, nlohmann::json& buyer, const OrderBill& bill,
                                                       const std::string& payType);

} // namespace devserver

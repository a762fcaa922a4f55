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

/// How an order was paid.
struct OrderPayment {
    /// The coupon's share of the total.
    Cents reduction = 0;
    /// What the buyer pays.
    Cents paid = 0;
    /// Paid through a pay app ("4", "5"), not from the balance.
    bool throughPayApp = false;
};

/// Pays `total` for an order in `category` of the caller `buyer` with the body's "coupon_id" and
/// `payType`: the coupon moves to the history and the balance pays. Through a pay app nothing
/// changes yet: the caller opens the payment (devserver/WorldPayments.h), and its settling spends
/// the coupon. A coupon not theirs to use for it ("8020") or a balance too low ("8050") is refused,
/// and nothing changes.
std::variant<OrderPayment, nlohmann::json> payForOrder(WorldCall& call, nlohmann::json& buyer, const std::string& category,
                                                       Cents total, const std::string& payType);

} // namespace devserver

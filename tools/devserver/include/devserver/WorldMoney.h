#pragma once
// Money of the world: balances, coupons and the records of money leaving or moving.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>
#include <variant>

namespace devserver {

/// The value of the coupon `couponId` of the user `token` while it is theirs to use.
std::optional<Cents> usableCoupon(const WorldState& world, const std::string& token, const std::string& couponId);
/// Moves the coupon to the user's history, used at `now`.
void useCoupon(WorldState& world, nlohmann::json& user, const std::string& couponId, std::time_t now);

/// How an order was paid.
struct OrderPayment {
    /// The coupon's share of the total.
    Cents reduction = 0;
    /// What the buyer pays.
    Cents paid = 0;
    /// Paid through a pay app ("4", "5"), not from the balance.
    bool throughPayApp = false;
};

/// Pays `total` for an order of the caller `buyer` with the body's "coupon_id" and `payType`: the
/// coupon moves to the history and the balance pays (a pay app's payment is taken as made: no pay
/// app reaches the stand-in service to say so). A coupon not theirs to use ("8020") or a balance
/// too low ("8050") is refused, and nothing changes.
std::variant<OrderPayment, nlohmann::json> payForOrder(WorldCall& call, nlohmann::json& buyer, Cents total,
                                                       const std::string& payType);

} // namespace devserver

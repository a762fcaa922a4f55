#pragma once
// The coupons of the world: each account's coupons are rows of the "coupons" kind, usable only for
// what they were made for (their type, the account a recharge coupon recharges, their category and
// city, the least they lower, their days); a used one leaves the lists for the history.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

namespace devserver {

/// What a coupon is asked to lower; a limit left unset is not asked about (a list that names no
/// category lists the coupons of every category).
struct CouponUse {
    /// "1" an order, "2" a recharge.
    std::string type{};
    /// An order's category id and the city of its god.
    std::optional<std::string> category{};
    std::optional<std::string> city{};
    /// A recharge's account: "kvr" the app's balance, "vurn" the member account.
    std::optional<std::string> merchant{};
    /// What is paid before the coupon.
    std::optional<Cents> total{};
};

/// The value of the coupon `couponId` of the user `token` for `use` at `now`; nothing when it is not
/// theirs, used, past its last day or made for something else.
std::optional<Cents> usableCoupon(const WorldState& world, const std::string& token, const std::string& couponId,
                                  const CouponUse& use, std::time_t now);
/// The coupon `couponId` of the user `token` as their lists show it at `now` (its status then, its
/// owner's user id, its category's icon); nothing when it is not theirs.
std::optional<nlohmann::json> couponShownTo(const WorldState& world, const std::string& token, const std::string& couponId, std::time_t now);
/// How many coupons of the user `token` are theirs to use at `now` (not used, not past their last day).
std::size_t activeCouponCount(const WorldState& world, const std::string& token, std::time_t now);
/// Moves the coupon to the user's history, used at `now`.
void useCoupon(WorldState& world, nlohmann::json& user, const std::string& couponId, std::time_t now);
/// Whether the coupon `couponId` ("" for none) that a pay app's payment lowered is still unused now
/// that the payment is made: another payment opened with it meanwhile may have spent it.
bool couponStillUnused(const nlohmann::json& user, const std::string& couponId);

} // namespace devserver

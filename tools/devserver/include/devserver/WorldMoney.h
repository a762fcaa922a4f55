#pragma once
// Money of the world: balances, coupons and the records of money leaving or moving.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>

namespace devserver {

/// The value of the coupon `couponId` of the user `token` while it is theirs to use.
std::optional<Cents> usableCoupon(const WorldState& world, const std::string& token, const std::string& couponId);
/// Moves the coupon to the user's history, used at `now`.
void useCoupon(WorldState& world, nlohmann::json& user, const std::string& couponId, std::time_t now);

} // namespace devserver

#pragma once
// The audit of the money a reply shows its caller: every coupon (an object with "coupon_type" and
// "limit_money") must be one of the caller's coupons by its "id", with the facts its lists show of
// its row now (its status then, its owner, its category's icon); every row of an account journal
// (an object whose "id" is "J" and a movement's number, with "inorout") must be a movement of the
// caller's, with its amount, direction and kind.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the money `reply` shows `viewer` at `now`, one line a fault; empty when each
/// coupon and journal row is drawn from the viewer's rows.
std::vector<std::string> auditMoney(const WorldState& world, const nlohmann::json& reply, const std::string& viewer, std::time_t now);

} // namespace devserver

#pragma once
// The audit of the dealings a reply shows its caller:
// - every coupon (an object with "coupon_type" and "limit_money") is one of the caller's coupons by
//   its "id", with the facts its lists show of its row now (its status then, its owner, its
//   category's icon);
// - every row of an account journal (an object whose "id" is "J" and a movement's number, with
//   "inorout") is a movement of the caller's, with its amount, direction and kind;
// - every request (with "request_id", "order_status", "request_god_gender" and "play_category"; an
//   event order is the events' own) is one the caller published, with the category, time, length
//   and place of its row (a published request, or the order of the seed it became);
// - every response (with "response_id" and "god_info_in_response") is one a god gave, by that god,
//   to a request with that category, time and length, and its responder's card is the god's own
//   of that category (his facts, price, unit, orders, level and rating), fact by fact.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the dealings `reply` shows `viewer` at `now`, one line a fault; empty when
/// each coupon, journal row, request and response is drawn from its rows.
std::vector<std::string> auditDealings(const WorldState& world, const nlohmann::json& reply, const std::string& viewer, std::time_t now);

} // namespace devserver

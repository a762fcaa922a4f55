#pragma once
// The audit of the things a reply lists: every group (an object with "hx_groupid"), feed (with
// "dongtai_type"), play order (with "play_category" and "order_type"), store, seat area,
// reservation, event and its tiles, items and orders, and rating (with "play_order_id", "score"
// and "is_hidden") a reply shows, at any depth, must be one the world knows by its id, live, with
// the facts of its row under the keys both share (the people in them are audited by auditPeople;
// what depends on the caller, such as a distance, is not a fact of the row), and with what it
// derives from other rows (a rating's order is audited with the rating rows: devserver/WorldRatingAudit.h).
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the things `reply` lists, one line a fault; empty when each is drawn from its
/// row.
std::vector<std::string> auditThings(const WorldState& world, const nlohmann::json& reply);

} // namespace devserver

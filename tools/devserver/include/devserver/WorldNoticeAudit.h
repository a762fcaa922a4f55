#pragma once
// The audit of the notices a reply shows (an object with "notify_type" and "context", at any depth):
// each must be a notice the world keeps, with its row's kind and text; the order an order notice
// opens ("out_id") and the order it shows ("play_order_model") orders the world has, the latter
// with the status, times and fee of its detail; the group of its invitation ("invite_group_model")
// a live group under the group's name; the applicant of its join request ("group_apply_model") a
// person the world knows.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the notices `reply` shows, one line a fault; empty when each is drawn from
/// its rows.
std::vector<std::string> auditNotices(const WorldState& world, const nlohmann::json& reply);

} // namespace devserver

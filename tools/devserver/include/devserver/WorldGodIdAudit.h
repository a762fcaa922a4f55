#pragma once
// The audit of the god each order row names: wherever its detail names its god ("god_id",
// "god_user_id", "god_token"), it names the god of its sides (the detail's "god_token", else the
// first of its "gods"), whether or not a reply lists the order.
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// The orders of `world` whose detail names another god than the god of their sides, one line a
/// fact; empty when each names its own.
std::vector<std::string> auditOrderGods(const WorldState& world);

} // namespace devserver

#pragma once
// The audit of the god ids of the rows, whether or not a reply lists them: wherever an order's
// detail names its god ("god_id", "god_user_id", "god_token"), it names the god of its sides (the
// detail's "god_token", else the first of its "gods"), and the user id it gives its buyer
// ("user_id") is that of the buyer of its sides; a person carrying a god id is a god (his profile
// and his card show that god's loves), and no two people carry the same one.
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// The orders of `world` whose detail names another god than the god of their sides, one line a
/// fact; empty when each names its own.
std::vector<std::string> auditOrderGods(const WorldState& world);

/// The orders of `world` whose detail gives another user id ("user_id") than their buyer's, one line
/// each.
std::vector<std::string> auditOrderBuyers(const WorldState& world);

/// The people of `world` carrying a god id who are no god, or carrying another's, one line a fault.
std::vector<std::string> auditPeopleGodIds(const WorldState& world);

} // namespace devserver

#pragma once
// An account's conversations as the shell's "im conversations" command loads them into the client's
// own IM side (main/shell/OtherSide.h), drawn from the world's rows (devserver/WorldConversations.h),
// so a walk without the stand-in's IM side meets the conversations the service would hand out:
//   "teams"     the teams of the account's groups: {"id", "name", "notify": false when it muted them}
//   "messages"  every text and notice of its conversations, in the order they were said:
//               {"session": the other party's account or the team's id, "team", "from",
//                "minutesAgo", "read" (what the account wrote itself, too), "text" | "custom", "ext"}
// Addresses on the service's image host start with "@files/", those on its content host with
// "@content", which the shell puts on the hosts the client is set to.
#include "devserver/ImService.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace devserver {

/// The conversations of `account` in `world` at `now`, the service's own accounts named by `settings`.
nlohmann::json chatPreloadOf(const WorldState& world, const std::string& account, const ImSettings& settings, std::time_t now);

} // namespace devserver

#pragma once
// The loves people give gods, a row each ("loves", id "<lover>:<god id>": "lover", "god_id",
// "since"): "CreateGodLoveLog" gives one, once; "GetGodLoveLog" lists who loved the caller's own
// god, newest first, a page at a time; a god's count of loves ("love_count") and whether the
// viewer loved him ("is_loved") are derived from them wherever the god shows.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <cstddef>
#include <map>
#include <string>

namespace devserver {

/// How many loves the god `godId` received.
std::size_t loveCountOf(const WorldState& world, const std::string& godId);
/// How many loves each god received, by god id, counted in one pass (for a list of gods).
std::map<std::string, std::size_t> loveCounts(const WorldState& world);
/// Whether `lover` loved the god `godId`.
bool lovedGod(const WorldState& world, const std::string& lover, const std::string& godId);

void addLoveMethods(WorldMethodTable& table);

} // namespace devserver

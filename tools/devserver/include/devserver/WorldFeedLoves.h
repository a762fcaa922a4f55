#pragma once
// The loves people give feeds, a row per lover and feed ("feed_loves", id "<lover>:<feed id>":
// "lover", "dongtai_id", "since" (the first love), "count" (every love the lover gave it, the first
// and those sent later in a batch)). "CommendDongTai" loves a feed (again: one love more),
// "DongTaiMoreCommand" adds a batch of further loves, "CancelZanDongTai" takes the caller's loves
// of a feed back and "GetDongTaiZanList" lists who loved a feed, the latest first. A feed's
// "love_count" and the viewer's "is_loved" are derived from these rows wherever it shows.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <cstdint>
#include <string>

namespace devserver {

/// How many loves the feed `feedId` received, of everyone.
std::int64_t feedLoveCount(const WorldState& world, const std::string& feedId);
/// Whether `lover` loved the feed `feedId`.
bool lovedFeed(const WorldState& world, const std::string& lover, const std::string& feedId);

void addFeedLoveMethods(WorldMethodTable& table);

} // namespace devserver

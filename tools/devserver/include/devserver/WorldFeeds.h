#pragma once
// The feeds of the world: every feed a list shows opens its detail, until its author deletes it;
// a feed posted since the seed heads its author's lists and the timeline.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace devserver {

/// The methods of feed comments and rewards (WorldFeedComments.cpp).
void addFeedCommentMethods(WorldMethodTable& table);
/// The methods of the caller's feed messages: the loves and comments of others on the caller's
/// feeds and the answers to the caller's comments (WorldFeedMessages.cpp).
void addFeedMessageMethods(WorldMethodTable& table);

/// The number that orders comments written in the same second: a made one's ("c12"), a seeded
/// one's after its feed's id ("88005-3").
std::int64_t commentNumber(const std::string& id);

/// Whether the author of the world's feed `id` deleted it.
bool feedDeleted(const WorldState& world, const std::string& id);
/// The feed `id`; nothing for one the world lacks or its author deleted.
const nlohmann::json* liveFeed(const WorldState& world, const std::string& id);
/// The refusal of a call about a feed that is gone ("8001").
nlohmann::json feedGone();

/// A feed as `viewer` sees it on `now`: its row, with its author's name, picture, gender, birthday,
/// user id and god mark from the author's row (and an age the reply's drawing fills in), how
/// long ago it was posted ("times", from its "create_time": "刚刚", "3小时前"), its loves
/// ("love_count": `loveCount`, from feedLoveCount, or feedLoveCounts for a list) and whether the
/// viewer loved it ("is_loved"), from the rows of its loves.
nlohmann::json feedShown(const WorldState& world, const nlohmann::json& feed, std::int64_t loveCount, const std::string& viewer,
                         std::time_t now);

/// The feeds a list names by their "id" in `rows`, each as its row is now: without those the world
/// lacks or their authors deleted and, given `postedBy`, headed by the feeds posted since the seed
/// (newest first) that the rows lack: those of that author, or anyone's for "", as `viewer` sees them.
nlohmann::json feedRowsNow(const WorldState& world, const nlohmann::json& rows, const std::optional<std::string>& postedBy,
                           const std::string& viewer, std::time_t now);

} // namespace devserver

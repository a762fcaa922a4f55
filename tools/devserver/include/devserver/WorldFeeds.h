#pragma once
// The feeds of the world: every feed a list shows opens its detail, until its author deletes it;
// a feed posted since the seed heads its author's lists and the timeline.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>

namespace devserver {

/// The methods of feed comments and rewards (WorldFeedComments.cpp).
void addFeedCommentMethods(WorldMethodTable& table);

/// Whether the author of the world's feed `id` deleted it.
bool feedDeleted(const WorldState& world, const std::string& id);

/// A feed as a reply shows it on `now`: its row, with its author's name, picture, gender, birthday,
/// user id and god mark from the author's row (and an age the reply's drawing fills in), and how
/// long ago it was posted ("times", from its "create_time": "刚刚", "3小时前").
nlohmann::json feedShown(const WorldState& world, const nlohmann::json& feed, std::time_t now);

/// The feeds a list names by their "id" in `rows`, each as its row is now: without those the world
/// lacks or their authors deleted and, given `postedBy`, headed by the feeds posted since the seed
/// (newest first) that the rows lack: those of that author, or anyone's for "".
nlohmann::json feedRowsNow(const WorldState& world, const nlohmann::json& rows, const std::optional<std::string>& postedBy,
                           std::time_t now);

} // namespace devserver

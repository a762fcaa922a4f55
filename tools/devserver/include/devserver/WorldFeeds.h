#pragma once
// The feeds of the world: every feed a list shows opens its detail, until its author deletes it;
// a feed posted since the seed heads its author's lists and the timeline.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// The flag of a feed whose comments or rewards changed since the seed (kept on its row, shown nowhere).
inline constexpr const char* kFeedMoved = "moved";

/// The methods of feed comments and rewards (WorldFeedComments.cpp).
void addFeedCommentMethods(WorldMethodTable& table);

/// Whether the author of the world's feed `id` deleted it.
bool feedDeleted(const WorldState& world, const std::string& id);

/// The rows of a feed list as the world has them now: without the feeds their authors deleted and,
/// given `postedBy`, headed by the feeds posted since the seed (newest first) that the rows lack:
/// those of that author, or anyone's for "".
nlohmann::json feedRowsNow(const WorldState& world, const nlohmann::json& rows, const std::optional<std::string>& postedBy);

} // namespace devserver

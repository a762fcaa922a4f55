#pragma once
// A person's profile ("GetUserProfile"), drawn from the rows whoever it shows: who they are, where
// they are from the caller, their feeds and groups, their god card, and the caller's relations to
// them (followed, followed back, starred, black-listed, loved). The fixture's profile of the
// person (else its default one) gives only what no row describes.
#include "devserver/WorldFeeds.h"
#include "devserver/WorldMethods.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>

namespace devserver {

/// The latest feeds of `token`, as `reader` sees them: every live feed of theirs, newest first.
nlohmann::json latestFeedsOf(const WorldState& world, const std::string& token, const FeedReader& reader);

/// The profile of the body's "user_token" as the caller of `call` sees it; "8020" for someone the
/// world does not know.
std::optional<nlohmann::json> userProfile(WorldCall& call);

} // namespace devserver

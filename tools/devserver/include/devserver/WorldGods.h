#pragma once
// The god's side of the world, as others than its methods read it.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// The answer of the god `godId` for the category `categoryId` ("god_id", "is_online",
/// "god_info_in_response": the god's facts and his card of that category), from his own rows: a
/// person with their category rows, else the god's page. Nothing when the world knows no such god
/// or he does not hold that category.
std::optional<nlohmann::json> godOffer(const WorldState& world, const std::string& godId, const std::string& categoryId);

/// The accounts of gods who serve the category of the request `published` (its buyer aside), each
/// with the row their grab list shows it as.
std::vector<std::pair<std::string, nlohmann::json>> grabRowsFor(const WorldState& world, const nlohmann::json& published);

} // namespace devserver

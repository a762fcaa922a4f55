#pragma once
// The god's side of the world, as others than its methods read it.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// The accounts of gods who serve the category of the request `published` (its buyer aside), each
/// with the row their grab list shows it as.
std::vector<std::pair<std::string, nlohmann::json>> grabRowsFor(const WorldState& world, const nlohmann::json& published);

} // namespace devserver

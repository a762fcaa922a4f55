#pragma once
// Published requests of the world and the gods' responses to them.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace devserver {

/// How long a published request waits for responses.
inline constexpr std::time_t kResponseWindowSeconds = 15 * 60;

/// The responses of the request `published` that are due at `now`, as its response list shows them.
nlohmann::json responsesDue(const nlohmann::json& published, std::time_t now);

/// Adds `response` (a god's answer: "god_id", "is_online", "god_info_in_response") to the request
/// `published`, under the next response id of that request and with the request's own terms;
/// the response as added.
nlohmann::json& addResponse(nlohmann::json& published, nlohmann::json response);

} // namespace devserver

#pragma once
// Published requests of the world and the gods' responses to them.
#include "devserver/WorldGods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace devserver {

/// How long a published request waits for responses.
inline constexpr std::time_t kResponseWindowSeconds = 15 * 60;
/// The code of a call on a published request the world does not have (or no longer has open).
inline constexpr const char* kCodeRequestGone = "8072";

/// Whether `published` is open to responses at `now`: not yet chosen, cancelled or closed, and
/// within its response window.
bool openAt(const nlohmann::json& published, std::time_t now);

/// When the requests of a world started at `start` were published: the seed writes it as the
/// minutes before the start ("created_minutes_ago"), the rows keep the time ("created").
void noteRequestsPublished(WorldState& world, std::time_t start);

/// The responses of the request `published` that are due at `now`, as its response list shows them:
/// each responding god's card drawn from his own rows of the request's category (`offers`); a
/// god who no longer holds it is left out.
nlohmann::json responsesDue(const GodOffers& offers, const nlohmann::json& published, std::time_t now);

/// The detail of the order the buyer `buyer` published as the request `id` (an order of the seed,
/// made from a request before the world started); nothing when no such order is theirs.
const nlohmann::json* buyersOrderDetail(const WorldState& world, const std::string& id, const std::string& buyer);

/// Adds the response of the god `godId` to the request `published`, under the next response id of
/// that request and with the request's own terms; the response as added.
nlohmann::json& addResponse(nlohmann::json& published, const std::string& godId);

} // namespace devserver

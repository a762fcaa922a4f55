#pragma once
// The rows the reply audit (devserver/WorldThingAudit.h) holds the stores' and events' things to:
// a store as its row, a seat area as its store's area row, a reservation as its row with its
// store's and area's facts under the keys the records show them by, an event (listed, or as a home
// tile) and an item as their rows, an event order as its sign-up with its item's facts. Each is
// nothing when the world has no live one.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace devserver {

/// The store `listed` shows (by "id").
std::optional<nlohmann::json> storeNow(const WorldState& world, const nlohmann::json& listed);
/// The seat area `listed` shows (by "store_id" and "region_id").
std::optional<nlohmann::json> seatAreaNow(const WorldState& world, const nlohmann::json& listed);
/// The reservation `listed` shows (by "id"), not cancelled.
std::optional<nlohmann::json> reservationNow(const WorldState& world, const nlohmann::json& listed);
/// The event `listed` shows (by "activity_id").
std::optional<nlohmann::json> eventNow(const WorldState& world, const nlohmann::json& listed);
/// The event a home tile `listed` shows (by "id"), its page as the tile's viewer is shown it: with
/// the pass of his row of page passes when the tile names one (devserver/WorldEventPages.h).
std::optional<nlohmann::json> eventTileNow(const WorldState& world, const nlohmann::json& listed);
/// The event item `listed` shows (by "huodong_id" and "id").
std::optional<nlohmann::json> eventItemNow(const WorldState& world, const nlohmann::json& listed);
/// A fact a listing shows (`key`, as `shown`) unlike what the rows give it (`drawn`).
using DerivedFault = std::function<void(const std::string& key, const std::string& shown, const std::string& drawn)>;
/// Whether the event tile `listed` (of the event `row`) offers sign-ups ("is_can_order") as the
/// places left of its items do.
void auditEventTileSignUps(const WorldState& world, const nlohmann::json& listed, const nlohmann::json& row, const DerivedFault& fault);
/// Whether the event item `listed` (`row`) shows the places left that its event orders leave, and
/// its price in its price rows.
void auditEventItemFields(const WorldState& world, const nlohmann::json& listed, const nlohmann::json& row, const DerivedFault& fault);

/// The event order `listed` shows (by "request_id"): what was signed up for, with its item's facts
/// under the keys a detail names them by.
std::optional<nlohmann::json> eventOrderNow(const WorldState& world, const nlohmann::json& listed);

} // namespace devserver

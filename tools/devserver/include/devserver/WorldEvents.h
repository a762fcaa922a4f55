#pragma once
// The events: a row of "events" per event ("begin_time", "end_time", "chi_num", its city
// ("city_name"), the facts its home tile shows under the tile's keys ("compain_name", "pic_url",
// "h5_link_url", "is_can_share", "share_title", "share_icon", "share_link") and its "items",
// each an item as the current event lists it ("id", "huodong_name", "huodong_logo",
// "huodong_url", "huodong_price", "huodong_ext": the order form's fields, options and place)
// with the facts its orders' details show under "order_detail" (share texts, lottery) and its
// capacity, "places", which the order form's row "post_places" shows as the places left; a price
// field shows the item's "huodong_price"). An event
// order is a play order (its row among the orders) and a row of "event_orders" by the same id:
// its "buyer", "event_id", "item_id" and what was signed up for ("activity_ext": the detail's rows,
// "hours", "begin_time", the place, "total_fee", "order_status"). Every reply draws an event, an
// item and an event order from those rows.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// The row statuses of an event order: signed up and waiting for its payment, paid and not yet
/// played (as a confirmed play order, among the unfinished), or played, each holding a place of
/// its item; cancelled by its buyer before it was paid, or expired unpaid
/// (devserver/WorldUnpaidSignUps.h), which gave its place back, as a voided one ("4") did.
inline constexpr const char* kEventAwaitingPayment = "1";
inline constexpr const char* kEventPaid = "2";
inline constexpr const char* kEventPlayed = "3";
inline constexpr const char* kEventCancelled = "0";
inline constexpr const char* kEventExpired = "5";

/// The "order_type" of an event order among the play orders.
inline constexpr const char* kEventOrderType = "4";

/// The key of an item's order form row that shows the places left.
inline constexpr const char* kPlacesLeftRowKey = "post_places";

/// The "value" of the field whose "key" is `key` among `fields` (an order form's fields, as an
/// item's "huodong_ext" or a sign-up's "activity_ext" lists them); "" when none is, or `fields` is
/// no list.
std::string formFieldValue(const nlohmann::json& fields, const std::string& key);

/// The events running at `now` (those whose window holds it) with their ids, the latest begun first.
std::vector<std::pair<std::string, nlohmann::json>> runningEvents(const WorldState& world, std::time_t now);

/// The event running at `now` (the latest begun of those whose window holds it) with its id;
/// nothing when none runs.
std::optional<std::pair<std::string, nlohmann::json>> runningEvent(const WorldState& world, std::time_t now);

/// The item `itemId` of the event `eventId`; nothing when the world has no such item.
std::optional<nlohmann::json> eventItemOf(const WorldState& world, const std::string& eventId, const std::string& itemId);

/// Whether the event order `signedUp` (its row of "event_orders") holds a place of its item: one
/// waiting for its payment, paid or played does; a cancelled, expired or voided one does not.
bool holdsPlace(const nlohmann::json& signedUp);

/// The places left of `item` of the event `eventId`: its "places" less the event orders that hold
/// one; nothing for an item without a limit.
std::optional<std::int64_t> placesLeft(const WorldState& world, const std::string& eventId, const nlohmann::json& item);

/// Whether an item of `event` (the event `eventId`) has a place left.
bool takesSignUps(const WorldState& world, const std::string& eventId, const nlohmann::json& event);

/// `item` of the event `eventId` as the current event lists it: its order form's fields, the row
/// "post_places" showing the places left and a price row the item's price, without the facts only
/// its orders show.
nlohmann::json eventItemShown(const WorldState& world, const std::string& eventId, nlohmann::json item);

/// The facts of its item the detail of the event order `signedUp` shows: the item's name, picture
/// and page ("activity_name", "activity_logo", "activity_url") and what only its orders show (share
/// texts, lottery); empty texts for an item the world does not have.
nlohmann::json eventOrderItemFacts(const WorldState& world, const nlohmann::json& signedUp);

/// The event order `id` (its row of "event_orders") as its detail shows it.
nlohmann::json eventOrderShown(const WorldState& world, const std::string& id, const nlohmann::json& signedUp);

} // namespace devserver

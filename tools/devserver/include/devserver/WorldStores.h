#pragma once
// The chain's stores: a row of "stores" per store, by its id: the store's facts as the store lists
// show them ("name", "address", "city_id", "area_id", "circle_id", "cat_id", "lat", "lng", "tel",
// "reserve_price", "can_reserve", ...), its seat areas ("areas": each with "region_id",
// "region_name", "machines" (how many it has), the hourly "work_price", "holiday_price" and
// "night_price", "can_reserve", "orderno", ...), the tokens of its "managers" and, for a store an
// order's place picker recommends, "recommended" "1".
//
// The store lists ("GetShopList": often-used, near, by city, district, business circle or keyword;
// "GetCityCatStoreList": the recommended stores of a city and category) and a store's seat areas
// ("GetShopSeat") are drawn from those rows, the distances from the caller's place; the store's
// own lists of seat reservations and play orders ("GetStoreReserveOrderList",
// "GetStorePlayOrderList") answer its managers only.
#include "devserver/WorldPlaces.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// The store `id`; nothing for one the world does not have.
const nlohmann::json* storeRow(const WorldState& world, const std::string& id);

/// The stores whose managers name `token`, as an account's "store_list" shows them ("store_id",
/// "store_name").
nlohmann::json managedStores(const WorldState& world, const std::string& token);

/// The seat area `regionId` of `store`; nothing for another store's or an unknown one.
const nlohmann::json* storeArea(const nlohmann::json& store, const std::string& regionId);

} // namespace devserver

#pragma once
// The cities and districts the service knows, rows of "cities" (id -> "name", "parent_id": "0" for
// a city, else the id of the district's city, "hot", "orderno", the map centre "default_lat" and
// "default_lng", ...): each id and each name once. The god cities ("GetCityListFor306": every city
// with the count of the gods whose rows place them there) and the store cities ("GetCityList":
// every city and district) are drawn from them, in their "orderno" order. The business circles are
// rows of "circles" (id -> "circle_name", "city_id", "ishot", ...), which "GetCircleList" lists by
// id; a store names its district ("area_id") and circle ("circle_id") by those ids.
#include "devserver/WorldPlaces.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

/// The city (not a district) named `name`; nothing for a name no city row has.
const nlohmann::json* cityNamed(const WorldState& world, const std::string& name);

/// The name of the city (not a district) whose map centre lies nearest `at`: the city a person
/// there is in; "" when no city has a centre.
std::string cityAt(const WorldState& world, const Position& at);

} // namespace devserver

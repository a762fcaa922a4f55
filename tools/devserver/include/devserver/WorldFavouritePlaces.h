#pragma once
// The favourite meeting places of each person, rows of "favourite_places" by id: {"token" (whose),
// "cat_id" (the category it is a favourite for), "city_name", "poi_name", "poi_address",
// "poi_lat", "poi_lng"}. The order form lists the caller's favourites of a city
// ("GetUserFavoritePoi"), the place picker adds one ("AddUserFavouritePOI", answering its id) and
// takes one of the caller's own away ("DeleteUserFavouritePOI").
#include "devserver/WorldMethods.h"

namespace devserver {

/// The counter of the favourites' ids.
inline constexpr const char* kNextFavouritePlaceCounter = "next_favourite_place_id";

void addFavouritePlaceMethods(WorldMethodTable& table);

} // namespace devserver

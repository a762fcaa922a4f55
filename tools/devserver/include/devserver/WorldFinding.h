#pragma once
// Finding gods and people: the god search ("SearchGods": gender, categories, online window, a
// name's part, a page at a time) and the map's gods ("GetMapGodList": gender and category, nearest
// first from the caller's position), both from the people rows that carry a god's card
// ("god_card"); the nearby people ("GetNearUsers", WorldNearUsers.cpp: who is near from the
// people's places, by gender, online window and the categories they serve, nearest first, a page
// at a time); the home tab's gods and TOP gods of a city, most orders first; the recommended people
// as the caller sees them; the city lists (devserver/WorldCities.h).
#include "devserver/WorldMethods.h"

namespace devserver {

void addFindingMethods(WorldMethodTable& table);
void addNearUserMethods(WorldMethodTable& table);
void addCityMethods(WorldMethodTable& table);

} // namespace devserver

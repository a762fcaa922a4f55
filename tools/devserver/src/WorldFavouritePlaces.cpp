/*
 * Lists, adds and deletes the places a signed-in caller keeps as favourites. All callers'
 * favourites share one set of rows, so each row carries its owner's token, and the three handlers
 * compare it with the token of the request. Adding and deleting set call.changed once the rows are
 * altered; listing leaves it alone.
 */
#include "devserver/WorldFavouritePlaces.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kFavouritePlaces = "favourite_places";
// The city the home screen shows when none is chosen: every city's favourites.
constexpr std::string_view kWholeCountry = "全国";

// Copied from the request when a place is added and from the row when it is listed, so a name
// added here joins both. inCity and alreadyKept read "city_name", "poi_name" and "cat_id" from the
// stored rows, so these must stay.
constexpr const char* kPlaceFacts[] = {"cat_id", "city_name", "poi_name", "poi_address", "poi_lat", "poi_lng"};

// Whether the favourite `place` is one of `city` (every city for none or the whole country).
bool inCity(const nlohmann::json& place, const std::string& city)
{
    return city.empty() || city == kWholeCountry || textOf(place, "city_name") == city;
}

std::optional<nlohmann::json> favourites(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto token = call.field("token");
    std::vector<nlohmann::json> shown;
    for (const auto& [id, place] : call.world.rows(kFavouritePlaces).items())
        if (textOf(place, "token") == token && inCity(place, call.field("city_name"))) {
            nlohmann::json row{{"id", id}};
            for (const char* fact : kPlaceFacts)
                row[fact] = textOf(place, fact);
            shown.push_back(std::move(row));
        }
    // The oldest first, as they were added.
    std::sort(shown.begin(), shown.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        // Ids are compared as numbers: as text, "10" would come before "9".
        return countFromText(textOf(a, "id")) < countFromText(textOf(b, "id"));
    });
    return succeeded(nlohmann::json(std::move(shown)));
}

// Whether the caller already keeps the place the body names (by name, city and category).
bool alreadyKept(const WorldCall& call)
{
    for (const auto& place : call.world.rows(kFavouritePlaces))
        if (textOf(place, "token") == call.field("token") && textOf(place, "poi_name") == call.field("poi_name") &&
            textOf(place, "city_name") == call.field("city_name") && textOf(place, "cat_id") == call.field("cat_id"))
            return true;
    return false;
}

std::optional<nlohmann::json> addFavourite(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    if (call.field("poi_name").empty())
        return refused("8020", "请选择地点");
    // Refusals come before takeId, so a refused request draws no id.
    if (alreadyKept(call))
        return refused("8020", "该地点已收藏");
    // The token marks the owner; it is not among kPlaceFacts, so the list does not return it.
    nlohmann::json place{{"token", call.field("token")}};
    for (const char* fact : kPlaceFacts)
        place[fact] = call.field(fact);
    const auto id = call.world.takeId(kNextFavouritePlaceCounter);
    call.world.put(kFavouritePlaces, id) = std::move(place);
    call.changed = true;
    return succeeded(id);
}

std::optional<nlohmann::json> deleteFavourite(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("poi_id");
    const auto* place = call.world.row(kFavouritePlaces, id);
    // Another caller's favourite gets the same answer as an unknown id.
    if (!place || textOf(*place, "token") != call.field("token"))
        return refused("8020", "收藏不存在");
    call.world.erase(kFavouritePlaces, id);
    call.changed = true;
    return succeeded("");
}

} // namespace

void addFavouritePlaceMethods(WorldMethodTable& table)
{
    table["GetUserFavoritePoi"] = favourites;
    table["AddUserFavouritePOI"] = addFavourite;
    table["DeleteUserFavouritePOI"] = deleteFavourite;
}

} // namespace devserver

// The nearby people ("GetNearUsers"): everyone whose row places them within kNearbyMetres of the
// caller, the caller and those who do not show among nearby people aside (the service's own
// accounts, someone hiding where and when they are, an account whose visibility ("view_type") is
// "2" or "3"), by gender ("0", "1",
// "" for anyone), last time online ("sectimes": within that many seconds) and games ("game_list": a
// JSON array of category ids, as a list or as its text; a person plays the categories he serves as
// a god, so a list finds the gods of one of them; an empty list or none finds anyone), nearest
// first, a page at a time, each as a row of a people list with the distance from the caller. The
// "age" the request carries has no agreed form (the nearby screen always sends ""), so it filters
// nothing. An account sets its visibility with "SetUserViewType" ("1", "2" or "3"; kept in its
// record's facts).
#include "devserver/WorldFinding.h"

#include "devserver/WorldGodCards.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"

#include "foundation/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// Whether the person of `token` shows among nearby people: not one of the service's own accounts
// (its customer services stand at its office, but are staff, not players), nor someone who does
// not let others find them.
bool showsNearby(const WorldState& world, const std::string& token, const nlohmann::json& person)
{
    if (world.isServiceAccount(token) || person.value("hidden", false))
        return false;
    const auto* account = world.user(token);
    const auto visibility = account ? textOf(account->value("facts", nlohmann::json::object()), "view_type") : std::string();
    return visibility != "2" && visibility != "3";
}

bool onlineWithin(const nlohmann::json& person, const std::string& seconds, std::time_t now)
{
    if (seconds.empty())
        return true;
    const auto minutes = minutesOffline(person, now);
    return minutes && *minutes * 60 <= countFromText(seconds);
}

// The category ids of the body's "game_list": a list of ids (texts or numbers), or the JSON text
// of one; none for an absent, empty or "[]" list. Nothing when it is no such list.
std::optional<std::set<std::string>> gamesAsked(const nlohmann::json& body)
{
    auto list = body.value("game_list", nlohmann::json());
    if (list.is_string())
        list = list.get<std::string>().empty() ? nlohmann::json::array() : ns::JsonReader::parse(list.get<std::string>());
    if (list.is_null())
        list = nlohmann::json::array();
    if (!list.is_array())
        return std::nullopt;
    std::set<std::string> ids;
    for (const auto& id : list) {
        if (id.is_string() && !id.get<std::string>().empty())
            ids.insert(id.get<std::string>());
        else if (id.is_number_integer())
            ids.insert(std::to_string(id.get<std::int64_t>()));
        else
            return std::nullopt;
    }
    return ids;
}

// Whether `person` plays one of `games` (serves it as a god); anyone does when none is asked.
bool playsOneOf(const WorldState& world, const nlohmann::json& person, const std::set<std::string>& games)
{
    if (games.empty())
        return true;
    const auto served = godCategoryRows(world, person);
    return std::any_of(served.begin(), served.end(), [&](const nlohmann::json& category) { return games.contains(textOf(category, "cat_id")); });
}

std::optional<nlohmann::json> nearUsers(WorldCall& call)
{
    const auto viewer = call.field("token");
    const auto gender = call.field("gender");
    const auto seconds = call.field("sectimes");
    const auto games = gamesAsked(call.body);
    if (!games)
        return refused("8020", "参数错误");
    std::vector<std::pair<double, nlohmann::json>> near;
    if (const auto from = callerPosition(call.world, call.body))
        for (const auto& [token, person] : call.world.rows("people").items()) {
            const auto at = positionOf(person);
            if (!at || token == viewer || !showsNearby(call.world, token, person) ||
                (!gender.empty() && textOf(person, "gender") != gender) || !onlineWithin(person, seconds, call.now) ||
                !playsOneOf(call.world, person, *games))
                continue;
            const auto metres = metresBetween(*from, *at);
            if (metres > kNearbyMetres)
                continue;
            if (auto row = personRow(call.world, token, viewer, call.now)) {
                (*row)["distance"] = std::to_string(std::lround(metres));
                near.emplace_back(metres, std::move(*row));
            }
        }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto rows = nlohmann::json::array();
    for (auto& [metres, row] : near)
        rows.push_back(std::move(row));
    auto page = pageOf(rows, call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// Keeps the caller's visibility; the fixture has the words of it, and the refusal of no session.
std::optional<nlohmann::json> setVisibility(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return std::nullopt;
    const auto visibility = call.field("view_type");
    if (visibility != "1" && visibility != "2" && visibility != "3")
        return refused("8020", "参数错误");
    (*account)["facts"]["view_type"] = visibility;
    call.changed = true;
    return std::nullopt;
}

} // namespace

void addNearUserMethods(WorldMethodTable& table)
{
    table["GetNearUsers"] = nearUsers;
    table["SetUserViewType"] = setVisibility;
}

} // namespace devserver

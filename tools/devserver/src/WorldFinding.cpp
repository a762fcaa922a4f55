#include "devserver/WorldFinding.h"

#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

namespace devserver {
namespace {

// The ids of a comma-separated list ("101,102"); none for "".
std::set<std::string> idsOf(const std::string& text)
{
    std::set<std::string> ids;
    std::stringstream stream(text);
    for (std::string id; std::getline(stream, id, ',');)
        if (!id.empty())
            ids.insert(id);
    return ids;
}

// What a god search or the map asks for; an empty text asks for anyone.
struct GodFilter {
    std::string gender;
    std::set<std::string> categories;
    std::string maxMinutes;
    std::string keyword;
};

bool servesOneOf(const nlohmann::json& card, const std::set<std::string>& categories)
{
    if (categories.empty())
        return true;
    const auto& served = card.value("cat_list", nlohmann::json::array());
    return std::any_of(served.begin(), served.end(), [&](const nlohmann::json& category) {
        return categories.contains(textOf(category, "cat_id"));
    });
}

bool matches(const nlohmann::json& person, const GodFilter& filter)
{
    const auto& card = person.at("god_card");
    if (!filter.gender.empty() && textOf(person, "gender") != filter.gender)
        return false;
    if (!servesOneOf(card, filter.categories))
        return false;
    if (!filter.keyword.empty() && textOf(person, "nickname").find(filter.keyword) == std::string::npos)
        return false;
    if (!filter.maxMinutes.empty()) {
        const auto minutes = person.value("online_minutes_ago", std::int64_t{-1});
        if (minutes < 0 || minutes > countFromText(filter.maxMinutes))
            return false;
    }
    return true;
}

// A god's card as a list shows it: the card with the person's facts and place; the distance from
// `from` when both places are known and the god does not hide it.
nlohmann::json cardOf(const nlohmann::json& person, const std::optional<Position>& from, std::time_t now)
{
    auto card = person.at("god_card");
    const auto shown = shownFacts(person, now);
    for (const char* fact : {"token", "nickname", "avatar", "gender", "birthday", "lat", "lng", "distance"})
        card[fact] = textOf(shown, fact);
    card["times"] = textOf(shown, "last_online");
    card["time_hint"] = textOf(shown, "last_online");
    const auto at = positionOf(person);
    if (from && at && !person.value("hidden", false))
        card["distance"] = std::to_string(std::lround(metresBetween(*from, *at)));
    return card;
}

std::vector<nlohmann::json> godsFound(const WorldCall& call, const GodFilter& filter, const std::optional<Position>& from)
{
    std::vector<nlohmann::json> cards;
    for (const auto& person : call.world.rows("people"))
        if (person.contains("god_card") && person["god_card"].is_object() && matches(person, filter))
            cards.push_back(cardOf(person, from, call.now));
    return cards;
}

std::optional<nlohmann::json> searchGods(WorldCall& call)
{
    const GodFilter filter{call.field("gender"), idsOf(call.field("cat_id")), call.field("max_minutes"), call.field("keyword")};
    auto cards = godsFound(call, filter, std::nullopt);
    // The ones online most lately first.
    std::stable_sort(cards.begin(), cards.end(), [&call](const nlohmann::json& a, const nlohmann::json& b) {
        const auto minutes = [&call](const nlohmann::json& card) {
            const auto* person = call.world.person(textOf(card, "token"));
            return person ? person->value("online_minutes_ago", std::int64_t{0}) : std::int64_t{0};
        };
        return minutes(a) < minutes(b);
    });
    auto page = pageOf(nlohmann::json(cards), call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

std::optional<nlohmann::json> mapGods(WorldCall& call)
{
    const GodFilter filter{call.field("gender"), idsOf(call.field("cat_id")), "", ""};
    const auto from = positionOf(call.body);
    auto cards = godsFound(call, filter, from);
    // Nearest first; those who hide where they are last.
    std::stable_sort(cards.begin(), cards.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto metres = [](const nlohmann::json& card) {
            const auto distance = textOf(card, "distance");
            return distance.empty() ? INT64_MAX : countFromText(distance);
        };
        return metres(a) < metres(b);
    });
    return succeeded(nlohmann::json(cards));
}

// The people near the caller: the fixture's nearby people as the world has them, by gender and
// last time online ("sectimes", seconds), each at their distance from the caller, nearest first, a
// page at a time.
std::optional<nlohmann::json> nearUsers(WorldCall& call)
{
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    const auto gender = call.field("gender");
    const auto seconds = call.field("sectimes");
    const auto from = positionOf(call.body);
    std::vector<nlohmann::json> rows;
    for (auto& row : reply["result"]) {
        const auto* person = call.world.person(textOf(row, "user_token"));
        if (!person || (!gender.empty() && textOf(*person, "gender") != gender))
            continue;
        const auto minutes = person->value("online_minutes_ago", std::int64_t{0});
        if (!seconds.empty() && minutes * 60 > countFromText(seconds))
            continue;
        const auto at = positionOf(*person);
        if (from && at && !person->value("hidden", false))
            row["distance"] = std::to_string(std::lround(metresBetween(*from, *at)));
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return countFromText(textOf(a, "distance")) < countFromText(textOf(b, "distance"));
    });
    auto page = pageOf(nlohmann::json(rows), call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

} // namespace

void addFindingMethods(WorldMethodTable& table)
{
    table["SearchGods"] = searchGods;
    table["GetMapGodList"] = mapGods;
    table["GetNearUsers"] = nearUsers;
}

} // namespace devserver

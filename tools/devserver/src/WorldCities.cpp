// The city lists and the business circles, drawn from their rows (devserver/WorldCities.h).
#include "devserver/WorldCities.h"

#include "devserver/WorldFinding.h"
#include "devserver/WorldGodCards.h"

#include <algorithm>
#include <map>
#include <vector>

namespace devserver {
namespace {

bool isCity(const nlohmann::json& row) { return textOf(row, "parent_id") == "0"; }

// The city rows `kept` keeps, in their "orderno" order.
template <typename Kept>
nlohmann::json cityRows(const WorldState& world, Kept kept)
{
    std::vector<nlohmann::json> rows;
    for (const auto& row : world.rows("cities"))
        if (kept(row))
            rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return countFromText(textOf(a, "orderno")) < countFromText(textOf(b, "orderno"));
    });
    return rows;
}

std::map<std::string, std::size_t> godsByCity(const WorldState& world)
{
    std::map<std::string, std::size_t> counts;
    for (const auto& person : world.rows("people"))
        if (isGod(person))
            ++counts[textOf(person, "city_name")];
    return counts;
}

// The cities with their counts of gods. The picker offers only the cities where gods work, so a
// city is hot only while its row marks it so and gods work there: every hot city is one it offers.
std::optional<nlohmann::json> godCities(WorldCall& call)
{
    const auto counts = godsByCity(call.world);
    auto cities = cityRows(call.world, isCity);
    for (auto& city : cities) {
        const auto count = counts.find(textOf(city, "name"));
        const std::size_t gods = count == counts.end() ? 0 : count->second;
        city["god_count"] = std::to_string(gods);
        city["hot"] = gods > 0 && textOf(city, "hot") == "1" ? "1" : "0";
    }
    return succeeded(std::move(cities));
}

std::optional<nlohmann::json> storeCities(WorldCall& call)
{
    return succeeded(cityRows(call.world, [](const nlohmann::json&) { return true; }));
}

// The business circles, by id; the fixture keeps its refusals.
std::optional<nlohmann::json> circles(WorldCall& call)
{
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000")
        return reply;
    std::vector<nlohmann::json> rows;
    for (const auto& row : call.world.rows("circles"))
        rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return countFromText(textOf(a, "id")) < countFromText(textOf(b, "id"));
    });
    reply["result"] = std::move(rows);
    return reply;
}

} // namespace

const nlohmann::json* cityNamed(const WorldState& world, const std::string& name)
{
    for (const auto& row : world.rows("cities"))
        if (isCity(row) && textOf(row, "name") == name)
            return &row;
    return nullptr;
}

std::string cityAt(const WorldState& world, const Position& at)
{
    std::string nearest;
    double nearestMetres = 0;
    for (const auto& row : world.rows("cities")) {
        const auto centre = positionOf({{"lat", textOf(row, "default_lat")}, {"lng", textOf(row, "default_lng")}});
        if (!isCity(row) || !centre)
            continue;
        if (const auto metres = metresBetween(at, *centre); nearest.empty() || metres < nearestMetres) {
            nearest = textOf(row, "name");
            nearestMetres = metres;
        }
    }
    return nearest;
}

void addCityMethods(WorldMethodTable& table)
{
    table["GetCityListFor306"] = godCities;
    table["GetCityList"] = storeCities;
    table["GetCircleList"] = circles;
}

} // namespace devserver

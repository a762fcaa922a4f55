// The cities the service offers ("GetCityListFor306", the fixture's list of them), each with the
// count of the gods whose rows place them there.
#include "devserver/WorldFinding.h"

#include "devserver/WorldGodCards.h"

#include <map>

namespace devserver {
namespace {

std::map<std::string, std::size_t> godsByCity(const WorldState& world)
{
    std::map<std::string, std::size_t> counts;
    for (const auto& person : world.rows("people"))
        if (isGod(person))
            ++counts[textOf(person, "city_name")];
    return counts;
}

std::optional<nlohmann::json> cityList(WorldCall& call)
{
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    const auto counts = godsByCity(call.world);
    for (auto& city : reply["result"]) {
        const auto count = counts.find(textOf(city, "name"));
        city["god_count"] = std::to_string(count == counts.end() ? 0 : count->second);
    }
    return reply;
}

} // namespace

void addCityMethods(WorldMethodTable& table)
{
    table["GetCityListFor306"] = cityList;
}

} // namespace devserver

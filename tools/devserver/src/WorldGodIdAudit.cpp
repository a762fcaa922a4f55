#include "devserver/WorldGodIdAudit.h"

#include "devserver/OrderStatusNotices.h"

#include <map>
#include <utility>

namespace devserver {
namespace {

// The god's fact each key of an order's detail names him by, in his people row.
const std::pair<const char*, const char*> kGodKeys[] = {{"god_id", "god_id"}, {"god_user_id", "user_id"}};

void auditOrderGod(const WorldState& world, const std::string& id, const nlohmann::json& order, std::vector<std::string>& faults)
{
    const auto& detail = order.at("detail");
    const auto god = orderSidesOf(id, order).god;
    const auto* person = world.person(god);
    if (!person)
        return;
    const auto named = [&](const std::string& key, const std::string& shown, const std::string& own) {
        if (!shown.empty() && shown != own)
            faults.push_back("order " + id + "'s " + key + " is \"" + shown + "\", its god " + textOf(*person, "nickname") + "'s \"" +
                             own + "\"");
    };
    for (const auto& [key, fact] : kGodKeys)
        named(key, textOf(detail, key), textOf(*person, fact));
    // The detail's token is the god's side itself; the first of the order's gods must be the same one.
    if (const auto gods = order.value("gods", nlohmann::json::array()); gods.is_array() && !gods.empty() && gods.front().is_string())
        named("first of its gods", gods.front().get<std::string>(), god);
}

// Calls `audit` with the id and row of each order that has a detail.
template <typename Audit>
void forEachOrderWithDetail(const WorldState& world, Audit audit)
{
    for (const auto& [id, order] : world.rows("orders").items())
        if (order.is_object() && order.contains("detail") && order["detail"].is_object())
            audit(id, order);
}

} // namespace

std::vector<std::string> auditOrderGods(const WorldState& world)
{
    std::vector<std::string> faults;
    forEachOrderWithDetail(world, [&](const std::string& id, const nlohmann::json& order) { auditOrderGod(world, id, order, faults); });
    return faults;
}

std::vector<std::string> auditOrderBuyers(const WorldState& world)
{
    std::vector<std::string> faults;
    forEachOrderWithDetail(world, [&](const std::string& id, const nlohmann::json& order) {
        const auto buyer = orderSidesOf(id, order).buyer;
        const auto* person = world.person(buyer);
        const auto shown = textOf(order["detail"], "user_id");
        if (const auto own = world.userIdOf(buyer); person && !shown.empty() && shown != own)
            faults.push_back("order " + id + "'s user_id is \"" + shown + "\", its buyer " + textOf(*person, "nickname") + "'s \"" + own + "\"");
    });
    return faults;
}

std::vector<std::string> auditPeopleGodIds(const WorldState& world)
{
    std::vector<std::string> faults;
    std::map<std::string, std::string> named;
    for (const auto& [token, person] : world.rows("people").items()) {
        const auto godId = textOf(person, "god_id");
        if (godId.empty())
            continue;
        // A god whose god account is frozen is marked so and keeps his id.
        if (const auto marked = textOf(person, "is_god"); marked.empty() || marked == "0")
            faults.push_back(textOf(person, "nickname") + " (" + token + ") carries the god id " + godId + " but is no god");
        if (const auto [first, added] = named.emplace(godId, textOf(person, "nickname")); !added)
            faults.push_back(textOf(person, "nickname") + " (" + token + ") carries the god id " + godId + " of " + first->second);
    }
    return faults;
}

} // namespace devserver

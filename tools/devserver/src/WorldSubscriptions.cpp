// The sub categories a member subscribes to ("SetSubscribe": "subscribe", a list of their ids in
// the chosen order, possibly empty), kept with the account; the member's record shows them
// ("subscribeArray") from then on. A list of another shape, or naming what is no sub category of
// the world, is refused and changes nothing.
#include "devserver/WorldMethods.h"

#include <algorithm>

namespace devserver {
namespace {

bool isSubCategory(const WorldState& world, const nlohmann::json& id)
{
    const auto* category = id.is_string() ? world.row("categories", id.get<std::string>()) : nullptr;
    return category && !textOf(*category, "parent_id").empty();
}

std::optional<nlohmann::json> subscribe(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    const auto list = call.body.value("subscribe", nlohmann::json());
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), [&call](const nlohmann::json& id) { return isSubCategory(call.world, id); }))
        return refused("8020", "订阅的品类不存在");
    (*account)["facts"]["subscribeArray"] = list;
    call.changed = true;
    return succeeded("", "订阅成功");
}

} // namespace

void addSubscriptionMethods(WorldMethodTable& table) { table["SetSubscribe"] = subscribe; }

} // namespace devserver

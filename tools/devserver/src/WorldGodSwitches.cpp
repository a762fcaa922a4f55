// A god's own switches: each method changes the caller's own rows only, and only when he is a god
// (his god id, where the body names one, his own); a switch is "0" or "1", a category one of his
// own, a city one the service offers.
#include "devserver/WorldGodSwitches.h"

#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldCities.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldOrders.h"

#include <algorithm>
#include <string_view>

namespace devserver {
namespace {

constexpr const char* kVerified = "1";

struct GodSwitch {
    const char* key;
    const char* unset;
};
const GodSwitch kGodSwitches[] = {{"is_silence", "0"}, {"is_chat", "1"}, {"is_sheild", "0"}};

std::string switchOf(const nlohmann::json& person, const char* key)
{
    for (const auto& each : kGodSwitches)
        if (std::string_view(each.key) == key) {
            const auto value = textOf(person, key);
            return value.empty() ? each.unset : value;
        }
    return {};
}

bool isOnOff(const std::string& value) { return value == "0" || value == "1"; }

bool verified(const WorldState& world, const std::string& token)
{
    const auto* person = world.person(token);
    return person && textOf(*person, "is_auth") == kVerified;
}

// Whether `buyer` completed an order (with the god `godToken`, unless it is empty).
bool completedAnOrder(const WorldState& world, const std::string& buyer, const std::string& godToken)
{
    const auto& orders = world.rows("orders");
    return std::any_of(orders.begin(), orders.end(), [&](const nlohmann::json& order) {
        const auto found = order.find("detail");
        if (found == order.end())
            return false;
        const auto& detail = *found;
        return textOf(detail, "status") == kOrderStatusFinished && textOf(detail, "user_token") == buyer &&
               (godToken.empty() || textOf(detail, "god_token") == godToken);
    });
}

// The caller as the god his own switch is set for: a god, and the one of the body's "god_id" when
// it names one; the refusal otherwise.
std::optional<nlohmann::json> refusalToSetter(const WorldCall& call, const nlohmann::json* god, bool namesGod)
{
    if (auto refusal = refusalToNoGod(call, god))
        return refusal;
    if (namesGod && call.field("god_id") != textOf(*god, "god_id"))
        return refused("8021", "只能设置自己的大神资料");
    return std::nullopt;
}

// Sets the caller's switch `key` to the body's field of that name ("0" or "1").
std::optional<nlohmann::json> setSwitch(WorldCall& call, const char* key, bool namesGod)
{
    const auto* god = callingGod(call);
    if (auto refusal = refusalToSetter(call, god, namesGod))
        return refusal;
    const auto value = call.field(key);
    if (!isOnOff(value))
        return refused("8020", "设置有误");
    ownPersonRow(call.world, call.field("token"))[key] = value;
    call.changed = true;
    return succeeded("");
}

// One category's grab switch ("SetGodCatQiangDanStatus": "cat_id", "status").
std::optional<nlohmann::json> setCategoryGrab(WorldCall& call)
{
    const auto* god = callingGod(call);
    if (auto refusal = refusalToSetter(call, god, true))
        return refusal;
    const auto status = call.field("status");
    if (!isOnOff(status))
        return refused("8020", "设置有误");
    auto categories = godCategoryRows(call.world, *god);
    const auto category = std::find_if(categories.begin(), categories.end(), [&call](const nlohmann::json& row) {
        return textOf(row, "cat_id") == call.field("cat_id");
    });
    if (category == categories.end())
        return refused("8020", "品类不存在");
    (*category)["open_qiangdan"] = status;
    ownPersonRow(call.world, call.field("token"))["cat_list"] = std::move(categories);
    call.changed = true;
    return succeeded("");
}

// The city the god takes orders in ("UpdateGodCity": "city_name").
std::optional<nlohmann::json> setCity(WorldCall& call)
{
    const auto* god = callingGod(call);
    if (auto refusal = refusalToSetter(call, god, false))
        return refusal;
    const auto city = call.field("city_name");
    if (city.empty() || city == "全国")
        return refused("8020", "必须选择一个城市");
    if (!cityNamed(call.world, city))
        return refused("8020", "该城市暂未开通");
    ownPersonRow(call.world, call.field("token"))["city_name"] = city;
    call.changed = true;
    return succeeded("");
}

} // namespace

nlohmann::json godSwitchesOf(const nlohmann::json& person)
{
    auto switches = nlohmann::json::object();
    for (const auto& each : kGodSwitches)
        switches[each.key] = switchOf(person, each.key);
    return switches;
}

std::vector<std::string> godSwitchKeys()
{
    std::vector<std::string> keys;
    for (const auto& each : kGodSwitches)
        keys.emplace_back(each.key);
    return keys;
}

bool grabReaches(const WorldState& world, const nlohmann::json& god, const nlohmann::json& category, const std::string& buyer)
{
    if (textOf(category, "open_qiangdan") == "0")
        return false;
    return switchOf(god, "is_sheild") != "1" || verified(world, buyer) || completedAnOrder(world, buyer, "");
}

bool mayWriteTo(const WorldState& world, const std::string& writer, const std::string& partner)
{
    const auto* god = world.person(partner);
    if (!god || !isGod(*god) || switchOf(*god, "is_chat") == "1")
        return true;
    return verified(world, writer) || completedAnOrder(world, writer, partner);
}

void addGodSwitchMethods(WorldMethodTable& table)
{
    table["SetGodSilence"] = [](WorldCall& call) { return setSwitch(call, "is_silence", true); };
    table["SetGodChatInfo"] = [](WorldCall& call) { return setSwitch(call, "is_chat", false); };
    table["SetShieldUser"] = [](WorldCall& call) { return setSwitch(call, "is_sheild", false); };
    table["SetGodCatQiangDanStatus"] = setCategoryGrab;
    table["UpdateGodCity"] = setCity;
}

} // namespace devserver

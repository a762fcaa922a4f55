// A god's category preferences: whether each category takes orders, is grabbed and at which of
// its allowed prices, and whether grabbing is on at all. "SetGodPlayCatStatusV305" keeps them with
// the god's account; "GetGodPlayCatStatus" shows the god's categories with them from then on.
#include "devserver/WorldMethods.h"

#include "foundation/JsonReader.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr const char* kPreferencesKey = "god_preferences";

// The god's categories and switches as the fixture gives them to the caller.
nlohmann::json seededPreferences(const WorldCall& call)
{
    return call.fixtures.replyFor("GetGodPlayCatStatus", {{"token", call.field("token")}});
}

const nlohmann::json* categoryOf(const nlohmann::json& categories, const std::string& id)
{
    if (!categories.is_array())
        return nullptr;
    for (const auto& category : categories)
        if (textOf(category, "cat_id") == id)
            return &category;
    return nullptr;
}

bool isSwitch(const std::string& value) { return value == "0" || value == "1"; }

std::optional<nlohmann::json> preferences(WorldCall& call)
{
    const auto* account = call.caller();
    if (!account)
        return notSignedIn();
    auto reply = seededPreferences(call);
    const auto saved = account->value(kPreferencesKey, nlohmann::json());
    if (textOf(reply, "code") != "8000" || !reply["result"].is_object() || !saved.is_object())
        return reply;
    auto& result = reply["result"];
    result["is_qiangdan"] = textOf(saved, "is_qiangdan");
    for (auto& category : result["cat_list"])
        if (const auto* chosen = categoryOf(saved["cat_list"], textOf(category, "cat_id"))) {
            category["open_jiedan"] = textOf(*chosen, "is_jiedan");
            category["open_qiangdan"] = textOf(*chosen, "is_qiangdan");
            category["price"] = textOf(*chosen, "price");
        }
    return reply;
}

// Keeps the god's choices; a category the god does not hold, a price it does not allow or a switch
// that is neither "0" nor "1" is refused, and nothing changes.
std::optional<nlohmann::json> savePreferences(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    const auto seeded = seededPreferences(call);
    if (textOf(seeded, "code") != "8000" || !seeded["result"].is_object())
        return refused("8020", "你还不是大神");
    auto list = call.body.value("list", nlohmann::json());
    if (list.is_string())
        list = ns::JsonReader::parse(list.get<std::string>());
    if (!list.is_array() || !isSwitch(call.field("is_working")))
        return refused("8020", "设置有误");
    const auto& categories = seeded["result"]["cat_list"];
    auto kept = nlohmann::json::array();
    for (const auto& chosen : list) {
        const auto* category = categoryOf(categories, textOf(chosen, "cat_id"));
        if (!category)
            return refused("8020", "品类不存在");
        // A switch is on or off, or left as the category has it (a category under review).
        const auto settable = [&](const char* sent, const char* held) {
            return isSwitch(textOf(chosen, sent)) || textOf(chosen, sent) == textOf(*category, held);
        };
        if (!settable("is_jiedan", "open_jiedan") || !settable("is_qiangdan", "open_qiangdan"))
            return refused("8020", "设置有误");
        const auto& prices = category->value("price_interval", nlohmann::json::array());
        const auto price = textOf(chosen, "price");
        if (std::none_of(prices.begin(), prices.end(), [&price](const nlohmann::json& allowed) {
                return (allowed.is_string() ? allowed.get<std::string>() : allowed.dump()) == price;
            }))
            return refused("8020", "价格不在可选范围内");
        kept.push_back({{"cat_id", textOf(chosen, "cat_id")}, {"is_jiedan", textOf(chosen, "is_jiedan")},
                        {"is_qiangdan", textOf(chosen, "is_qiangdan")}, {"price", price}});
    }
    (*account)[kPreferencesKey] = {{"is_qiangdan", call.field("is_working")}, {"cat_list", kept}};
    call.changed = true;
    return succeeded("", "保存成功");
}

} // namespace

void addGodPreferenceMethods(WorldMethodTable& table)
{
    table["GetGodPlayCatStatus"] = preferences;
    table["SetGodPlayCatStatusV305"] = savePreferences;
}

} // namespace devserver

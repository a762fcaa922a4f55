// A god's category preferences: whether each of his categories takes orders, is grabbed and at
// which of its allowed prices, and whether grabbing is on at all. They are facts of his rows: each
// category row's "open_jiedan", "open_qiangdan", "price" and "price_interval", and his row's
// "is_qiangdan". "GetGodPlayCatStatus" shows them; "SetGodPlayCatStatusV305" changes them, so
// the price chosen is the one every card of his shows from then on.
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldMethods.h"

#include "foundation/JsonReader.h"

#include <algorithm>

namespace devserver {
namespace {

bool isSwitch(const std::string& value) { return value == "0" || value == "1"; }

nlohmann::json* categoryOf(nlohmann::json& categories, const std::string& id)
{
    for (auto& category : categories)
        if (textOf(category, "cat_id") == id)
            return &category;
    return nullptr;
}

std::optional<nlohmann::json> preferences(WorldCall& call)
{
    const auto* god = callingGod(call);
    if (auto refusal = refusalToNoGod(call, god))
        return refusal;
    auto categories = nlohmann::json::array();
    for (auto row : godCategoryRows(call.world, *god)) {
        const auto card = godCategoryCard(call.world, row);
        for (const char* fact : {"cat_name", "cat_icon", "price"})
            row[fact] = card[fact];
        categories.push_back(std::move(row));
    }
    const auto grabbing = textOf(*god, "is_qiangdan");
    return succeeded({{"city_name", textOf(*god, "city_name")}, {"is_qiangdan", grabbing.empty() ? "1" : grabbing}, {"cat_list", categories}});
}

// Keeps the god's choices in his rows; a category the god does not hold, a price it does not allow
// or a switch that is neither "0" nor "1" is refused, and nothing changes.
std::optional<nlohmann::json> savePreferences(WorldCall& call)
{
    const auto* god = callingGod(call);
    if (auto refusal = refusalToNoGod(call, god))
        return refusal;
    auto list = call.body.value("list", nlohmann::json());
    if (list.is_string())
        list = ns::JsonReader::parse(list.get<std::string>());
    if (!list.is_array() || !isSwitch(call.field("is_working")))
        return refused("8020", "设置有误");
    auto categories = godCategoryRows(call.world, *god);
    for (const auto& chosen : list) {
        auto* category = categoryOf(categories, textOf(chosen, "cat_id"));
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
        (*category)["open_jiedan"] = textOf(chosen, "is_jiedan");
        (*category)["open_qiangdan"] = textOf(chosen, "is_qiangdan");
        (*category)["price"] = price;
    }
    auto& row = ownPersonRow(call.world, call.field("token"));
    row["cat_list"] = std::move(categories);
    row["is_qiangdan"] = call.field("is_working");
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

/*
 * Builds the category lists a client is shown by joining stored lists with the world's
 * "categories" rows. The city tree comes from the rows alone, while the home tiles and the
 * aptitude catalogue start from a given list or fixture reply and take names and levels from the
 * rows. A name changed in a row therefore shows in all three. The catalogue is also what an
 * application for an aptitude is checked against.
 */
#include "devserver/WorldCategoryLists.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace devserver {
namespace {

// What a sub category's entry of a city's tree shows of its row as the row names it.
const char* const kSubCategoryFacts[] = {"cat_id",        "cat_name",         "cat_icon",     "cat_logo",    "cat_property_name",
                                         "cat_type",      "is_online",        "unit",         "poi_keyword", "is_free",
                                         "price_list",    "poi_type_code",    "is_default_selected",
                                         "yue_cat_logo_normal", "yue_cat_logo_selected", "cat_default_img", "search_level"};

// Levels that are not strings are written as their JSON text, so ["1", 2, "3"] becomes "1,2,3".
// Anything but an array gives an empty text.
std::string joined(const nlohmann::json& levels)
{
    std::string text;
    for (const auto& level : levels.is_array() ? levels : nlohmann::json::array())
        text += (text.empty() ? "" : ",") + (level.is_string() ? level.get<std::string>() : level.dump());
    return text;
}

// Facts the row lacks are left out of the entry rather than sent empty. The fields set after the
// loop are derived, and "cat_id" replaces whatever the row itself holds under that name.
nlohmann::json subCategoryEntry(const std::string& id, const nlohmann::json& row, const nlohmann::json& subscribed)
{
    nlohmann::json entry = nlohmann::json::object();
    for (const char* fact : kSubCategoryFacts)
        if (const auto found = row.find(fact); found != row.end())
            entry[fact] = *found;
    entry["cat_id"] = id;
    entry["id"] = textOf(row, "city_list_id");
    entry["parent_cat_id"] = textOf(row, "parent_id");
    entry["cat_property_values"] = joined(row.value("levels", nlohmann::json::array()));
    entry["is_subed"] = listHas(subscribed, id) ? "1" : "0";
    return entry;
}

// A caller without an account still gets the tree, with "is_subed" at "0" throughout, since the
// subscribed list is then empty.
std::optional<nlohmann::json> cityCategories(WorldCall& call)
{
    const auto* account = call.caller();
    const auto subscribed = account ? account->value("facts", nlohmann::json::object()).value("subscribeArray", nlohmann::json::array())
                                    : nlohmann::json::array();
    const auto& rows = call.world.rows("categories");
    std::vector<std::pair<std::string, const nlohmann::json*>> listed;
    for (const auto& [id, row] : rows.items())
        if (!textOf(row, "city_list_id").empty())
            listed.emplace_back(id, &row);
    // The ids are compared as counts, so 9 comes before 10, which text order would reverse. Rows
    // with equal ids keep the order they have in the world.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
        return countFromText(textOf(*a.second, "city_list_id")) < countFromText(textOf(*b.second, "city_list_id"));
    });
    auto tree = nlohmann::json::array();
    for (const auto& [id, row] : listed) {
        const auto parent = textOf(*row, "parent_id");
        // Top categories are added when their first sub category turns up, so their order follows
        // the sorted sub categories and a top without any listed one does not appear.
        auto top = std::find_if(tree.begin(), tree.end(), [&parent](const nlohmann::json& entry) { return textOf(entry, "cat_parent_id") == parent; });
        if (top == tree.end()) {
            // A sub category whose parent has no row is dropped, as there would be no name or icon
            // to show above it.
            const auto* topRow = call.world.row("categories", parent);
            if (!topRow)
                continue;
            tree.push_back({{"cat_icon", textOf(*topRow, "cat_icon")}, {"cat_name", textOf(*topRow, "cat_name")},
                            {"cat_logo", textOf(*topRow, "cat_logo")}, {"cat_parent_id", parent}, {"sub_cat_list", nlohmann::json::array()}});
            // Adding to the array may move its elements, so the iterator has to be taken again
            // before it is used below.
            top = tree.end() - 1;
        }
        (*top)["sub_cat_list"].push_back(subCategoryEntry(id, *row, subscribed));
    }
    return succeeded({{"city_cat_list", std::move(tree)}});
}

} // namespace

nlohmann::json homeCategories(const WorldState& world, const nlohmann::json& listed)
{
    // An entry whose category has no row gives nothing. For a top category this drops the tile
    // with its whole sub list; for a sub category it drops that entry alone.
    const auto shown = [&world](const nlohmann::json& entry, std::initializer_list<const char*> facts) -> std::optional<nlohmann::json> {
        const auto id = textOf(entry, "cat_id");
        const auto* row = world.row("categories", id);
        if (!row)
            return std::nullopt;
        nlohmann::json tile{{"cat_id", id}};
        for (const char* fact : facts)
            tile[fact] = textOf(*row, fact);
        return tile;
    };
    auto tiles = nlohmann::json::array();
    for (const auto& top : listed.is_array() ? listed : nlohmann::json::array()) {
        auto tile = shown(top, {"cat_name", "cat_icon", "cat_logo"});
        if (!tile)
            continue;
        // "has_sub_cat" is taken from the entries kept here, before the list is moved into the
        // tile: a top whose two sub categories both lack rows gets "0" and an empty list.
        auto subs = nlohmann::json::array();
        for (const auto& sub : top.value("sub_cat_list", nlohmann::json::array()))
            if (auto entry = shown(sub, {"cat_name", "cat_icon"}))
                subs.push_back(std::move(*entry));
        (*tile)["cat_parent_id"] = (*tile)["cat_id"];
        (*tile)["has_sub_cat"] = subs.empty() ? "0" : "1";
        (*tile)["sub_cat_list"] = std::move(subs);
        tiles.push_back(std::move(*tile));
    }
    return tiles;
}

// A reply that failed or has no list is handed on as it is, so callers must look at its code or
// expect no groups in it.
nlohmann::json aptitudeCatalogue(const WorldCall& call)
{
    auto reply = call.fixtures.replyFor("GetCertList", {{"token", call.field("token")}});
    if (textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    for (auto& group : reply["result"]) {
        if (!group.is_object() || !group["cert_list"].is_array())
            continue;
        for (auto& aptitude : group["cert_list"]) {
            // An aptitude of an unknown category stays listed, but with an empty name and no
            // levels. As an application must name one of "level_options", none can then succeed
            // for it.
            const auto* category = call.world.row("categories", textOf(aptitude, "cat_id"));
            aptitude["cert_name"] = category ? textOf(*category, "cat_name") : "";
            aptitude["level_options"] = category ? category->value("levels", nlohmann::json::array()) : nlohmann::json::array();
        }
    }
    return reply;
}

void addCategoryListMethods(WorldMethodTable& table)
{
    table["GetCityCategoryList"] = cityCategories;
    table["GetCertList"] = [](WorldCall& call) -> std::optional<nlohmann::json> { return aptitudeCatalogue(call); };
}

} // namespace devserver

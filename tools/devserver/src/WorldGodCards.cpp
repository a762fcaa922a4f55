#include "devserver/WorldGodCards.h"

namespace devserver {
namespace {

// What a card shows of its row, as the row names it.
const char* const kCardFacts[] = {"cat_id",    "price",       "unit",      "order_count",   "play_level", "property_value",
                                  "rate_count", "rate_score", "comment_rate", "memo",       "is_online",  "is_free",
                                  "status",    "default_cover_img"};

// The god page of the world that is `token`'s own.
const nlohmann::json* ownGodPage(const WorldState& world, const std::string& token)
{
    for (const auto& page : world.rows("gods"))
        if (textOf(page, "token") == token)
            return &page;
    return nullptr;
}

} // namespace

bool isGod(const nlohmann::json& person) { return textOf(person, "is_god") == "1"; }

nlohmann::json godCategoryRows(const WorldState& world, const nlohmann::json& person)
{
    if (!isGod(person))
        return nlohmann::json::array();
    if (const auto rows = person.find("cat_list"); rows != person.end() && rows->is_array() && !rows->empty())
        return *rows;
    if (const auto* page = ownGodPage(world, textOf(person, "token")); page && page->contains("cat_model"))
        return nlohmann::json::array({(*page)["cat_model"]});
    return nlohmann::json::array();
}

nlohmann::json godCategoryCard(const WorldState& world, const nlohmann::json& row)
{
    nlohmann::json card = nlohmann::json::object();
    for (const char* fact : kCardFacts)
        card[fact] = textOf(row, fact);
    const auto* category = world.row("categories", textOf(row, "cat_id"));
    card["cat_name"] = category ? textOf(*category, "cat_name") : textOf(row, "cat_name");
    card["cat_icon"] = category ? textOf(*category, "cat_icon") : textOf(row, "cat_icon");
    card["unit_count"] = textOf(row, "order_count");
    card["img_urls"] = row.contains("img_urls") && row["img_urls"].is_array() ? row["img_urls"] : nlohmann::json::array();
    return card;
}

nlohmann::json godCategoryCards(const WorldState& world, const nlohmann::json& person)
{
    auto cards = nlohmann::json::array();
    for (const auto& row : godCategoryRows(world, person))
        cards.push_back(godCategoryCard(world, row));
    return cards;
}

} // namespace devserver

/*
 * Turns the categories a god holds into the cards he is shown by, and sums those cards up as one
 * rating and one order count. The categories come from his people row, or failing that from his
 * page among the gods. Each is copied into a card, and the world's category table then has the
 * last word on name, icon and cover. A method for gods looks up the caller first and must return
 * the refusal, if there is one, before it uses the god pointer, which may be null.
 */
#include "devserver/WorldGodCards.h"

#include "devserver/JsonObjects.h"
#include "devserver/WorldMethods.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace devserver {
namespace {

// What a card shows of its row, as the row names it.
const char* const kCardFacts[] = {"cat_id",    "price",       "unit",      "order_count",   "play_level", "property_value",
                                  "rate_count", "rate_score", "comment_rate", "memo",       "is_online",  "is_free",
                                  "status",    "default_cover_img"};

// The god page of the world that is `token`'s own.
const nlohmann::json* ownGodPage(const WorldState& world, const std::string& token)
{
    // Pages are stored under the god id, so finding one by token takes a walk over them.
    for (const auto& page : world.rows("gods"))
        if (textOf(page, "token") == token)
            return &page;
    return nullptr;
}

// A price as the god's price displays show it, in yuan with no more decimals than it has: "30.00"
// -> "30", "25.50" -> "25.5"; text that is no amount as it is.
std::string shownPrice(const std::string& price)
{
    const auto cents = centsFromText(price);
    return cents ? shortTextFromCents(*cents) : price;
}

} // namespace

bool isGod(const nlohmann::json& person) { return textOf(person, "is_god") == "1"; }

const nlohmann::json* callingGod(const WorldCall& call)
{
    const auto* person = call.caller() ? call.world.person(call.field("token")) : nullptr;
    return person && isGod(*person) ? person : nullptr;
}

std::optional<nlohmann::json> refusalToNoGod(const WorldCall& call, const nlohmann::json* god)
{
    // A null god also stands for a caller who is not signed in, so that case has to be answered
    // first.
    if (!call.caller())
        return notSignedIn();
    if (!god)
        return refused("8020", "你还不是大神");
    return std::nullopt;
}

void nameCategory(const WorldState& world, nlohmann::json& row)
{
    // A row whose category the table lacks keeps the name, icon and cover it came with.
    if (const auto* category = world.row("categories", textOf(row, "cat_id"))) {
        row["cat_name"] = textOf(*category, "cat_name");
        row["cat_icon"] = textOf(*category, "cat_icon");
        row["default_cover_img"] = textOf(*category, "cat_cover");
    }
}

nlohmann::json godCategoryRows(const WorldState& world, const nlohmann::json& person)
{
    if (!isGod(person))
        return nlohmann::json::array();
    // An empty or malformed "cat_list" counts as none, and the single category of his page is used
    // instead. The result is a copy, so callers may alter it without touching the world.
    if (const auto rows = person.find("cat_list"); rows != person.end() && rows->is_array() && !rows->empty())
        return *rows;
    if (const auto* page = ownGodPage(world, textOf(person, "token")); page && page->contains("cat_model"))
        return nlohmann::json::array({(*page)["cat_model"]});
    return nlohmann::json::array();
}

nlohmann::json godIconsOf(const WorldState& world, const nlohmann::json& person)
{
    auto icons = nlohmann::json::array();
    for (auto category : godCategoryRows(world, person)) {
        nameCategory(world, category);
        if (const auto icon = textOf(category, "cat_icon"); !icon.empty())
            icons.push_back(icon);
    }
    return icons;
}

nlohmann::json godCategoryCard(const WorldState& world, const nlohmann::json& row)
{
    nlohmann::json card = nlohmann::json::object();
    for (const char* fact : kCardFacts)
        card[fact] = textOf(row, fact);
    card["cat_name"] = textOf(row, "cat_name");
    card["cat_icon"] = textOf(row, "cat_icon");
    // Runs after the row's own name, icon and cover are in the card, so that the table's values
    // replace them.
    nameCategory(world, card);
    card["price"] = shownPrice(textOf(row, "price"));
    card["unit_count"] = textOf(row, row.contains("order_count") ? "order_count" : "unit_count");
    card["img_urls"] = row.contains("img_urls") && row["img_urls"].is_array() ? row["img_urls"] : nlohmann::json::array();
    return card;
}

nlohmann::json godOwnCard(const WorldState& world, const nlohmann::json& god, const nlohmann::json& row, const RatingCounts& ratings)
{
    auto card = godCategoryCard(world, row);
    const auto counted = ratings.find({textOf(god, "god_id"), textOf(row, "cat_id")});
    // The count of actual ratings replaces the row's own "rate_count"; a category nobody rated
    // shows "0".
    card["rate_count"] = std::to_string(counted == ratings.end() ? 0 : counted->second);
    return card;
}

nlohmann::json godCategoryCards(const WorldState& world, const nlohmann::json& person, const RatingCounts& ratings)
{
    auto cards = nlohmann::json::array();
    for (const auto& row : godCategoryRows(world, person))
        cards.push_back(godOwnCard(world, person, row, ratings));
    return cards;
}

nlohmann::json godCategoryCards(const WorldState& world, const nlohmann::json& person)
{
    return godCategoryCards(world, person, ratingCounts(world));
}

std::string godRatingOf(const nlohmann::json& cards)
{
    double weighted = 0;
    double weights = 0;
    double plain = 0;
    std::size_t rated = 0;
    for (const auto& card : cards) {
        const auto text = textOf(card, "comment_rate");
        char* end = nullptr;
        const double rating = std::strtod(text.c_str(), &end);
        // A card whose rate does not start with a number is left out of both averages, rather than
        // counted as zero.
        if (text.empty() || end == text.c_str())
            continue;
        const auto orders = static_cast<double>(countFromText(textOf(card, "order_count")));
        weighted += rating * orders;
        weights += orders;
        plain += rating;
        ++rated;
    }
    if (rated == 0)
        return {};
    // Ratings weigh by orders: 5.0 over 30 orders and 4.0 over 20 give 230 / 50 = "4.6". With no
    // orders at all the plain mean, "4.5", avoids a division by zero.
    return fmt::format("{:.1f}", weights > 0 ? weighted / weights : plain / static_cast<double>(rated));
}

std::string godOrderCountOf(const nlohmann::json& cards)
{
    std::int64_t orders = 0;
    for (const auto& card : cards)
        orders += countFromText(textOf(card, "order_count"));
    return std::to_string(orders);
}

} // namespace devserver

#include "devserver/WorldOrderParties.h"

#include "devserver/OrderStatusNotices.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldRatings.h"

namespace devserver {
namespace {

// The facts both sides' models show of their person's row.
const char* const kSideFacts[] = {"avatar", "birthday", "gender", "nickname"};

// "1" or "0": whether the account of `token` bound a member card of the café chain.
std::string boundCard(const WorldState& world, const std::string& token)
{
    const auto* account = world.user(token);
    return account && textOf(account->value("facts", nlohmann::json::object()), "isbind") == "1" ? "1" : "0";
}

// The names of the categories the god of `cards` serves, as a text ("王者荣耀,K歌").
std::string gamesOf(const nlohmann::json& cards)
{
    std::string games;
    for (const auto& card : cards)
        games += (games.empty() ? "" : ",") + textOf(card, "cat_name");
    return games;
}

nlohmann::json sideModel(const nlohmann::json& person, const std::string& token)
{
    nlohmann::json model{{"user_token", token}};
    for (const char* fact : kSideFacts)
        model[fact] = textOf(person, fact);
    return model;
}

// The rating of the god of `cards` in the order `detail`'s category, as his responses show it; his
// rating over all his cards when he has none of it.
std::string ratingForTheOrder(const nlohmann::json& cards, const nlohmann::json& detail)
{
    for (const auto& card : cards)
        if (textOf(card, "cat_id") == textOf(detail, "play_category") && !textOf(card, "comment_rate").empty())
            return textOf(card, "comment_rate");
    return godRatingOf(cards);
}

// The god of an order as its detail shows him: his row's facts, his rating in the order's category
// and games from his category cards; whether the buyer sees his contact, and the contact, are the
// order's.
nlohmann::json godModel(const WorldState& world, const nlohmann::json& god, const std::string& token, const nlohmann::json& detail)
{
    auto model = sideModel(god, token);
    const auto cards = godCategoryCards(world, god);
    for (const char* fact : {"god_id", "sign", "lat", "lng"})
        model[fact] = textOf(god, fact);
    model["comment_rate"] = ratingForTheOrder(cards, detail);
    model["playgames"] = gamesOf(cards);
    model["score"] = textOf(god.value("god_card", nlohmann::json::object()), "score");
    model["contact"] = textOf(detail, "contact");
    model["is_view_contact"] = textOf(detail, "is_view_contact");
    model["isbind"] = boundCard(world, token);
    return model;
}

// The buyer of an order as its detail shows him: his row's facts, his phone from his account, the
// ratings gods gave him from the rating rows.
nlohmann::json buyerModel(const WorldState& world, const nlohmann::json& buyer, const std::string& token, const RatingTally& ratings)
{
    auto model = sideModel(buyer, token);
    const auto* account = world.user(token);
    model["is_god"] = isGod(buyer) ? "1" : "0";
    model["is_v_user"] = textOf(buyer, "is_v_user").empty() ? "0" : textOf(buyer, "is_v_user");
    model["isbind"] = boundCard(world, token);
    model["playgames"] = gamesOf(godCategoryCards(world, buyer));
    model["mobile"] = account ? textOf(*account, "mobile") : std::string();
    model["rate_count"] = model["customer_rate_count"] = std::to_string(ratings.count);
    model["rate_score"] = ratings.score;
    return model;
}

} // namespace

void drawListedSide(const WorldState& world, nlohmann::json& row)
{
    const auto* person = world.person(tokenOfListing(row));
    if (!person)
        return;
    for (const char* fact : kSideFacts)
        row[fact] = textOf(*person, fact);
    row["is_god"] = isGod(*person) ? "1" : "0";
}

void drawOrderSides(const WorldState& world, const nlohmann::json& order, nlohmann::json& detail)
{
    const auto sides = orderSidesOf("", order);
    const auto* god = world.person(sides.god);
    const auto* buyer = world.person(sides.buyer);
    if (god)
        detail["god_model"] = godModel(world, *god, sides.god, detail);
    if (buyer) {
        const auto ratings = buyerRatingsOf(world, world.userIdOf(sides.buyer));
        detail["buyer_model"] = buyerModel(world, *buyer, sides.buyer, ratings);
        detail["buyer_rate_count"] = std::to_string(ratings.count);
        detail["buyer_rate_score"] = detail["user_comment_rate"] = ratings.score;
    }
    // An order without a god of its own (a request not answered yet, an event order) keeps its own
    // name and picture.
    if (god && !textOf(detail, "god_token").empty())
        drawListedSide(world, detail);
}

} // namespace devserver

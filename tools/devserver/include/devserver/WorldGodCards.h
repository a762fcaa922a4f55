#pragma once
// A god's category cards, as a profile ("god_model"'s "cat_list") and a god page ("cat_model")
// show them: drawn from the god's own category rows only (the "cat_list" of the god's people row,
// else the category of the god page that is theirs), each under its category's one name and icon
// (the "categories" rows), with "unit_count" the orders the god took in it ("order_count", else the
// row's own "unit_count") and the price in whole yuan where it has no cents ("30", "25.5").
#include "devserver/WorldRatings.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct WorldCall;

/// Whether the person of a people row is a god: their row says so ("is_god" "1").
bool isGod(const nlohmann::json& person);

/// The people row of the signed-in caller of `call` when the caller is a god; nothing otherwise.
const nlohmann::json* callingGod(const WorldCall& call);

/// The refusal of a god's own method to the caller of `call`, found as the god `god` (callingGod,
/// or a narrower look-up; nothing when he is none): not signed in, or no god ("8020"); nothing
/// for a god.
std::optional<nlohmann::json> refusalToNoGod(const WorldCall& call, const nlohmann::json* god);

/// Puts a god's category row `row` under its category's one name, icon and cover (the "categories" row);
/// leaves it as written where the world has no such category.
void nameCategory(const WorldState& world, nlohmann::json& row);

/// The god's own category rows of `person`; none for someone who is no god.
nlohmann::json godCategoryRows(const WorldState& world, const nlohmann::json& person);

/// The icons of the categories the god `person` serves (his rows), each its category's one icon,
/// as his god marks show them ("god_icons"); none for someone who is no god.
nlohmann::json godIconsOf(const WorldState& world, const nlohmann::json& person);

/// The card of one category row of a god.
nlohmann::json godCategoryCard(const WorldState& world, const nlohmann::json& row);

/// The card of the god `god`'s own category row `row`, with the count of the ratings he received in
/// it ("rate_count") among `ratings` (devserver/WorldRatings.h).
nlohmann::json godOwnCard(const WorldState& world, const nlohmann::json& god, const nlohmann::json& row, const RatingCounts& ratings);

/// The cards of every category of the god `person` (his own cards), his ratings counted among
/// `ratings`; none for someone who is no god.
nlohmann::json godCategoryCards(const WorldState& world, const nlohmann::json& person, const RatingCounts& ratings);
/// The same, his ratings counted now (for one god; a list counts them once for all its gods).
nlohmann::json godCategoryCards(const WorldState& world, const nlohmann::json& person);

/// The god's rating as his cards show it: the ratings ("comment_rate") of his category cards
/// `cards`, weighted by the orders he took in each ("order_count"; all alike when he took none),
/// with one decimal ("4.8"); "" when no card has a rating.
std::string godRatingOf(const nlohmann::json& cards);
/// The orders the god took in all his category cards `cards`.
std::string godOrderCountOf(const nlohmann::json& cards);

/// What is wrong with the gods and categories `reply` shows, each derived from the god's category
/// rows and the rating rows by the audit's own reading of them, one line a fault: a profile's god
/// card ("god_model" beside a "token") that shows as a god ("is_god" "1") someone who is no god,
/// or whose categories are not the cards of the god's rows, fact by fact; a god's listed
/// categories ("cat_list" beside a "token" and a "god_id") unlike his rows, and the rating, order
/// count, price and unit of such a card unlike those his category rows give; a category ("cat_id"
/// beside a "cat_name") under another name than its "categories" row's.
std::vector<std::string> auditGodCards(const WorldState& world, const nlohmann::json& reply);

} // namespace devserver

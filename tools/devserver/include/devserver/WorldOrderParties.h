#pragma once
// The two sides of a play order as its replies show them, drawn from the rows at every reply: an
// order keeps only who its sides are (its "user_token" and "god_token", else its "buyers" and
// "gods"). Its detail shows the god ("god_model") and the buyer ("buyer_model") from their people
// rows and accounts, the god's rating that of his categories (devserver/WorldGodCards.h) and the
// buyer's ratings his rating rows; a row of a list shows the other side's face and name flat.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>


namespace devserver {

/// Draws the sides of `order` (an entry of "orders") onto `detail`, its detail as a reply shows
/// it: "god_model" and "buyer_model" each of a side the world has a person for (an event order
/// has no god, so none of his), the buyer's ratings under the order's own keys
/// ("buyer_rate_count", "buyer_rate_score", "user_comment_rate"), and flat its god's face and name
/// (drawListedSide) where the detail names him.
void drawOrderSides(const WorldState& world, const nlohmann::json& order, nlohmann::json& detail);

/// Draws flat onto `row` (an order's detail, or its row in one side's list without that side's own
/// token) the face and name of the person it names (tokenOfListing: the god where it names him,
/// else the buyer): his "nickname", "avatar", "gender", "birthday" and whether he is a god
/// ("is_god"); a row that names no one the world has (an event order in its buyer's list) keeps
/// its own name and picture.
void drawListedSide(const WorldState& world, nlohmann::json& row);

} // namespace devserver

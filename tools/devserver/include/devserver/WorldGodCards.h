#pragma once
// A god's category cards, as a profile ("god_model"'s "cat_list") and a god page ("cat_model")
// show them: drawn from the god's own category rows only (the "cat_list" of the god's people row,
// else the category of the god page that is theirs), each under its category's one name and icon
// (the "categories" rows), with "unit_count" the orders the god took in it.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

namespace devserver {

/// Whether the person of a people row is a god: their row says so ("is_god" "1").
bool isGod(const nlohmann::json& person);

/// The god's own category rows of `person`; none for someone who is no god.
nlohmann::json godCategoryRows(const WorldState& world, const nlohmann::json& person);

/// The card of one category row of a god.
nlohmann::json godCategoryCard(const WorldState& world, const nlohmann::json& row);

/// The cards of every category of the god `person`; none for someone who is no god.
nlohmann::json godCategoryCards(const WorldState& world, const nlohmann::json& person);

} // namespace devserver

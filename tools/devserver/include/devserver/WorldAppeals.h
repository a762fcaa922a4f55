#pragma once
// The appeals of play orders, a row each ("appeals", by the order's id: "order_id", "buyer",
// "content", "since"). "BuyerPlayOrderShenSu" keeps one, by the order's buyer only, once, of an
// order the god confirmed or that was finished (the order then offers no further appeal); every
// reply that shows an order draws whether it was appealed ("is_shensu", "shensu_content") from
// these rows.
#include "devserver/WorldMethods.h"
#include "devserver/WorldPlaceAudit.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

namespace devserver {

void addAppealMethods(WorldMethodTable& table);

/// Draws the appeal of every order `reply` shows (an order's detail or list row, a chat's order
/// header) from the rows of appeals.
void renderAppeals(const WorldState& world, nlohmann::json& reply);

/// Reports through `fault` an order `listed` shows appealed or not, or with another appeal, unlike
/// the rows of appeals.
void auditOrderAppeal(const WorldState& world, const nlohmann::json& listed, const nlohmann::json& row, const DerivedFault& fault);

} // namespace devserver

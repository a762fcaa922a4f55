#pragma once
// The audit of the rows behind the rating lists and the gods' order counts, whether or not a reply
// lists them: every rating rates a finished order of the world that says it was rated, between its
// rater and the side it rates (a buyer's rating is of the god of his order, in its category; a
// god's of the buyer of his order), one rating an order and side; and no god's category row counts
// fewer orders ("order_count") than he finished in that category.
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the ratings of `world`, one line a fault; empty when each rates its own order.
std::vector<std::string> auditRatingRows(const WorldState& world);

/// The gods' category rows of `world` that count fewer orders than the finished orders of theirs in
/// that category, one line each.
std::vector<std::string> auditCategoryOrderCounts(const WorldState& world);

} // namespace devserver

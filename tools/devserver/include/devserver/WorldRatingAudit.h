#pragma once
// The audit of the rows behind the rating lists and the gods' order counts, whether or not a reply
// lists them: every rating rates a finished order of the world that says it was rated, between its
// rater and the side it rates (a buyer's rating is of the god of his order, in its category; a
// god's of the buyer of his order), given once the order ended, one rating an order and side; every
// side an order says was rated has that rating; and every god has a category row of each category
// he finished orders in, counting no fewer orders ("order_count") than he finished in it and
// showing the rating ("comment_rate") his ratings in it give, as his god page does.
#include "devserver/WorldState.h"

#include <string>
#include <vector>

namespace devserver {

/// What is wrong with the ratings of `world` and the orders they rate, one line a fault; empty when
/// each rates its own order and every rated side has its rating.
std::vector<std::string> auditRatingRows(const WorldState& world);

/// The gods of `world` who finished orders in a category they have no row of, and the category rows
/// that count fewer orders than the god finished in that category, one line each.
std::vector<std::string> auditCategoryOrderCounts(const WorldState& world);

/// The gods' category rows of `world` (their people rows' and their god pages') whose rating is not
/// the one their ratings in that category give (godCategoryRatingOf), one line each.
std::vector<std::string> auditCategoryRatings(const WorldState& world);

} // namespace devserver

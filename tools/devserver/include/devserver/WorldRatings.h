#pragma once
// The ratings of play orders, rows of "ratings" by id: {"rated": "god" (a buyer's rating of the god
// of an order) or "buyer" (the god's rating of the order's buyer), "by" (the rater's token),
// "god_id", "cat_id" (the category a god was rated in), "buyer_user_id" (the user id of a rated buyer),
// "play_order_id", "score", "content", "is_hidden", "tags", "create_time" and a god's part scores
// ("score_jishu", "score_sudu", "score_xinxiang")}. A god's rating list ("GetPlayOrderRateList",
// his god page's "rate_list") and a buyer's ("GetBuyerRateList") are drawn from them, newest first,
// a page at a time, each row with its rater's facts from the rater's row; so are the count of
// ratings on a god's category card, the rating his category rows keep, and a buyer's count and mean
// score on an order's detail.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace devserver {

/// How many ratings each god received in each category, by his god id and the category's id.
using RatingCounts = std::map<std::pair<std::string, std::string>, std::size_t>;

/// The counts of every god's ratings in every category, from one look at the ratings.
RatingCounts ratingCounts(const WorldState& world);

/// Every rating the god `godId` received in the category `categoryId`, newest first, each as a row
/// of his rating lists shows it.
nlohmann::json godRatingRows(const WorldState& world, const std::string& godId, const std::string& categoryId);

/// A number of ratings: how many, the sum of their scores, and their mean score with one decimal
/// ("4.5"; "" for none).
struct RatingTally {
    std::size_t count = 0;
    Cents totalScore = 0;
    std::string score;
};
/// The ratings the gods gave the buyer of user id `buyerId`.
RatingTally buyerRatingsOf(const WorldState& world, const std::string& buyerId);

/// The rating a category row of the god `godId` shows for `categoryId` ("comment_rate"): the mean
/// score of the ratings he received in it, with one decimal ("4.6"), "0.0" when he received none.
std::string godCategoryRatingOf(const WorldState& world, const std::string& godId, const std::string& categoryId);

/// Those ratings as a grab list row shows them: their number ("customer_rate_count"), the sum of
/// their scores ("customer_rate_score") and their average ("comment_rate"; "0" without ratings).
nlohmann::json buyerStanding(const WorldState& world, const std::string& buyerUserId);

/// Keeps `rating` (a row as the header describes) under the next rating id; a god's rating gives his
/// category rows of its category (his row's and his god page's) the rating they now show.
void keepRating(WorldState& world, nlohmann::json rating);

/// "GetPlayOrderRateList" and "GetBuyerRateList".
void addRatingMethods(WorldMethodTable& table);

} // namespace devserver

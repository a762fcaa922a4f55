#include "devserver/WorldRatings.h"

#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

// The facts a rating row shows of its rater, from the rater's row.
void showRater(const WorldState& world, nlohmann::json& row, const std::string& rater)
{
    const auto* person = world.person(rater);
    row["user_token"] = rater;
    for (const char* fact : {"nickname", "avatar", "gender", "birthday"})
        row[fact] = person ? textOf(*person, fact) : std::string();
}

// The ratings of `rated` ("god" or "buyer") that `belongs` takes, newest first (the later id first
// at the same time), each as its list shows it.
template <typename Belongs>
nlohmann::json ratingRows(const WorldState& world, const std::string& rated, Belongs belongs)
{
    std::vector<std::pair<std::string, const nlohmann::json*>> found;
    for (const auto& [id, rating] : world.rows("ratings").items())
        if (textOf(rating, "rated") == rated && belongs(rating))
            found.emplace_back(id, &rating);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const auto aTime = textOf(*a.second, "create_time");
        const auto bTime = textOf(*b.second, "create_time");
        return aTime != bTime ? aTime > bTime : countFromText(a.first) > countFromText(b.first);
    });
    auto rows = nlohmann::json::array();
    for (const auto& [id, rating] : found) {
        nlohmann::json row{{"id", id}, {"status", "1"}};
        for (const char* fact : {"play_order_id", "god_id", "score", "content", "is_hidden", "create_time"})
            row[fact] = textOf(*rating, fact);
        if (rated == "god") {
            row["cat_id"] = textOf(*rating, "cat_id");
            for (const char* fact : {"score_jishu", "score_sudu", "score_xinxiang"})
                row[fact] = textOf(*rating, fact);
        }
        showRater(world, row, textOf(*rating, "by"));
        // A god's rating names its rater's user id, a buyer's the buyer's.
        row["user_id"] = rated == "god" ? world.userIdOf(textOf(*rating, "by")) : textOf(*rating, "buyer_user_id");
        rows.push_back(std::move(row));
    }
    return rows;
}

// A god's ratings, which anyone may read, a visitor too.
std::optional<nlohmann::json> godRatingList(WorldCall& call)
{
    auto page = pageOf(godRatingRows(call.world, call.field("god_id"), call.field("cat_id")), call.body, 10);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// Whether `rating` was given to the buyer of user id `buyerId`.
bool ratesBuyer(const nlohmann::json& rating, const std::string& buyerId)
{
    return !buyerId.empty() && textOf(rating, "rated") == "buyer" && textOf(rating, "buyer_user_id") == buyerId;
}

std::optional<nlohmann::json> buyerRatingList(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto buyerId = call.field("order_user_id");
    const auto rows = ratingRows(call.world, "buyer", [&](const nlohmann::json& rating) { return ratesBuyer(rating, buyerId); });
    auto page = pageOf(rows, call.body, 10);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// Whether `rating` was given to the god `godId` in the category `categoryId`.
bool ratesGodIn(const nlohmann::json& rating, const std::string& godId, const std::string& categoryId)
{
    return !godId.empty() && textOf(rating, "rated") == "god" && textOf(rating, "god_id") == godId &&
           textOf(rating, "cat_id") == categoryId;
}

// How many of the ratings `belongs` takes there are, the sum of their scores and their mean.
template <typename Belongs>
RatingTally tallyOf(const WorldState& world, Belongs belongs)
{
    RatingTally ratings;
    for (const auto& rating : world.rows("ratings"))
        if (belongs(rating)) {
            ratings.totalScore += centsFromText(textOf(rating, "score")).value_or(0);
            ++ratings.count;
        }
    if (ratings.count > 0)
        ratings.score = fmt::format("{:.1f}", static_cast<double>(ratings.totalScore) / 100.0 / static_cast<double>(ratings.count));
    return ratings;
}

} // namespace

RatingCounts ratingCounts(const WorldState& world)
{
    RatingCounts counts;
    for (const auto& rating : world.rows("ratings")) {
        auto godAndCategory = std::pair{textOf(rating, "god_id"), textOf(rating, "cat_id")};
        if (ratesGodIn(rating, godAndCategory.first, godAndCategory.second))
            ++counts[std::move(godAndCategory)];
    }
    return counts;
}

nlohmann::json godRatingRows(const WorldState& world, const std::string& godId, const std::string& categoryId)
{
    return ratingRows(world, "god", [&](const nlohmann::json& rating) { return ratesGodIn(rating, godId, categoryId); });
}

RatingTally buyerRatingsOf(const WorldState& world, const std::string& buyerId)
{
    return tallyOf(world, [&](const nlohmann::json& rating) { return ratesBuyer(rating, buyerId); });
}

std::string godCategoryRatingOf(const WorldState& world, const std::string& godId, const std::string& categoryId)
{
    const auto ratings = tallyOf(world, [&](const nlohmann::json& rating) { return ratesGodIn(rating, godId, categoryId); });
    return ratings.count == 0 ? std::string("0.0") : ratings.score;
}

nlohmann::json buyerStanding(const WorldState& world, const std::string& buyerUserId)
{
    const auto ratings = buyerRatingsOf(world, buyerUserId);
    const auto count = static_cast<Cents>(ratings.count);
    return {{"customer_rate_count", std::to_string(ratings.count)},
            {"customer_rate_score", shortTextFromCents(ratings.totalScore)},
            {"comment_rate", count == 0 ? std::string("0") : shortTextFromCents(ratings.totalScore / count)}};
}

namespace {

// Gives the god `godId`'s category rows of `categoryId` (his people row's and his god page's) the
// rating his rating rows now give.
void rerateGodCategory(WorldState& world, const std::string& godId, const std::string& categoryId)
{
    const auto shown = godCategoryRatingOf(world, godId, categoryId);
    const auto rerate = [&](nlohmann::json& row) {
        if (row.is_object() && textOf(row, "cat_id") == categoryId)
            row["comment_rate"] = shown;
    };
    if (const auto* god = godWithId(world, godId); god && god->contains("cat_list"))
        for (auto& row : (*world.edit("people", textOf(*god, "token")))["cat_list"])
            rerate(row);
    if (const auto* page = world.row("gods", godId); page && page->contains("cat_model"))
        rerate((*world.edit("gods", godId))["cat_model"]);
}

} // namespace

void keepRating(WorldState& world, nlohmann::json rating)
{
    const auto rated = textOf(rating, "rated");
    const auto godId = textOf(rating, "god_id");
    const auto categoryId = textOf(rating, "cat_id");
    world.put("ratings", world.takeId("next_rating_id")) = std::move(rating);
    if (rated == "god")
        rerateGodCategory(world, godId, categoryId);
}

void addRatingMethods(WorldMethodTable& table)
{
    table["GetPlayOrderRateList"] = godRatingList;
    table["GetBuyerRateList"] = buyerRatingList;
}

} // namespace devserver

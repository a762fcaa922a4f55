/*
 * Checks that ratings, orders and the cards of gods agree, and returns each disagreement as a
 * sentence. One audit goes from ratings to their orders and then back, sharing a set of the order
 * and side pairs already rated. The other two hold a god's category rows against his finished
 * orders and against the rating his ratings give. None of them changes the world.
 */
#include "devserver/WorldRatingAudit.h"

#include "devserver/OrderStatusNotices.h"
#include "devserver/ServiceTime.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldGods.h"
#include "devserver/WorldOrders.h"
#include "devserver/WorldRatings.h"

#include <map>
#include <set>
#include <utility>

namespace devserver {
namespace {

// The fact of an order's detail that says its side `side` ("god" or "buyer") was rated.
const char* ratedFlagOf(const std::string& side) { return side == "god" ? "is_rate" : "god_is_rate"; }

// The rating `id` of `rating` against its order: notes each fact of the rating unlike its order's,
// and a second rating of the same order and side (`rated` holds the pairs seen so far).
class RatingAgainstItsOrder {
public:
    // The world, the rating and the fault list are held by reference and must outlive this object,
    // which is made for a single rating and used at once.
    RatingAgainstItsOrder(const WorldState& world, const std::string& id, const nlohmann::json& rating, std::vector<std::string>& faults)
        : world_(world), what_("rating " + id), rating_(rating), orderId_(textOf(rating, "play_order_id")), faults_(faults)
    {
    }

    // Faults add up rather than stop the audit, except for an unknown order or an unknown side:
    // both return early, since nothing further could be compared, and leave `rated` without the
    // pair.
    void audit(std::set<std::pair<std::string, std::string>>& rated)
    {
        const auto* order = world_.order(orderId_);
        if (!order || !order->is_object() || !order->value("detail", nlohmann::json()).is_object()) {
            faults_.push_back(what_ + " rates order " + orderId_ + ", which the world does not have");
            return;
        }
        const auto& detail = (*order)["detail"];
        const auto sides = orderSidesOf(orderId_, *order);
        const auto side = textOf(rating_, "rated");
        // The god is compared for both sides; what follows depends on who was rated. A rated god
        // must have been rated by the order's buyer and in its category, a rated buyer by its god
        // and under his own user id.
        compare("god_id", textOf(rating_, "god_id"), textOf(detail, "god_id"));
        if (side == "god") {
            compare("cat_id", textOf(rating_, "cat_id"), textOf(detail, "play_category"));
            compare("rater", textOf(rating_, "by"), sides.buyer);
        } else if (side == "buyer") {
            compare("buyer_user_id", textOf(rating_, "buyer_user_id"), textOf(detail, "user_id"));
            compare("rater", textOf(rating_, "by"), sides.god);
        } else {
            faults_.push_back(what_ + " rates \"" + side + "\", neither the god nor the buyer of order " + orderId_);
            return;
        }
        if (textOf(detail, "status") != kOrderStatusFinished)
            faults_.push_back(what_ + " rates order " + orderId_ + ", which is not finished");
        // The flag belongs to the side that was rated: a rating of the god needs "is_rate" to be
        // "1", one of the buyer needs "god_is_rate".
        if (textOf(detail, ratedFlagOf(side)) != "1")
            faults_.push_back(what_ + " rates the " + side + " of order " + orderId_ + ", whose detail says he is not rated");
        // The times are compared only where both can be read; a rating given at the very moment
        // the order ended passes.
        const auto given = timeOfServiceTime(textOf(rating_, "create_time"));
        const auto ended = timeOfServiceTime(textOf(detail, "end_time"));
        if (given && ended && *given < *ended)
            faults_.push_back(what_ + " was given before order " + orderId_ + " ended");
        // The set refuses a pair it already holds, so of two ratings of the same order and side
        // only the later one in row order is reported. An order rated once on each side makes two
        // different pairs.
        if (!rated.emplace(orderId_, side).second)
            faults_.push_back(what_ + " rates the " + side + " of order " + orderId_ + " a second time");
    }

private:
    // Compares the texts exactly and quotes both, the rating's first.
    void compare(const std::string& fact, const std::string& rating, const std::string& order)
    {
        if (rating != order)
            faults_.push_back(what_ + "'s " + fact + " is \"" + rating + "\", its order " + orderId_ + "'s \"" + order + "\"");
    }

    const WorldState& world_;
    const std::string what_;
    const nlohmann::json& rating_;
    const std::string orderId_;
    std::vector<std::string>& faults_;
};

} // namespace

std::vector<std::string> auditRatingRows(const WorldState& world)
{
    // The ratings have to be walked first: they fill `rated`, which the walk over the orders then
    // reads to find flags without a rating.
    std::vector<std::string> faults;
    std::set<std::pair<std::string, std::string>> rated;
    for (const auto& [id, rating] : world.rows("ratings").items())
        RatingAgainstItsOrder(world, id, rating, faults).audit(rated);
    // Every side an order says was rated has its rating.
    for (const auto& [id, order] : world.rows("orders").items()) {
        const auto detail = order.is_object() ? order.value("detail", nlohmann::json()) : nlohmann::json();
        for (const char* side : {"god", "buyer"})
            if (textOf(detail, ratedFlagOf(side)) == "1" && !rated.contains({id, side}))
                faults.push_back("order " + id + " says its " + side + " was rated, but no rating rates him");
    }
    return faults;
}

std::vector<std::string> auditCategoryOrderCounts(const WorldState& world)
{
    // Finished orders counted per god and category. Entries are removed as they are matched below,
    // so what remains under a god's id is what none of his category rows accounts for.
    std::map<std::pair<std::string, std::string>, std::int64_t> finished;
    for (const auto& order : world.rows("orders")) {
        const auto detail = order.is_object() ? order.value("detail", nlohmann::json()) : nlohmann::json();
        if (textOf(detail, "status") == kOrderStatusFinished)
            ++finished[{textOf(detail, "god_id"), textOf(detail, "play_category")}];
    }
    std::vector<std::string> faults;
    for (const auto& person : world.rows("people")) {
        const auto godId = textOf(person, "god_id");
        if (godId.empty())
            continue;
        for (const auto& row : godCategoryRows(world, person)) {
            // A category in which he finished nothing sets no lower limit to the count on its
            // card.
            const auto played = finished.find({godId, textOf(row, "cat_id")});
            if (played == finished.end())
                continue;
            const auto card = godCategoryCard(world, row);
            // The card may count more orders than the world holds, never fewer: with 3 finished
            // orders, a card saying 5 passes and one saying 2 is a fault.
            if (const auto counted = countFromText(textOf(card, "order_count")); counted < played->second)
                faults.push_back(textOf(person, "nickname") + " (god " + godId + ") counts " + std::to_string(counted) + " orders of " +
                                 textOf(card, "cat_name") + ", fewer than the " + std::to_string(played->second) + " he finished");
            // Taking the pair out keeps it from the sweep below. That sweep starts at the empty
            // category, which sorts before all others of the same god, and ends at the next god's
            // first pair.
            finished.erase(played);
        }
        // What is left of his finished orders is of categories he has no row of.
        for (auto left = finished.lower_bound({godId, ""}); left != finished.end() && left->first.first == godId; left = finished.erase(left))
            faults.push_back(textOf(person, "nickname") + " (god " + godId + ") has no category row of " + categoryNameOf(world, left->first.second) +
                             ", in which he finished " + std::to_string(left->second));
    }
    return faults;
}

std::vector<std::string> auditCategoryRatings(const WorldState& world)
{
    std::vector<std::string> faults;
    // Shared by both places that show a category rating. The ratings are compared as texts, so "5"
    // and "5.0" would differ.
    const auto audit = [&](const std::string& who, const std::string& godId, const nlohmann::json& row) {
        const auto shown = textOf(row, "comment_rate");
        if (const auto given = godCategoryRatingOf(world, godId, textOf(row, "cat_id")); shown != given)
            faults.push_back(who + " (god " + godId + ") shows the rating \"" + shown + "\" in " + categoryNameOf(world, textOf(row, "cat_id")) +
                             ", his ratings give \"" + given + "\"");
    };
    // People without a god id have no category ratings to check.
    for (const auto& person : world.rows("people"))
        if (const auto godId = textOf(person, "god_id"); !godId.empty())
            for (const auto& row : godCategoryRows(world, person))
                audit(textOf(person, "nickname"), godId, row);
    // The rows of god pages are keyed by god id, and the page's single "cat_model" is checked like
    // a category row. Pages without one are passed over.
    for (const auto& [godId, page] : world.rows("gods").items())
        if (page.is_object() && page.contains("cat_model"))
            audit("the god page of " + textOf(page, "nickname"), godId, page["cat_model"]);
    return faults;
}

} // namespace devserver

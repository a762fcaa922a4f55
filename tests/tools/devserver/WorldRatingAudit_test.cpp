// The ratings against their orders and the gods' order counts against their finished orders, over
// the seed and over rows broken one at a time.
#include "devserver/WorldRatingAudit.h"

#include "devserver/World.h"

#include "tools/devserver/BrokenRows.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace devserver {
namespace {

// Runs three audits over snapshots of a seeded world: ratings against the orders they rate, order
// counts in gods' category rows against the orders they finished, and the ratings shown for a
// category against those given in it. The first test expects no fault from the seed, which the
// others rest on: whatever an audit reports after a change then comes from that change. Those
// tests alter a row and expect a fault in exact words, so rewording a message in an audit means
// rewording it here.
constexpr std::time_t kRatingAuditNow = 1716170400;
// 阿狸's rating by 玩家1 of the order 88001, in 王者荣耀; 小鹿's rating of 阿捷, the buyer of 6120.
constexpr const char* kGodsRating = "9001";
constexpr const char* kBuyersRating = "9159";
constexpr const char* kXiaoYu = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f"; // 小雨, 12 rated orders of 王者荣耀
constexpr const char* kRatedXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, no rating in 陪唱

// The world comes from the base class, which is given the fixed time.
class WorldRatingAuditTest : public test::WorldCallTest {
protected:
    WorldRatingAuditTest() : WorldCallTest(kRatingAuditNow) {}
};

TEST_F(WorldRatingAuditTest, EverySeededRatingRatesItsOwnFinishedOrderAndEveryGodCountsHisOrders)
{
    // All three audits read one snapshot, so they judge the same state.
    const auto state = world->snapshot();
    EXPECT_EQ(test::faultReport(auditRatingRows(state)), "");
    EXPECT_EQ(test::faultReport(auditCategoryOrderCounts(state)), "");
    EXPECT_EQ(test::faultReport(auditCategoryRatings(state)), "");
}

TEST_F(WorldRatingAuditTest, ARatingUnlikeItsOrderIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    // Builds a change to be run later on a state it is handed. The pointers are captured by value
    // and point to string literals, which outlive the call. The id must be one the seed has, as
    // the row is dereferenced unchecked.
    const auto setRating = [](const char* id, const char* fact, const char* value) {
        return Break([=](WorldState& state) { (*state.edit("ratings", id))[fact] = value; });
    };
    // An order keeps these facts under "detail", so a value set on the row itself would not reach
    // the audit.
    const auto setOrder = [](const char* id, const char* fact, const char* value) {
        return Break([=](WorldState& state) { (*state.edit("orders", id))["detail"][fact] = value; });
    };
    // Many rules are broken from either end: rating 9001 disagrees with order 88001 whether its
    // own god_id becomes 503 or the order's becomes 2001. Who may rate depends on the side: a god
    // is rated by the order's buyer, a buyer by the order's god, both compared by token, while
    // buyer_user_id is compared by user id. The last two cases run the other way, from an order
    // that says a side was rated to a rating that is gone.
    test::expectEachFaultFound(*world, {
        {"an order the world does not have", setRating(kGodsRating, "play_order_id", "99999"),
         "rating 9001 rates order 99999, which the world does not have"},
        {"its order gone", [](WorldState& state) { state.erase("orders", "88001"); }, "rating 9001 rates order 88001, which the world does not have"},
        {"an order of another god", setOrder("88001", "god_id", "2001"), "rating 9001's god_id is \"501\", its order 88001's \"2001\""},
        {"another god than the order's", setRating(kGodsRating, "god_id", "503"), "rating 9001's god_id is \"503\", its order 88001's \"501\""},
        {"another category than the order's", setRating(kGodsRating, "cat_id", "102"), "rating 9001's cat_id is \"102\", its order 88001's \"101\""},
        {"a rater who is not the order's buyer", setRating(kGodsRating, "by", "5305"),
         "rating 9001's rater is \"5305\", its order 88001's \"5e8c1f2a9b7d4e6c0a3f8b1d2c4e6a01\""},
        {"a buyer who is not the order's", setRating(kBuyersRating, "buyer_user_id", "10086"),
         "rating 9159's buyer_user_id is \"10086\", its order 6120's \"5301\""},
        {"a god who rates another's buyer", setRating(kBuyersRating, "by", "god-token-302"),
         "rating 9159's rater is \"god-token-302\", its order 6120's \"3c59dc048e8850243be8079a5c74d079\""},
        {"an order not finished", setOrder("88001", "status", "2"), "rating 9001 rates order 88001, which is not finished"},
        {"an order that says its god is not rated", setOrder("88001", "is_rate", "0"),
         "rating 9001 rates the god of order 88001, whose detail says he is not rated"},
        {"an order that says its buyer is not rated", setOrder("6120", "god_is_rate", "0"),
         "rating 9159 rates the buyer of order 6120, whose detail says he is not rated"},
        {"a second rating of the same side", [](WorldState& state) {
             // A copy and not a reference, since the next line adds a row to the same table it is
             // read from.
             const auto again = *state.row("ratings", kGodsRating);
             // Same order and same rated side under a new id, so 9001 counts as the first rating
             // and 9999 as the one too many.
             state.put("ratings", "9999") = again;
         },
         "rating 9999 rates the god of order 88001 a second time"},
        {"neither side", setRating(kGodsRating, "rated", "store"), "rating 9001 rates \"store\", neither the god nor the buyer of order 88001"},
        {"a rating before its order ended", setRating(kGodsRating, "create_time", "2000-01-01 00:00:00"), "rating 9001 was given before order 88001 ended"},
        {"a rated god without his rating", [](WorldState& state) { state.erase("ratings", kGodsRating); },
         "order 88001 says its god was rated, but no rating rates him"},
        {"a rated buyer without his rating", [](WorldState& state) { state.erase("ratings", kBuyersRating); },
         "order 6120 says its buyer was rated, but no rating rates him"},
    }, auditRatingRows);
}

// A category row that counts fewer orders than the god finished in it, one whose finished orders
// grew past its count, and an order finished in a category the god has no row of.
TEST_F(WorldRatingAuditTest, ACategoryCountingFewerOrdersThanItsGodFinishedIsAFault)
{
    // Each of the three cases starts from its own snapshot, so the changes do not add up, and each
    // compares the whole report, so a further fault would fail it too.
    auto lowered = world->snapshot();
    (*lowered.edit("people", kXiaoYu))["cat_list"][0]["order_count"] = "11";
    EXPECT_EQ(test::faultReport(auditCategoryOrderCounts(lowered)), "小雨 (god 2017) counts 11 orders of 王者荣耀, fewer than the 12 he finished\n");

    auto played = world->snapshot();
    // Copies an order 小雨 finished in 王者荣耀 to make a thirteenth, while her row goes on counting 12.
    auto order = *played.row("orders", "72064");
    // If the seed gave this order to another god, the copy would raise that god's total and not
    // hers, so the test stops here.
    ASSERT_EQ(textOf(order["detail"], "god_id"), "2017");
    // The id is kept in the detail as well as in the row's key, and both must name the new order.
    order["detail"]["id"] = "72999";
    played.put("orders", "72999") = order;
    EXPECT_EQ(test::faultReport(auditCategoryOrderCounts(played)), "小雨 (god 2017) counts 12 orders of 王者荣耀, fewer than the 13 he finished\n");

    // Moves one finished order to 英雄联盟, of which she has no row. That leaves 11 finished in 王者荣耀
    // against a count of 12, and the report names only the missing row: a count above the finished
    // orders is no fault.
    auto elsewhere = world->snapshot();
    (*elsewhere.edit("orders", "72064"))["detail"]["play_category"] = "102";
    EXPECT_EQ(test::faultReport(auditCategoryOrderCounts(elsewhere)), "小雨 (god 2017) has no category row of 英雄联盟, in which he finished 1\n");
}

// A category row showing another rating than its ratings give, one whose ratings changed under it,
// a god page's, and a god without ratings in a category showing one.
TEST_F(WorldRatingAuditTest, ACategoryShowingAnotherRatingThanItsRatingsGiveIsAFault)
{
    using Break = std::function<void(WorldState&)>;
    // Ratings are compared as text with one decimal, and a category without ratings has to read
    // "0.0", so "100%" is a fault there. The second case leaves the shown "4.6" alone and lowers
    // one score beneath it, which brings the result to "4.4". The god page keeps a rating of its
    // own in cat_model, apart from the person's cat_list, and is held to the same ratings.
    test::expectEachFaultFound(*world, {
        {"a shown rating of its own", Break([](WorldState& state) { (*state.edit("people", kXiaoYu))["cat_list"][0]["comment_rate"] = "4.9"; }),
         "小雨 (god 2017) shows the rating \"4.9\" in 王者荣耀, his ratings give \"4.6\""},
        {"a rating whose score changed", Break([](WorldState& state) { (*state.edit("ratings", kGodsRating))["score"] = "1"; }),
         "阿狸 (god 501) shows the rating \"4.6\" in 王者荣耀, his ratings give \"4.4\""},
        {"a god page's", Break([](WorldState& state) { (*state.edit("gods", "302"))["cat_model"]["comment_rate"] = "4.8"; }),
         "the god page of 阿泽 (god 302) shows the rating \"4.8\" in K歌, his ratings give \"5.0\""},
        {"a percent where he has no ratings", Break([](WorldState& state) { (*state.edit("people", kRatedXiaoKe))["cat_list"][1]["comment_rate"] = "100%"; }),
         "小柯 (god 2001) shows the rating \"100%\" in 陪唱, his ratings give \"0.0\""},
    }, auditCategoryRatings);
}

} // namespace
} // namespace devserver

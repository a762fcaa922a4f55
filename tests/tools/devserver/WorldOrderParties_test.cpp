// An order keeps who its sides are; its detail draws the god and the buyer from their rows at every
// reply, so a renamed person, a new rating or the god an order's side names shows at once.
#include "devserver/WorldGodCards.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

using test::code;

// 小柯 buys order 4800 here, yet he is also the god of order 6000, so one person's row has to serve
// on either side of an order.
constexpr const char* kPartiesBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, user 10086
constexpr const char* kPartiesGod = "3c59dc048e8850243be8079a5c74d079";   // 小鹿, god 301
constexpr std::time_t kPartiesNow = 1716170400;

class WorldOrderPartiesTest : public test::WorldCallTest {
protected:
    WorldOrderPartiesTest() : WorldCallTest(kPartiesNow) {}

    // Hands back only the reply's "result" and drops its code, so a refused call shows up as
    // absent fields in the checks that follow, not as a code.
    nlohmann::json detail(const std::string& token, const std::string& id)
    {
        return call("GetPlayOrderDetail", {{"token", token}, {"play_order_id", id}})["result"];
    }
};

TEST_F(WorldOrderPartiesTest, TheSeedKeepsOnlyWhoTheSidesOfAnOrderAre)
{
    const auto state = world->snapshot();
    for (const auto& [id, order] : state.rows("orders").items()) {
        const auto& kept = order["detail"];
        // These facts belong to the sides and can change after the order is made. They are banned
        // from each order's kept detail, because a copy there could go stale while the row moves
        // on.
        for (const char* copy : {"god_model", "buyer_model", "buyer_rate_count", "buyer_rate_score", "user_comment_rate"})
            EXPECT_FALSE(kept.contains(copy)) << id << " keeps " << copy;
        // The second ban holds only where god_token names a person the world has. An order without
        // a god, such as the event order 5048, needs its own name and picture, since it has no row
        // to draw them from.
        if (state.person(textOf(kept, "god_token")))
            for (const char* copy : {"nickname", "avatar", "gender", "birthday"})
                EXPECT_FALSE(kept.contains(copy)) << id << " keeps its god's " << copy;
    }
}

TEST_F(WorldOrderPartiesTest, ADetailDrawsBothSidesFromTheirRows)
{
    const auto state = world->snapshot();
    const auto shown = detail(kPartiesBuyer, "4800");
    const auto& god = shown["god_model"];
    const auto& buyer = shown["buyer_model"];
    // One loop checks both sides against their rows. The pairs hold pointers to the two models, so
    // the JSON itself isn't copied.
    for (const auto& [model, token] : {std::pair{&god, kPartiesGod}, std::pair{&buyer, kPartiesBuyer}}) {
        EXPECT_EQ(textOf(*model, "user_token"), token);
        for (const char* fact : {"nickname", "avatar", "gender", "birthday"})
            EXPECT_EQ(textOf(*model, fact), textOf(*state.person(token), fact)) << token << " " << fact;
    }
    // Works out the expected rating from the god's category cards instead of writing it down: the
    // card whose cat_id equals the order's play_category gives its comment_rate.
    const auto cards = godCategoryCards(state, *state.person(kPartiesGod));
    std::string inTheOrdersCategory;
    for (const auto& card : cards)
        if (textOf(card, "cat_id") == textOf(state.order("4800")->at("detail"), "play_category"))
            inTheOrdersCategory = textOf(card, "comment_rate");
    // Without this stop, a category that matched no card would leave the text empty, and an
    // equally empty rating in the reply would pass the next check.
    ASSERT_FALSE(inTheOrdersCategory.empty());
    EXPECT_EQ(textOf(god, "comment_rate"), inTheOrdersCategory) << "the rating his category of the order gives, as his responses show it";
    EXPECT_EQ(textOf(god, "playgames"), "K歌,王者荣耀");
    EXPECT_EQ(textOf(god, "god_id"), "301");
    EXPECT_EQ(textOf(buyer, "mobile"), textOf(*state.user(kPartiesBuyer), "mobile")) << "his account's phone";
    EXPECT_EQ(textOf(buyer, "customer_rate_count"), "1") << "小鹿 rated him for 5062";
    EXPECT_EQ(textOf(shown, "nickname"), "小鹿") << "flat, the god the buyer's row shows";

    // A new name and a rating of the buyer show in the next detail, on both sides.
    ASSERT_EQ(code(call("UpdateUserInfo", {{"token", kPartiesBuyer}, {"keyname", "nickname"}, {"keyvalue", "柯柯"}})), "8000");
    // The order's god adds a second rating. With the 5 the buyer already has, the count goes from
    // 1 to 2 and the score becomes (5 + 4) / 2 = 4.5.
    ASSERT_EQ(code(call("GodRateBuyer", {{"token", kPartiesGod}, {"play_order_id", "4800"}, {"rate_score", "4"}, {"context", "准时"}})), "8000");
    for (const char* side : {kPartiesBuyer, kPartiesGod}) {
        const auto again = detail(side, "4800");
        EXPECT_EQ(textOf(again["buyer_model"], "nickname"), "柯柯") << side;
        EXPECT_EQ(textOf(again["buyer_model"], "customer_rate_count"), "2") << side;
        EXPECT_EQ(textOf(again["buyer_model"], "rate_score"), "4.5") << side << ": her 5 and his 4";
        EXPECT_EQ(textOf(again, "user_comment_rate"), "4.5") << side;
    }
    const auto godsRows = call("GetSellerOrderList", {{"token", kPartiesGod}, {"order_status", ""}, {"pageno", "0"}, {"pagesize", "100"}});
    // The checks inside the loop run only for order 4800. The flag makes the test fail if the
    // god's list leaves that order out, where the loop alone would pass without checking anything.
    bool listed = false;
    for (const auto& row : godsRows["result"])
        if (textOf(row, "id") == "4800") {
            listed = true;
            EXPECT_EQ(textOf(row, "nickname"), "柯柯") << "the god's row shows the buyer as he is now";
            // A list row is flat: the buyer's name stands directly in it, and the nested model
            // belongs to the detail alone.
            EXPECT_FALSE(row.contains("buyer_model")) << row;
        }
    EXPECT_TRUE(listed) << godsRows;
}

// The model is of the god the order's side names, whichever god a copy once named; an order
// without a god has no god model.
TEST_F(WorldOrderPartiesTest, AModelIsOfThePersonTheOrdersSideNamesAndOfNoOneElse)
{
    // A null god means that the detail must hold no god_model at all, not an empty one.
    struct Case {
        const char* id;
        const char* god;
        const char* buyer;
    };
    const Case cases[] = {
        {"6000", "小柯", "阿俊"},
        {"5048", nullptr, "小柯"},
    };
    for (const auto& [id, god, buyer] : cases) {
        const auto shown = detail(kPartiesBuyer, id);
        // The helper drops the reply's code, so the id proves that the right order was answered
        // before its sides are looked at.
        ASSERT_EQ(textOf(shown, "id"), id) << shown;
        if (god)
            EXPECT_EQ(textOf(shown["god_model"], "nickname"), god) << id;
        else
            EXPECT_FALSE(shown.contains("god_model")) << "an event order has no god: " << shown;
        EXPECT_EQ(textOf(shown["buyer_model"], "nickname"), buyer) << id;
    }
    EXPECT_EQ(textOf(detail(kPartiesBuyer, "5048"), "birthday"), "") << "an event order shows no one's star sign, its buyer's least";
}

} // namespace
} // namespace devserver

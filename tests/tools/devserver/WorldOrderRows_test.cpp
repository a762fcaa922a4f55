// A buyer's order rows show the other side of each order: its god, by the god's row; an order that
// has no god (a request not yet answered, an event order) shows its own name and picture, never
// the buyer himself.
#include "devserver/World.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace devserver {
namespace {

constexpr const char* kRowsBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr std::time_t kRowsNow = 1716170400;

class WorldOrderRowsTest : public kvr::test::PlatformTest {};

TEST_F(WorldOrderRowsTest, ABuyersRowShowsItsGodOrItsOwnNameAndNeverTheBuyer)
{
    World world(defaultFixturesFolder(), std::nullopt, false, [] { return kRowsNow; });
    const auto state = world.snapshot();
    const auto buyer = textOf(*state.person(kRowsBuyer), "nickname");
    const auto reply = world.answer("GetBuyerOrderList", {{"token", kRowsBuyer}, {"order_status", ""}, {"pageno", "0"}});
    std::map<std::string, nlohmann::json> rows;
    for (const auto& row : reply["result"]["order_list"])
        rows[textOf(row, "id")] = row;
    ASSERT_FALSE(rows.empty()) << reply;
    for (const auto& [id, row] : rows) {
        const auto god = textOf(row, "god_token");
        const auto& detail = state.order(id)->at("detail");
        if (!god.empty())
            EXPECT_EQ(textOf(row, "nickname"), textOf(*state.person(god), "nickname")) << id;
        else
            EXPECT_EQ(textOf(row, "nickname"), textOf(detail, "nickname")) << id;
        EXPECT_NE(textOf(row, "nickname"), buyer) << id;
        EXPECT_FALSE(row.contains("user_token")) << "the row names the other side only: " << id;
    }
    struct Case {
        const char* id;
        const char* nickname;
    };
    for (const auto& [id, nickname] : {Case{"5040", ""}, Case{"5050", ""}, Case{"5048", "周末开黑节"}, Case{"5030", "小鹿"}}) {
        ASSERT_TRUE(rows.contains(id)) << id;
        EXPECT_EQ(textOf(rows[id], "nickname"), nickname) << id;
    }
    EXPECT_EQ(textOf(rows["5048"], "avatar"), textOf(state.order("5048")->at("detail"), "avatar")) << "the event's picture";
}

} // namespace
} // namespace devserver

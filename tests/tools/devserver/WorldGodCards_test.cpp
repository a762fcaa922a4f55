// A god's category cards on the profile and the god page come from that god's own rows.
#include "devserver/ServiceTime.h"
#include "devserver/World.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldPlaces.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace devserver {
namespace {

constexpr const char* kCardsCaller = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, who asks
constexpr const char* kCardsALi = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a61";   // 阿狸, god 501: 王者荣耀
constexpr const char* kCardsBeiChen = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a62"; // 北辰, god 502: 王者荣耀 and 英雄联盟, hidden
constexpr const char* kCardsPattern = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f"; // 小雨, whose profile the fixture draws
constexpr std::time_t kCardsNow = 1716170400;                        // 2024-05-20 10:00 in the service's zone

// Builds a new world over the fixtures for each test, with its clock held at kCardsNow, so hints
// such as "3分钟前" come out the same on every run. The tests ask the world as 小柯 and compare the
// reply with the rows of a snapshot, or alter a copy of a reply and check that auditGodCards
// reports the difference. The altered copies are plain JSON and leave the world as it was.
class WorldGodCardsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kCardsNow; });
    }

    nlohmann::json profile(const std::string& token)
    {
        return world->answer("GetUserProfile", {{"token", kCardsCaller}, {"user_token", token}})["result"];
    }

    // Returns the whole reply, not just its result as profile() does, because an unknown god is
    // recognised by the reply's code.
    nlohmann::json godPage(const std::string& godId)
    {
        return world->answer("GetSelectGodInfo", {{"token", kCardsCaller}, {"god_id", godId}, {"cat_id", ""}});
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldGodCardsTest, AGodsProfileShowsHisOwnCategoriesPlaceAndTime)
{
    // 小雨's profile is the one the fixture holds, so it serves as the counterexample: her school
    // and her card must not show through on the other gods' profiles.
    const auto pattern = profile(kCardsPattern);
    const struct {
        const char* token;
        std::vector<std::pair<std::string, std::string>> categories; // name, orders taken
        const char* timeHint;
        const char* hidden;
    } cases[] = {
        {kCardsALi, {{"王者荣耀", "126"}}, "3分钟前", "0"},
        {kCardsBeiChen, {{"王者荣耀", "58"}, {"英雄联盟", "0"}}, "", "1"},
    };
    for (const auto& [token, categories, timeHint, hidden] : cases) {
        const auto shown = profile(token);
        const auto state = world->snapshot();
        // Points into state, which therefore has to stay in scope for as long as row is read.
        const auto* row = state.person(token);
        ASSERT_TRUE(row) << token;
        // 北辰 hides where he is.
        EXPECT_EQ(textOf(shown, "lat"), std::string(hidden) == "1" ? "" : textOf(*row, "lat")) << token;
        EXPECT_EQ(textOf(shown, "time_hint"), timeHint) << token;
        EXPECT_EQ(textOf(shown, "is_hidden_distance"), hidden) << token;
        EXPECT_EQ(textOf(shown, "school"), "") << "小雨's school stays hers";
        EXPECT_EQ(textOf(shown["god_model"], "god_id"), textOf(*row, "god_id"));
        const auto& cards = shown["god_model"]["cat_list"];
        // Stops here on a wrong count, as the loop indexes cards and categories side by side.
        ASSERT_EQ(cards.size(), categories.size()) << cards;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            EXPECT_EQ(textOf(cards[i], "cat_name"), categories[i].first) << token;
            EXPECT_EQ(textOf(cards[i], "unit_count"), categories[i].second) << token << " " << cards[i];
            EXPECT_NE(cards[i], pattern["god_model"]["cat_list"][0]) << "no card of 小雨's";
            // One cover per category, a picture of it.
            const auto id = textOf(cards[i], "cat_id");
            const auto* category = state.row("categories", id);
            ASSERT_TRUE(category) << id;
            EXPECT_EQ(textOf(cards[i], "default_cover_img"), "http://127.0.0.1:8035/files/upload/cat-" + id + "-cover.jpg");
            // The picture's row is found under the path that ends the cover's address, and the row
            // itself is the name of what it shows: for category 102, upload/cat-102-cover.jpg
            // holds 英雄联盟.
            const auto* cover = state.row("pictures", "upload/cat-" + id + "-cover.jpg");
            ASSERT_TRUE(cover) << id;
            EXPECT_EQ(*cover, textOf(*category, "cat_name"));
        }
    }
    EXPECT_EQ(textOf(pattern, "school"), "同济大学");
}

TEST_F(WorldGodCardsTest, SomeoneWhoIsNoGodHasNoGodCardWhateverIdTheirRowCarries)
{
    constexpr const char* kCardsBuyer = "000000000000000000000000004a9ca5"; // 小葵, a buyer
    const auto shown = profile(kCardsBuyer);
    EXPECT_EQ(textOf(shown, "is_god"), "0");
    EXPECT_FALSE(shown.contains("god_model"));
    const auto state = world->snapshot();
    // The cards are asked for directly as well, so the empty list comes from the row not being a
    // god's and not merely from the profile leaving god_model out.
    EXPECT_TRUE(godCategoryCards(state, *state.person(kCardsBuyer)).empty());
}

TEST_F(WorldGodCardsTest, AGodPageWithoutAPageOfItsOwnIsDrawnFromTheGodsRows)
{
    const auto page = godPage("501");
    ASSERT_EQ(textOf(page, "code"), "8000") << page;
    const auto& info = page["result"]["god_info"];
    EXPECT_EQ(textOf(info, "nickname"), "阿狸");
    EXPECT_EQ(textOf(info["cat_model"], "cat_name"), "王者荣耀");
    EXPECT_EQ(textOf(info["cat_model"], "order_count"), "126");
    EXPECT_EQ(textOf(info, "time_hint"), "3分钟前");
    // The metres from the caller's place to the god's.
    const auto state = world->snapshot();
    // Both people need a position in their rows, since the results are dereferenced at once. The
    // page gives whole metres, rounded to the nearest: 1234.6 would read 1235.
    const auto metres = metresBetween(*positionOf(*state.person(kCardsCaller)), *positionOf(*state.person(kCardsALi)));
    EXPECT_EQ(textOf(info, "distance"), std::to_string(std::lround(metres)));
    EXPECT_EQ(textOf(godPage("502")["result"]["god_info"], "distance"), "") << "北辰 hides where he is";

    // 2001x begins with a real god's id, so the id has to match as a whole; reading only the
    // number at its front would open 小柯's page.
    for (const char* unknown : {"999999", "", "2001x"})
        EXPECT_EQ(textOf(godPage(unknown), "code"), "8020") << unknown;
}

TEST_F(WorldGodCardsTest, ACardShowsItsPriceInWholeYuanWhereItHasNoCents)
{
    const auto state = world->snapshot();
    // Only zeros at the end of the cents go, and the point with them when nothing is left: 30.00
    // becomes 30 and 25.50 becomes 25.5, while 12.05 keeps its inner zero. A price that is no
    // number, or is empty, passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {{"30.00", "30"}, {"25.50", "25.5"}, {"25.5", "25.5"}, {"0", "0"},
                                                         {"12.05", "12.05"}, {"面议", "面议"}, {"", ""}};
    for (const auto& [price, shown] : cases)
        EXPECT_EQ(textOf(godCategoryCard(state, {{"cat_id", "101"}, {"price", price}}), "price"), shown) << price;
    // The god page's card is that of the god's own row.
    const auto page = godPage("301")["result"]["god_info"]["cat_model"];
    EXPECT_EQ(textOf(page, "price"), "30");
    EXPECT_EQ(textOf(page, "cat_name"), "K歌");
}

TEST_F(WorldGodCardsTest, ARespondersRowHasTheFactsOfHisPage)
{
    const auto published = world->answer("CustomerRequestGod", {{"token", kCardsCaller}, {"play_category", "201"}, {"hours", "1"}});
    ASSERT_EQ(textOf(published, "code"), "8000") << published;
    // The request's id comes back as play_order_id and is handed on as request_id.
    const auto requestId = textOf(published["result"], "play_order_id");
    const auto responses =
        world->answer("CustomerGetResponseList", {{"token", kCardsCaller}, {"request_id", requestId}})["result"]["response_list"];
    // With no responses the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(responses.empty());
    for (const auto& response : responses) {
        const auto& row = response["god_info_in_response"];
        const auto page = godPage(textOf(response, "god_id"))["result"]["god_info"];
        const auto& card = page["cat_model"];
        EXPECT_EQ(textOf(row, "nickname"), textOf(page, "nickname"));
        EXPECT_EQ(textOf(row, "birthday"), textOf(page, "birthday")) << textOf(row, "nickname");
        EXPECT_EQ(textOf(row, "cat_order_count"), textOf(card, "order_count")) << textOf(row, "nickname");
        EXPECT_EQ(textOf(row, "cat_level"), textOf(card, "play_level")) << textOf(row, "nickname");
        EXPECT_EQ(textOf(row, "comment_rate"), textOf(card, "comment_rate")) << textOf(row, "nickname");
        // Compared in cents because the page drops empty cents: 30.00 in the row and 30 on the
        // card are the same price.
        EXPECT_EQ(centsFromText(textOf(row, "cat_price")), centsFromText(textOf(card, "price"))) << textOf(row, "nickname");
    }
}

TEST_F(WorldGodCardsTest, TheGodSearchListsEachGodWithHisOwnCategories)
{
    const auto found = world->answer("SearchGods", {{"token", kCardsCaller}, {"keyword", "北辰"}})["result"];
    ASSERT_EQ(found.size(), 1u) << found;
    const auto& categories = found[0]["cat_list"];
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(textOf(categories[1], "cat_name"), "英雄联盟");
    // 58 orders in 王者荣耀 and 0 in 英雄联盟 add up to 58.
    EXPECT_EQ(textOf(found[0], "order_count"), "58") << "the orders of every category he serves";
    EXPECT_EQ(textOf(found[0], "last_login_time"), "") << "北辰 hides when he was online";
    const auto ali = world->answer("SearchGods", {{"token", kCardsCaller}, {"keyword", "阿狸"}})["result"];
    ASSERT_FALSE(ali.empty());
    // 180 seconds before 10:00 is 09:57, the same three minutes that his profile words as a hint.
    EXPECT_EQ(textOf(ali[0], "last_login_time"), serviceTime(kCardsNow - 3 * 60)) << "阿狸 was online 3 minutes before";
}

TEST(WorldGodRatingTest, AGodsRatingIsThatOfHisCategoriesWeightedByTheOrdersTakenInEach)
{
    const auto card = [](const char* rating, const char* orders) { return nlohmann::json{{"comment_rate", rating}, {"order_count", orders}}; };
    struct Case {
        const char* what;
        nlohmann::json cards;
        const char* rating;
        const char* orders;
    };
    // The weighted case gives (5.0 * 30 + 4.0 * 10) / 40 = 4.75, shown with one decimal as 4.8.
    // With no orders anywhere the weights would add up to zero, so the ratings count alike: (4.0 +
    // 5.0) / 2 = 4.5, an empty order count being taken as 0. A card without a usable rating is
    // left out of the rating but not out of the orders: 3 + 2 + 1 = 6.
    const Case cases[] = {
        {"one category", nlohmann::json::array({card("4.9", "126")}), "4.9", "126"},
        {"weighted by the orders", nlohmann::json::array({card("5.0", "30"), card("4.0", "10")}), "4.8", "40"},
        {"a category without orders weighs nothing", nlohmann::json::array({card("5.0", "56"), card("4.7", "0")}), "5.0", "56"},
        {"no orders at all: all alike", nlohmann::json::array({card("4.0", "0"), card("5.0", "")}), "4.5", "0"},
        {"a rating that is no number counts for nothing", nlohmann::json::array({card("", "3"), card("好评", "2"), card("4.6", "1")}), "4.6", "6"},
        {"no rating", nlohmann::json::array({card("", "3")}), "", "3"},
        {"no category", nlohmann::json::array(), "", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(godRatingOf(c.cards), c.rating) << c.what;
        EXPECT_EQ(godOrderCountOf(c.cards), c.orders) << c.what;
    }
}

// A listed god's rating and order count are those his category rows give, not a copy of his own.
TEST_F(WorldGodCardsTest, AListedGodsRatingAndOrdersAreThoseOfHisCategories)
{
    const auto found = world->answer("SearchGods", {{"token", kCardsCaller}, {"keyword", "阿泽"}});
    const auto& gods = found["result"];
    ASSERT_EQ(gods.size(), 1u) << found;
    EXPECT_EQ(textOf(gods[0], "comment_rate"), "5.0") << "K歌 5.0 over 56 orders, 王者荣耀 none";
    EXPECT_EQ(textOf(gods[0], "order_count"), "56");
    const auto state = world->snapshot();
    EXPECT_TRUE(auditGodCards(state, found).empty()) << ::testing::PrintToString(auditGodCards(state, found));

    // Alters the top-level figures alone and leaves the category rows of the state as they are, so
    // the audit has 5.0 and 56 to hold against them.
    auto copied = found;
    copied["result"][0]["comment_rate"] = "4.7";
    copied["result"][0]["order_count"] = "342";
    const auto faults = auditGodCards(state, copied);
    for (const char* fault : {"shows 阿泽's comment_rate as \"4.7\", his categories \"5.0\"", "shows 阿泽's order_count as \"342\", his categories \"56\""})
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault << "\n" << ::testing::PrintToString(faults);
}

// The audit counts a god's ratings in a category from the rating rows itself: a card that counts one
// more than the rows hold is found.
TEST_F(WorldGodCardsTest, TheAuditCountsAGodsRatingsFromTheRatingRows)
{
    const auto state = world->snapshot();
    auto miscounted = profile(kCardsALi);
    // A reference into miscounted, so raising rate_count below changes the profile that is
    // audited.
    auto& card = miscounted["god_model"]["cat_list"][0];
    const auto counted = textOf(card, "rate_count");
    // An empty count would make std::stoul throw; the check ends the test with the profile printed
    // instead.
    ASSERT_FALSE(counted.empty()) << miscounted;
    card["rate_count"] = std::to_string(std::stoul(counted) + 1);
    // Built after the change, so the card supplies the raised number and counted the original one.
    // The comparison below takes the whole list, which means the audit may report nothing else.
    const auto fault = "shows 阿狸's " + textOf(card, "cat_name") + " rate_count as \"" + textOf(card, "rate_count") + "\", the rows \"" + counted + "\"";
    EXPECT_EQ(auditGodCards(state, miscounted), std::vector<std::string>{fault});
}

TEST_F(WorldGodCardsTest, TheAuditFindsACardCopiedFromAnotherGodAndACategoryUnderAnotherName)
{
    const auto state = world->snapshot();
    // A renderer that drew 阿狸's profile on 小雨's, her card and all, and called 英雄联盟 王者荣耀.
    auto copied = profile(kCardsALi);
    copied["god_model"]["cat_list"] = profile(kCardsPattern)["god_model"]["cat_list"];
    const nlohmann::json renamed{{"cat_id", "102"}, {"cat_name", "王者荣耀"}};
    // The profile and the category list go in as one document, and the audit finds the faults of
    // both. The figures 25 and 12 come from 小雨's card, 30 and 126 from 阿狸's rows.
    const auto faults = auditGodCards(state, {{"result", copied}, {"categories", {renamed}}});
    ASSERT_FALSE(faults.empty());
    for (const char* found : {"names the category 102 \"王者荣耀\", its row \"英雄联盟\"", "shows 阿狸's 王者荣耀 price as \"25\", the rows \"30\"", "shows 阿狸's 王者荣耀 unit_count as \"12\", the rows \"126\""})
        EXPECT_NE(std::find(faults.begin(), faults.end(), found), faults.end()) << found << "\n" << ::testing::PrintToString(faults);
    EXPECT_TRUE(auditGodCards(state, profile(kCardsALi)).empty()) << "the world draws his own";

    // A buyer shown as a god.
    auto buyer = profile("000000000000000000000000004a9ca5");
    buyer["is_god"] = "1";
    buyer["god_model"] = copied["god_model"];
    // The audit goes by the person's row, not by the is_god the profile claims. It reports the god
    // card once and adds no fault for the figures on the copied cards.
    EXPECT_EQ(auditGodCards(state, buyer), std::vector<std::string>{"shows a god card of 小葵, whose row is no god's"});
}

} // namespace
} // namespace devserver

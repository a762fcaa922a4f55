/*
 * Checks how a CompeteOrder is completed from the user's own categories, after a look at its
 * declared keys. Both rules find the category whose cat_id equals the order's play_category and
 * set the fee to price times hours, or to an empty text when the order is free. The list rule also
 * takes over the category's is_online, while the live rule leaves that alone and works out a
 * distance instead.
 */
#include "Models/CompeteOrder.h"

#include "Models/KvrModelMapper.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace kvr {
namespace {

std::shared_ptr<GodCategory> category(const char* id, const char* price, const char* free = "0", const char* online = "0")
{
    auto made = std::make_shared<GodCategory>();
    made->cat_id = id;
    made->price = price;
    made->is_free = free;
    made->is_online = online;
    return made;
}

// The fee of "99" matches no product computed in these tests, so finding it afterwards means the
// rule left the fee untouched. Likewise is_online starts at "0" so that a category's "1" shows
// when it is copied.
CompeteOrder order(const char* isFree, const char* hours = "2")
{
    CompeteOrder made;
    made.play_category = "3";
    made.hours = hours;
    made.is_free = isFree;
    made.total_fee = "99";
    made.is_online = "0";
    return made;
}

TEST(CompeteOrderTest, DeclaresItsThirtyTwoServerKeysInOrder)
{
    // The names come from the Boost.Describe declaration in declaration order, so moving, adding
    // or removing a member breaks the checks below.
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_members<CompeteOrder, boost::describe::mod_public>>(
        [&](auto member) { names.emplace_back(member.name); });
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names.front(), "begin_time");
    EXPECT_EQ(names[25], "user_id");
    EXPECT_EQ(names.back(), "unit");
    const auto made = KvrModelMapper::modelFromJson<CompeteOrder>({{"hours", 1.5}, {"status", 0}, {"other", "x"}});
    EXPECT_EQ(made->hours, "1.5");
    EXPECT_EQ(made->status, "0");
    EXPECT_FALSE(made->play_order_id);
}

TEST(CompeteOrderTest, TheListRuleReadsTheOrdersOwnFreeFlagAsATruthValue)
{
    const GodCategories none;
    const GodCategories one{category("3", "30", "0", "1")};
    // Two entries share id 3. With three hours the first would give 90 and the last gives 37.5, so
    // the result tells which of them was used; id 7 would give 24.
    const GodCategories two{category("3", "30"), category("7", "8"), category("3", "12.5", "0", "1")};
    // A flag counts as true by its leading characters: " +01" passes after the space, the sign and
    // the zero, and "Y" passes as a letter. The empty text and "no" count as false.
    const struct {
        const char* isFree;
        bool free;
    } flags[] = {{"1", true}, {" +01", true}, {"Y", true}, {"0", false}, {"", false}, {"no", false}};
    for (const auto& flag : flags) {
        auto alone = order(flag.isFree);
        completeListedCompeteOrder(alone, none);
        EXPECT_EQ(alone.total_fee, flag.free ? "" : "99") << flag.isFree << ": no category keeps the server's fee";
        EXPECT_EQ(alone.is_online, "0");

        auto matched = order(flag.isFree);
        completeListedCompeteOrder(matched, one);
        EXPECT_EQ(matched.total_fee, flag.free ? "" : "60") << flag.isFree;
        EXPECT_EQ(matched.is_online, flag.free ? "0" : "1") << flag.isFree << ": a free order keeps the server's place";

        auto lastWins = order(flag.isFree, "3");
        completeListedCompeteOrder(lastWins, two);
        EXPECT_EQ(lastWins.total_fee, flag.free ? "" : "37.5") << flag.isFree;
        EXPECT_EQ(lastWins.is_online, flag.free ? "0" : "1") << flag.isFree;
    }
}

TEST(CompeteOrderTest, FeesAreExactDecimalProducts)
{
    // In binary floating point 0.1 times 3 prints as 0.30000000000000004, so "0.3" needs decimal
    // arithmetic. An empty or non-numeric price counts as zero and gives "0", which differs from
    // the empty fee of a free category.
    const struct {
        const char* price;
        const char* hours;
        const char* free;
        const char* total;
    } cases[] = {{"25", "1.5", "0", "37.5"}, {"30", "2", "0", "60"}, {"", "2", "0", "0"},
                 {"abc", "2", "0", "0"},     {"0.1", "3", "0", "0.3"}, {"60", "2", "1", "" /* a free category */}};
    for (const auto& c : cases) {
        auto made = order("0", c.hours);
        completeListedCompeteOrder(made, {category("3", c.price, c.free)});
        EXPECT_EQ(made.total_fee, c.total) << c.price << " x " << c.hours;
    }
}

TEST(CompeteOrderTest, TheLiveRuleMeasuresTheDistanceAndHonoursAFreeOrder)
{
    const GodCategories mine{category("3", "25", "0", "1")};
    const svc::map::Coordinate here{31.2304, 121.4737};

    auto paid = order("0");
    paid.play_poi_lat = "31.2281";
    paid.play_poi_lng = "121.4550";
    completeLiveCompeteOrder(paid, mine, here);
    EXPECT_EQ(paid.total_fee, "50");
    EXPECT_EQ(paid.is_online, "0") << "the notice's own value stays";
    // The points lie roughly 260 metres apart north to south and 1780 east to west, close to 1800
    // in all. An absent distance is read as 0 and falls outside the tolerance.
    const double metres = std::stod(paid.distance.value_or("0"));
    EXPECT_NEAR(metres, 1790, 120);

    auto free = order("1");
    free.play_poi_lat = "31.2281";
    free.play_poi_lng = "121.4550";
    completeLiveCompeteOrder(free, mine, here);
    EXPECT_EQ(free.total_fee, "");

    auto unplaced = order("0");
    unplaced.play_poi_lat = "31.2281";
    completeLiveCompeteOrder(unplaced, mine, here);
    EXPECT_EQ(unplaced.distance, "") << "no longitude, no distance";

    // The copy already carries a measured distance, so an empty text here shows that the rule
    // clears the old value when the coordinate is a default one.
    auto beforeFix = paid;
    completeLiveCompeteOrder(beforeFix, mine, {});
    EXPECT_EQ(beforeFix.distance, "") << "no fix yet";
}

} // namespace
} // namespace kvr

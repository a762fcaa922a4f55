// A member's subscribed sub categories: kept with their account in the order chosen, shown in
// their record, refused whole when the list is of another shape or names no sub category.
#include "devserver/World.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

using test::code;

constexpr const char* kSubscriber = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kOtherSubscriber = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
constexpr std::time_t kSubscriptionsNow = 1716170400;

class WorldSubscriptionsTest : public test::WorldCallTest {
protected:
    WorldSubscriptionsTest() : WorldCallTest(kSubscriptionsNow) {}

    // Reads the list back through the member's record, so the tests see what a client is shown and
    // not the stored row.
    nlohmann::json subscribed(const char* token) { return call("GetMemberInfo", {{"token", token}})["result"]["subscribeArray"]; }
};

TEST_F(WorldSubscriptionsTest, TheChosenSubCategoriesAreKeptInOrderAndShownInTheRecord)
{
    // A member who never chose has an empty array, not null.
    EXPECT_EQ(subscribed(kSubscriber), nlohmann::json::array());
    ASSERT_EQ(code(call("SetSubscribe", {{"token", kSubscriber}, {"subscribe", {"201", "101"}}})), "8000");
    // "201" before "101" is neither ascending nor the usual order, so a list that got sorted on
    // the way would fail here.
    EXPECT_EQ(subscribed(kSubscriber), nlohmann::json({"201", "101"}));
    EXPECT_EQ(subscribed(kOtherSubscriber), nlohmann::json::array()) << "another member's stay theirs";

    // In turn: a valid id beside one that is no sub category, an unknown id, a number where text
    // is due, a bare text instead of a list, and no list.
    const nlohmann::json refused[] = {nlohmann::json({"101", "10"}), nlohmann::json({"999"}), nlohmann::json({101}), "101", nullptr};
    for (const auto& list : refused) {
        nlohmann::json body{{"token", kSubscriber}};
        // Null stands for a body without the key; it is not sent as a null value.
        if (!list.is_null())
            body["subscribe"] = list;
        EXPECT_EQ(code(call("SetSubscribe", body)), "8020") << list;
    }
    EXPECT_EQ(subscribed(kSubscriber), nlohmann::json({"201", "101"})) << "a refused list changes nothing";
    EXPECT_EQ(code(call("SetSubscribe", {{"token", "unknown"}, {"subscribe", {"101"}}})), "10001");

    // An empty list is accepted, unlike the missing one refused above, and it replaces the two
    // kept ids.
    ASSERT_EQ(code(call("SetSubscribe", {{"token", kSubscriber}, {"subscribe", nlohmann::json::array()}})), "8000");
    EXPECT_EQ(subscribed(kSubscriber), nlohmann::json::array()) << "no subscription at all is a choice too";
}

} // namespace
} // namespace devserver

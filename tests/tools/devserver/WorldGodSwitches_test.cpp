// A god's own switches: kept on his rows by him alone, shown in his own data, and honoured where
// requests reach him and where others write to him.
#include "devserver/World.h"
#include "devserver/WorldGods.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace devserver {
namespace {

using test::code;

constexpr const char* kSwitchingGod = "9f86d081884c7d659a2feaa0c55ad015"; // a god (2001) of 王者荣耀, unverified, with finished orders
constexpr const char* kVerifiedGod = "3c59dc048e8850243be8079a5c74d079"; // a verified god (301)
constexpr const char* kNoGod = "c4ca4238a0b923820dcc509a6f75849b";  // no god, unverified, no finished order
constexpr const char* kGuardedGod = "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9"; // a god of the world who takes messages from the trusted only
// This is 10:00 on 2024-05-20 at UTC+8. The 21:00 begin time that publish() asks for is on the
// same day, so the requests start eleven hours after the moment the tests run at.
constexpr std::time_t kSwitchesNow = 1716170400;

class WorldGodSwitchesTest : public test::WorldCallTest {
protected:
    WorldGodSwitchesTest() : WorldCallTest(kSwitchesNow) {}

    // Reads the switches through the god's own GetMemberInfo and asks afresh on each call, so a
    // value compared after a switch is what the service now answers and not a remembered one.
    nlohmann::json godModelOf(const char* token) { return call("GetMemberInfo", {{"token", token}})["result"]["god_model"]; }

    // Publishes a one-hour request in category 101, which the switching god holds, and returns its
    // id. A refused call leaves no id to return, so tests that keep the id check that it isn't
    // empty.
    std::string publish(const char* buyer)
    {
        const auto published = call("CustomerRequestGod", {{"token", buyer}, {"play_category", "101"}, {"hours", "1"},
                                                           {"begin_time", "2024-05-20 21:00:00"}, {"play_poi_name", ""}});
        return textOf(published["result"], "play_order_id");
    }

    /// Whether the request `id` is in 小柯's grab list and among those whose notice reaches him.
    std::pair<bool, bool> reachesSwitchingGod(const std::string& id)
    {
        // The body names no page size, so this looks at the first page alone. That is enough here
        // because the requests asked about were published moments before and the list runs newest
        // first.
        const auto list = call("GodGetRequestList", {{"token", kSwitchingGod}, {"god_id", "2001"}, {"pageno", "0"}})["result"];
        const bool listed = std::any_of(list.begin(), list.end(), [&id](const nlohmann::json& row) { return textOf(row, "play_order_id") == id; });
        const auto state = world->snapshot();
        // The row is dereferenced unchecked, so `id` has to name a request that is in the world.
        // The snapshot is held in a variable because the row pointer points into it.
        const auto notices = grabRowsFor(state, *state.row("requests", id));
        const bool noticed =
            std::any_of(notices.begin(), notices.end(), [](const auto& notice) { return notice.first == kSwitchingGod; });
        return {listed, noticed};
    }

    // The direction matters: the answer depends on the partner's switch and on what the writer is
    // to that partner, so swapping the two arguments can change the result.
    std::string canChat(const char* writer, const char* partner)
    {
        return textOf(call("GetChatUserIdentity", {{"token", writer}, {"user_token", partner}})["result"], "is_can_chat");
    }
};

TEST_F(WorldGodSwitchesTest, OnlyTheGodHimselfSetsHisSwitchesAndHisDataShowsThem)
{
    // `namesGod` marks the method whose body carries a god_id. Just that one lets a caller point
    // at another god, so the 8021 refusal is expected for it alone.
    struct Case {
        const char* method;
        const char* key;
        bool namesGod;
    };
    const Case switches[] = {{"SetGodSilence", "is_silence", true}, {"SetGodChatInfo", "is_chat", false}, {"SetShieldUser", "is_sheild", false}};
    // Taken once, before the loop. It stays a valid baseline because each switch is flipped in its
    // own round and no round touches another's key.
    const auto before = godModelOf(kSwitchingGod);
    EXPECT_EQ(textOf(before, "is_silence"), "0");
    EXPECT_EQ(textOf(before, "is_chat"), "1");
    EXPECT_EQ(textOf(before, "is_sheild"), "0");
    for (const auto& each : switches) {
        // Builds the body for whichever method is under test. `godId` is dropped for methods that
        // take none, so for them the token alone decides whose switch is meant.
        const auto set = [&](const char* token, const char* godId, const char* value) {
            nlohmann::json body{{"token", token}, {each.key, value}};
            if (each.namesGod)
                body["god_id"] = godId;
            return code(call(each.method, body));
        };
        // Takes the opposite of the seeded value, so an accepted call is sure to change something:
        // is_chat goes from 1 to 0, the other two from 0 to 1.
        const auto flipped = textOf(before, each.key) == "1" ? "0" : "1";
        EXPECT_EQ(set("unknown", "2001", flipped), "10001") << each.method;
        EXPECT_EQ(set(kNoGod, "2001", flipped), "8020") << each.method << ": someone who is no god";
        EXPECT_EQ(set(kSwitchingGod, "2001", "2"), "8020") << each.method << ": neither on nor off";
        if (each.namesGod)
            EXPECT_EQ(set(kVerifiedGod, "2001", flipped), "8021") << each.method << ": another god's";
        // One read covers the refusals above it: had one of them been stored, the value would now
        // be the flipped one or 2.
        EXPECT_EQ(textOf(godModelOf(kSwitchingGod), each.key), textOf(before, each.key)) << each.method << ": refusals change nothing";

        ASSERT_EQ(set(kSwitchingGod, "2001", flipped), "8000") << each.method;
        EXPECT_EQ(textOf(godModelOf(kSwitchingGod), each.key), flipped) << each.method;
        // The other god is compared with the switching god's baseline, which works because both
        // start with the same three values. If the seed gives them different ones, this line has
        // to change.
        EXPECT_EQ(textOf(godModelOf(kVerifiedGod), each.key), textOf(before, each.key)) << each.method << ": another god keeps his";
    }
    // The loop has left is_chat at 0. Here it is read from the record itself, beside god_model, so
    // the two places must agree.
    EXPECT_EQ(textOf(call("GetMemberInfo", {{"token", kSwitchingGod}})["result"], "is_chat"), "0") << "his record says so too";
    EXPECT_EQ(textOf(call("GetUserProfile", {{"token", kNoGod}, {"user_token", kSwitchingGod}})["result"]["god_model"], "is_silence"), "1")
        << "his profile shows him silent";
}

TEST_F(WorldGodSwitchesTest, ACategorysGrabSwitchDecidesWhetherItsRequestsReachTheGod)
{
    // Reads the first category row, which is the one for 101. With no categories it gives an empty
    // string, so the comparison fails cleanly instead of indexing an empty array.
    const auto grabbing = [&] {
        const auto categories = call("GetMemberInfo", {{"token", kSwitchingGod}})["result"]["cat_list"];
        return categories.empty() ? std::string() : textOf(categories[0], "open_qiangdan");
    };
    const auto set = [&](const char* token, const char* godId, const char* category, const char* status) {
        return code(call("SetGodCatQiangDanStatus", {{"token", token}, {"god_id", godId}, {"cat_id", category}, {"status", status}}));
    };
    EXPECT_EQ(set(kNoGod, "2001", "101", "0"), "8020") << "someone who is no god";
    EXPECT_EQ(set(kVerifiedGod, "2001", "101", "0"), "8021") << "another god's";
    EXPECT_EQ(set(kSwitchingGod, "2001", "201", "0"), "8020") << "a category he does not hold";
    EXPECT_EQ(set(kSwitchingGod, "2001", "101", "off"), "8020");
    EXPECT_EQ(grabbing(), "1");

    // Published while the switch is on and kept for the whole test, to show that the switch also
    // acts on requests that were there before it was turned.
    const auto before = publish(kVerifiedGod);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(reachesSwitchingGod(before), std::pair(true, true));
    ASSERT_EQ(set(kSwitchingGod, "2001", "101", "0"), "8000");
    EXPECT_EQ(grabbing(), "0");
    EXPECT_EQ(reachesSwitchingGod(publish(kNoGod)), std::pair(false, false)) << "no longer grabbing 王者荣耀";
    EXPECT_EQ(reachesSwitchingGod(before), std::pair(false, false));
    ASSERT_EQ(set(kSwitchingGod, "2001", "101", "1"), "8000");
    // Turning the switch back on brings the old request back, so switching off hides requests from
    // the god without removing them or marking them refused.
    EXPECT_EQ(reachesSwitchingGod(before), std::pair(true, true));
}

TEST_F(WorldGodSwitchesTest, AShieldingGodIsOfferedOnlyTheRequestsOfTrustedBuyers)
{
    // Both requests are published before the shield goes up and differ in their buyer, so what
    // separates them afterwards is the buyer's standing and not the time of publishing.
    const auto untrusted = publish(kNoGod);
    const auto verified = publish(kVerifiedGod);
    ASSERT_FALSE(untrusted.empty());
    EXPECT_EQ(reachesSwitchingGod(untrusted), std::pair(true, true));
    ASSERT_EQ(code(call("SetShieldUser", {{"token", kSwitchingGod}, {"is_sheild", "1"}})), "8000");
    EXPECT_EQ(reachesSwitchingGod(untrusted), std::pair(false, false)) << "unverified and never completed an order";
    EXPECT_EQ(reachesSwitchingGod(verified), std::pair(true, true));
    ASSERT_EQ(code(call("SetShieldUser", {{"token", kSwitchingGod}, {"is_sheild", "0"}})), "8000");
    EXPECT_EQ(reachesSwitchingGod(untrusted), std::pair(true, true));
}

TEST_F(WorldGodSwitchesTest, AGodWhoRefusesUntrustedWritersClosesTheirChatsOnly)
{
    EXPECT_EQ(canChat(kSwitchingGod, kGuardedGod), "0") << "unverified, no order with her";
    EXPECT_EQ(canChat(kVerifiedGod, kGuardedGod), "1") << "verified";
    EXPECT_EQ(canChat(kNoGod, kVerifiedGod), "1") << "she takes messages from everyone";
    // The line above showed this same writer being let in, so the 0 that follows comes from this
    // switch.
    ASSERT_EQ(code(call("SetGodChatInfo", {{"token", kVerifiedGod}, {"is_chat", "0"}})), "8000");
    EXPECT_EQ(canChat(kNoGod, kVerifiedGod), "0");
    EXPECT_EQ(canChat(kSwitchingGod, kVerifiedGod), "1") << "he completed orders with her";
    // Her own switch is still off here, yet she may write: a god's switch closes the way in to
    // that god, not the way out.
    EXPECT_EQ(canChat(kVerifiedGod, kNoGod), "1") << "someone who is no god takes every message";
}

TEST_F(WorldGodSwitchesTest, AGodMovesToACityTheServiceOffers)
{
    const auto cityOf = [&] { return textOf(godModelOf(kSwitchingGod), "city_name"); };
    const auto move = [&](const char* token, const char* city) { return code(call("UpdateGodCity", {{"token", token}, {"city_name", city}})); };
    EXPECT_EQ(move(kNoGod, "北京"), "8020") << "someone who is no god";
    // An empty name, the whole country and Mars: none is a city a god can live in, and the next
    // check shows that his city stayed as it was.
    for (const char* city : {"", "全国", "火星"})
        EXPECT_EQ(move(kSwitchingGod, city), "8020") << city;
    EXPECT_EQ(cityOf(), "上海");
    const auto counted = [&](const char* city) {
        const auto cities = call("GetCityListFor306", {{"token", kSwitchingGod}})["result"];
        for (const auto& each : cities)
            if (textOf(each, "name") == city)
                return countFromText(textOf(each, "god_count"));
        // The explicit type is needed because both returns of the lambda must deduce to the same
        // one. A city missing from the list gives -1, which can't be mistaken for a listed city
        // with no gods.
        return std::int64_t{-1};
    };
    // Counted before the move, so the last check compares a difference of one and doesn't depend
    // on how many gods the seed puts in 北京.
    const auto inBeijing = counted("北京");
    ASSERT_EQ(move(kSwitchingGod, "北京"), "8000");
    EXPECT_EQ(cityOf(), "北京");
    EXPECT_EQ(textOf(call("GetGodPlayCatStatus", {{"token", kSwitchingGod}})["result"], "city_name"), "北京");
    EXPECT_EQ(counted("北京"), inBeijing + 1) << "the city list counts him there";
}

} // namespace
} // namespace devserver

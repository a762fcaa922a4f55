/*
 * Exercises the store side of a World through its named calls: store lists and recommendations,
 * the lists only a store's managers may read, and a seat from being taken to being cancelled or
 * completed. Each test gets its own World at a fixed time, so a seat taken in one is unknown to
 * the next, and after each test the balances are checked against the journal. Lists are reduced to
 * their ids in reply order, so one comparison covers both which stores come and in what order. The
 * seat tests give the taker a member account, take the seat, then follow the id from that reply
 * through the other calls.
 */
#include "devserver/World.h"
#include "devserver/WorldReservations.h"

#include "support/PlatformTest.h"
#include "tools/devserver/BalancedLedger.h"
#include "tools/devserver/MemberAccount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kManager = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, who manages the stores 88 and 89
constexpr const char* kStaff = "c4ca4238a0b923820dcc509a6f75849b";   // 阿晴, who manages 88 only
constexpr std::time_t kStoresNow = 1716170400;                       // a Monday, 10:00 on the service's clock

class WorldStoresTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The clock returns the same second on every call, so nothing ages during a test; a later
        // moment has to be worked out from the time the World hands over, as the completed seat's
        // is.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kStoresNow; });
    }

    void TearDown() override
    {
        // When SetUp fails before assigning the world, gtest still runs TearDown with a null
        // pointer here. The check comes before the base class tears down, while the world is still
        // whole.
        if (world)
            test::expectBalancesInTheJournal(*world);
        PlatformTest::TearDown();
    }

    nlohmann::json call(const std::string& method, const nlohmann::json& body) { return world->answer(method, body); }

    /// The ids of the stores a store list of `type` shows 小柯 standing at the centre of the city.
    std::vector<std::string> storeIds(const std::string& type, nlohmann::json asked = nlohmann::json::object())
    {
        nlohmann::json body{{"token", kManager}, {"type", type}, {"pageno", "0"}, {"pagesize", "20"}, {"keyword", ""},
                            {"cityid", ""},      {"areaid", ""}, {"circleid", ""}, {"lat", "31.2304"}, {"lng", "121.4737"},
                            {"can_reserve", "1"}};
        // Keys in `asked` replace the defaults, so a case names only what differs: {"can_reserve",
        // ""} lifts the default "1" and lets 71 and 75 into the list.
        body.update(asked);
        return idsOf(call("GetShopList", body)["result"]);
    }

    static std::vector<std::string> idsOf(const nlohmann::json& rows)
    {
        std::vector<std::string> ids;
        // A result that is no array, such as the null that operator[] makes of a missing "result",
        // gives no ids instead of an exception.
        for (const auto& row : rows.is_array() ? rows : nlohmann::json::array())
            ids.push_back(textOf(row, "id"));
        return ids;
    }

    std::unique_ptr<World> world;
};

using Ids = std::vector<std::string>;

TEST_F(WorldStoresTest, EachStoreListShowsTheStoresItAsksForNearestFirstAPageAtATime)
{
    struct Case {
        const char* what;
        const char* type;
        nlohmann::json asked;
        Ids ids;
    };
    // Pages count from 0. With two to a page, page 1 skips 88 and 9 and shows 5 and 8; with the
    // default twenty, page 1 begins beyond the city's seven stores and is empty.
    const Case cases[] = {
        {"the city's stores that take reservations, nearest first", "city", {{"cityid", "2"}}, {"88", "9", "5", "8", "89", "6", "7"}},
        {"another city's", "city", {{"cityid", "3"}}, {}},
        {"a district's", "area", {{"areaid", "21"}}, {"6"}},
        {"a business circle's", "bizcircle", {{"circleid", "4"}}, {"8"}},
        {"a keyword in the name", "search", {{"keyword", "电竞"}}, {"7"}},
        {"a keyword in the address", "search", {{"keyword", "漕溪北路"}}, {"6"}},
        {"no keyword finds nothing", "search", {{"keyword", ""}}, {}},
        {"the stores the caller held a seat at, the most often first", "often", nlohmann::json::object(), {"5", "6", "7", "8"}},
        {"stores that take no reservations too", "near", {{"can_reserve", ""}}, {"88", "9", "5", "8", "89", "6", "71", "75", "7"}},
        {"a page of two", "city", {{"cityid", "2"}, {"pagesize", "2"}, {"pageno", "1"}}, {"5", "8"}},
        {"past the end", "city", {{"cityid", "2"}, {"pageno", "1"}}, {}},
    };
    for (const auto& [what, type, asked, ids] : cases)
        EXPECT_EQ(storeIds(type, asked), ids) << what;

    // `auto` copies the row out of the reply, which is a temporary gone at the end of this
    // statement; a reference to it would dangle.
    const auto nearest = call("GetShopList", {{"type", "city"}, {"cityid", "2"}, {"lat", "31.2304"}, {"lng", "121.4737"}})["result"][0];
    EXPECT_EQ(textOf(nearest, "distance"), "2") << "metres from where the caller stands";
    EXPECT_EQ(textOf(call("GetShopList", {{"type", "often"}, {"token", kManager}})["result"][0], "count"), "23")
        << "how often 小柯 held a seat at 万达网咖";
    // A list type the service does not know and a page size of zero are both refused with a code,
    // not answered with an empty list.
    for (const auto& refused : {call("GetShopList", {{"type", "elsewhere"}}), call("GetShopList", {{"type", "city"}, {"pagesize", "0"}})})
        EXPECT_EQ(textOf(refused, "code"), "8020") << refused;
}

TEST_F(WorldStoresTest, TheRecommendedStoresAreTheCitysForTheOrdersCategoryAndSearchWord)
{
    // The position sent here is not the city centre of storeIds(). From here 75 comes before 71,
    // the reverse of their order in the "near" list above, so the order follows the lat and lng of
    // the call.
    const auto recommended = [this](const char* city, const char* category, const char* word) {
        return idsOf(call("GetCityCatStoreList", {{"token", kManager}, {"city_id", city}, {"cat_id", category}, {"search_word", word},
                                                  {"lat", "31.2194"}, {"lng", "121.4138"}})["result"]["recommand_store_list"]);
    };
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(recommended("2", "9", ""), (Ids{"75", "71"})) << "绝地求生 is an online game: the cafés, nearest the map's centre first";
    EXPECT_EQ(recommended("2", "10", ""), (Ids{"75", "71"})) << "the online games themselves";
    EXPECT_EQ(recommended("2", "201", ""), Ids{}) << "K歌 is no café's";
    EXPECT_EQ(recommended("3", "9", ""), Ids{}) << "another city";
    EXPECT_EQ(recommended("2", "9", "星海"), Ids{"71"});
}

TEST_F(WorldStoresTest, AStoresOwnListsAnswerItsManagersOnly)
{
    struct Asked {
        const char* what;
        const char* token;
        const char* store;
        const char* code;
    };
    // The unknown store is asked for by a manager of other stores and still gives 8020, not 8021:
    // whether the store exists is told apart from whether the caller manages it.
    const Asked cases[] = {
        {"a manager of the store", kStaff, "88", "8000"},
        {"a manager of another store", kStaff, "89", "8021"},
        {"someone who manages none", "3b5d7f9a1c2e4b6d8f0a2c4e6b8d0f13", "88", "8021"},
        {"an unknown store", kManager, "404", "8020"},
        {"no session", "no-such-token", "88", "10001"},
    };
    for (const char* method : {"GetStoreReserveOrderList", "GetStorePlayOrderList"})
        for (const auto& [what, token, store, code] : cases) {
            const auto reply = call(method, {{"token", token}, {"store_id", store}, {"pageno", "0"}, {"pagesize", "20"}});
            EXPECT_EQ(textOf(reply, "code"), code) << method << ": " << what << "\n" << reply;
            // Fails only when a refusal comes without a message; a success may leave "msg" empty.
            EXPECT_FALSE(textOf(reply, "msg").empty() && std::string(code) != "8000") << method << ": " << what;
        }

    // The store's seat reservations: its own, the latest first, each with its taker from their row.
    const auto reservations = call("GetStoreReserveOrderList", {{"token", kManager}, {"store_id", "89"}, {"pageno", "0"}})["result"];
    // Stops here on an empty list: all_of and is_sorted would hold for no rows at all, and
    // reservations[0] below needs one.
    ASSERT_FALSE(reservations.empty());
    EXPECT_TRUE(std::ranges::all_of(reservations, [](const nlohmann::json& row) { return textOf(row, "store_id") == "89"; }));
    // Times are compared as text, and two reservations with the same begin time still count as
    // sorted.
    EXPECT_TRUE(std::ranges::is_sorted(reservations, std::ranges::greater(), [](const nlohmann::json& row) { return textOf(row, "begin_time"); }));
    EXPECT_EQ(textOf(reservations[0], "storename"), "徐汇店");

    // A seat taken there shows on its list, with its taker's member card; once its taker cancels it, no longer.
    test::holdsMemberAccount(*world, kStaff, "62001111", 3000);
    // 阿晴 does not manage 89, which is no bar to taking a seat there; its list is therefore read
    // with 小柯's token.
    const auto taken = call("ReserveSeat", {{"token", kStaff}, {"store_id", "89"}, {"region_id", "8901"}});
    ASSERT_EQ(textOf(taken, "code"), "8000") << taken;
    const auto id = textOf(taken["result"], "id");
    // Asks anew at each use, so the same helper shows the list before and after the cancellation.
    // The page of 100 leaves room for the seeded rows beside the new one.
    const auto listed = [&] {
        return idsOf(call("GetStoreReserveOrderList", {{"token", kManager}, {"store_id", "89"}, {"pagesize", "100"}})["result"]);
    };
    EXPECT_EQ(listed().front(), id);
    const auto first = call("GetStoreReserveOrderList", {{"token", kManager}, {"store_id", "89"}})["result"][0];
    EXPECT_EQ(textOf(first, "nickname"), "阿晴");
    EXPECT_EQ(textOf(first, "cardno"), "62001111");
    EXPECT_EQ(textOf(first, "region_name"), "休闲区");
    ASSERT_EQ(textOf(call("ReserveCancel", {{"token", kStaff}, {"reserveid", id}}), "code"), "8000");
    EXPECT_EQ(std::ranges::count(listed(), id), 0);

    // The store's play orders: those a god took at its place, each with both sides.
    const auto plays = call("GetStorePlayOrderList", {{"token", kStaff}, {"store_id", "88"}, {"pagesize", "100"}})["result"];
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(textOf(plays[0]["god_model"], "nickname"), "小鹿");
    EXPECT_EQ(textOf(plays[0]["buyer_model"], "nickname"), "小柯");
    // Equality with an empty array also rules out null, so a store without play orders still
    // answers with a list.
    EXPECT_EQ(call("GetStorePlayOrderList", {{"token", kManager}, {"store_id", "89"}})["result"], nlohmann::json::array())
        << "no order was played at 徐汇店";
}

TEST_F(WorldStoresTest, ACompletedSeatShowsItsFeeOnEveryLaterScreenAndFreesItsMachine)
{
    test::holdsMemberAccount(*world, kStaff, "62001111", 3000);
    const auto taken = call("ReserveSeat", {{"token", kStaff}, {"store_id", "88"}, {"region_id", "8801"}});
    ASSERT_EQ(textOf(taken, "code"), "8000") << taken;
    const auto id = textOf(taken["result"], "id");
    // Reads the first seat area of store 88 afresh each time: 19 while the seat is held, 20 once
    // it is completed.
    const auto freeMachines = [this] { return textOf(call("GetShopSeat", {{"shopid", "88"}})["result"][0], "machine_count"); };
    EXPECT_EQ(freeMachines(), "19");

    // The store completes it 2 hours 5 minutes later: three begun hours at the 5 an hour of a Monday morning.
    world->act([&id](WorldState& state, std::time_t at) {
        // `at` is the fixture's unmoving 10:00, so the stay is added by hand: 7500 seconds, ending
        // at 12:05. The fee of 15.00 and the finished time expected below both follow from this
        // sum.
        return completeReservation(state, id, at + 2 * 3600 + 5 * 60) == SeatOpening::Completed;
    });
    struct Screen {
        const char* what;
        nlohmann::json record;
    };
    const auto storeRows = call("GetStoreReserveOrderList", {{"token", kManager}, {"store_id", "88"}, {"pagesize", "100"}})["result"];
    // Found by id, not by place, as the store's list holds other people's reservations too.
    const auto storeRow = std::ranges::find_if(storeRows, [&id](const nlohmann::json& row) { return textOf(row, "id") == id; });
    ASSERT_NE(storeRow, storeRows.end());
    const Screen screens[] = {
        {"the taker's records", call("GetReserveList", {{"token", kStaff}, {"pageno", "0"}})["result"]["reserve_list"][0]},
        {"the record's detail", call("GetReserveOrder", {{"token", kStaff}, {"reserveid", id}})["result"]["reserve"]},
        {"the store's list", *storeRow},
    };
    // The three replies were all drawn after the completion and must agree on the same four facts.
    for (const auto& [what, record] : screens) {
        EXPECT_EQ(textOf(record, "id"), id) << what;
        EXPECT_EQ(textOf(record, "status"), "2") << what;
        EXPECT_EQ(textOf(record, "xiaofei"), "15.00") << what;
        EXPECT_EQ(textOf(record, "finished_time"), serviceTime(kStoresNow + 2 * 3600 + 5 * 60)) << what;
    }
    // Index 1 is the record's detail, so this line depends on the order of `screens`.
    EXPECT_EQ(textOf(screens[1].record, "view_time"), "2小时5分");
    EXPECT_EQ(freeMachines(), "20") << "its machine is free again";
    const auto cancelled = call("ReserveCancel", {{"token", kStaff}, {"reserveid", id}});
    EXPECT_EQ(textOf(cancelled, "code"), "8020") << "a completed seat is not cancelled";
    EXPECT_EQ(textOf(cancelled, "msg"), "占座已完成");
}

} // namespace
} // namespace devserver

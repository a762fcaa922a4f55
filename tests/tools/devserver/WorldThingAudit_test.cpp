#include "devserver/WorldThingAudit.h"

#include "devserver/JsonObjects.h"
#include "devserver/World.h"
#include "devserver/WorldCheck.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPeopleAudit.h"

#include "tools/devserver/FaultReport.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace devserver {
namespace {

constexpr const char* kAuditedBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr std::time_t kAuditNow = 1716170400;

class WorldThingAuditTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kAuditNow; });
    }

    nlohmann::json reply(const std::string& method, nlohmann::json body)
    {
        body["token"] = kAuditedBuyer;
        return world->answer(method, body);
    }

    std::unique_ptr<World> world;
};

// The whole audit over the seed: every person and thing every list shows every account is its row.
TEST_F(WorldThingAuditTest, EveryThingEveryListShowsEveryAccountIsItsRow)
{
    EXPECT_EQ(test::faultReport(auditWorld(*world, defaultFixturesFolder())), "");
}

// Each kind's list, read from the world, against rows broken after it was drawn: a fact changed, the
// thing gone; and a listing drawn unlike its row.
TEST_F(WorldThingAuditTest, ThingsUnlikeTheirRowsOrUnknownToTheWorldAreFaults)
{
    struct Case {
        const char* kind;
        const char* rows;
        const char* id;
        // Where in the row its facts are, and the id the listing shows it by, under which key.
        const char* facts;
        const char* listedId;
        const char* idKey;
        const char* method;
        nlohmann::json body;
        const char* fact;
    };
    const Case cases[] = {
        {"group", "groups", "61", "/detail", "61", "id", "GetUserGroup", {{"pagesize", "100"}}, "name"},
        {"feed", "feeds", "88005", "", "88005", "id", "GetDongTaiList", {{"type", ""}, {"pageno", "0"}}, "content"},
        {"order", "orders", "4988", "/detail", "4988", "id", "GetBuyerOrderList", {{"order_status", ""}, {"pageno", "0"}}, "status"},
        {"store play order", "orders", "4800", "/detail", "4800", "id", "GetStorePlayOrderList", {{"store_id", "88"}, {"pagesize", "100"}}, "hours"},
        {"store", "stores", "6", "", "6", "id", "GetShopList", {{"type", "city"}, {"cityid", "2"}}, "address"},
        {"seat area", "stores", "8", "/areas/0", "A001", "id", "GetShopSeat", {{"shopid", "8"}}, "work_price"},
        {"reservation", "reservations", "9000", "", "9000", "id", "GetReserveList", {{"pageno", "0"}}, "seat_no"},
        {"reservation", "reservations", "9100", "", "9100", "id", "GetStoreReserveOrderList", {{"store_id", "88"}, {"pagesize", "100"}}, "begin_time"},
        {"event", "events", "12", "", "12", "activity_id", "GetActiveToFace", nlohmann::json::object(), "end_time"},
        {"event tile", "events", "12", "", "12", "id", "GetCategoryList", {{"city_name", "上海"}}, "compain_name"},
        {"event item", "events", "12", "/items/0", "7", "id", "GetActiveToFace", nlohmann::json::object(), "huodong_price"},
        {"event order", "event_orders", "5048", "", "5048", "request_id", "GetActiveOrderInfo", {{"request_id", "5048"}}, "total_fee"},
        {"rating", "ratings", "9001", "", "9001", "id", "GetPlayOrderRateList", {{"god_id", "501"}, {"cat_id", "101"}, {"pageno", "0"}}, "content"},
        {"rating", "ratings", "9159", "", "9159", "id", "GetBuyerRateList", {{"order_user_id", "5301"}, {"pageno", "0"}}, "score"},
    };
    for (const auto& [kind, rows, id, factsAt, listedId, idKey, method, body, fact] : cases) {
        const auto listed = reply(method, body);
        const auto clean = world->snapshot();
        ASSERT_EQ(test::faultReport(auditThings(clean, listed)), "") << kind;

        auto changed = world->snapshot();
        auto* row = changed.edit(rows, id);
        ASSERT_TRUE(row) << kind;
        auto& facts = (*row)[nlohmann::json::json_pointer(factsAt)];
        const auto before = textOf(facts, fact);
        facts[fact] = "改过了";
        EXPECT_NE(test::faultReport(auditThings(changed, listed)).find(std::string("shows ") + kind + " " + listedId + "'s " + fact + " as \"" + before +
                                                             "\", the row \"改过了\""),
                  std::string::npos)
            << kind;

        auto gone = world->snapshot();
        gone.erase(rows, id);
        EXPECT_NE(test::faultReport(auditThings(gone, listed)).find(std::string("lists ") + kind + " " + listedId + ", which the world does not have"),
                  std::string::npos)
            << kind;

        // A renderer that drew the thing with another fact.
        auto drawn = listed;
        bool redrawn = false;
        std::function<void(nlohmann::json&)> redraw;
        redraw = [&redraw, &redrawn, thingId = std::string(listedId), thingKey = std::string(idKey),
                  thingFact = std::string(fact)](nlohmann::json& value) {
            if (value.is_object() && textOf(value, thingKey) == thingId && value.contains(thingFact) && !redrawn) {
                value[thingFact] = "画错了";
                redrawn = true;
            }
            if (value.is_structured())
                for (auto& item : value)
                    redraw(item);
        };
        redraw(drawn);
        ASSERT_TRUE(redrawn) << kind;
        EXPECT_NE(test::faultReport(auditThings(clean, drawn)).find(std::string("'s ") + fact + " as \"画错了\""), std::string::npos) << kind;
    }
}

// The counts a list shows of a thing are counted by the audit from the rows themselves: a renderer
// that miscounts is a fault, and so is a row the count leaves out.
TEST_F(WorldThingAuditTest, CountsUnlikeTheRowsTheyCountAreFaults)
{
    // A comment of 阿青's on 小柯's 9701, a love, and someone joins group 61.
    const nlohmann::json comment = {{"id", "c900"}, {"dongtai_id", "9701"}, {"content", "又来了"}, {"is_dashang", "1"},
                                    {"create_time", "2024-05-20 09:00:00"}, {"replyer_token", "b6d767d2f8ed5d21a44b0e5886680cb9"}};
    struct Case {
        const char* kind;
        const char* id;
        const char* count;
        const char* method;
        nlohmann::json body;
        std::function<void(WorldState&)> addRow;
    };
    const Case cases[] = {
        {"feed", "9701", "comment_count", "GetUserDongTaiList", {{"pageno", "0"}}, [&](WorldState& w) { w.put("comments", "c900") = comment; }},
        {"feed", "9701", "dashang_count", "GetUserDongTaiList", {{"pageno", "0"}}, [&](WorldState& w) { w.put("comments", "c900") = comment; }},
        {"feed", "9701", "love_count", "GetUserDongTaiList", {{"pageno", "0"}},
         [](WorldState& w) { w.put("feed_loves", "x:9701") = {{"lover", "x"}, {"dongtai_id", "9701"}, {"count", "2"}}; }},
        {"group", "61", "member_count", "GetUserGroup", {{"pagesize", "100"}},
         [](WorldState& w) { (*w.edit("groups", "61"))["detail"]["members"].push_back({{"user_token", "someone"}, {"role", "0"}}); }},
    };
    for (const auto& c : cases) {
        const std::string id = c.id;
        const std::string count = c.count;
        const auto listed = reply(c.method, c.body);
        const auto clean = world->snapshot();
        ASSERT_EQ(test::faultReport(auditThings(clean, listed)), "") << count;
        std::string shown;
        auto miscounted = listed;
        std::function<void(nlohmann::json&)> miscount = [&](nlohmann::json& value) {
            if (value.is_object() && textOf(value, "id") == id && value.contains(count) && shown.empty()) {
                shown = textOf(value, count);
                value[count] = std::to_string(countFromText(shown) + 1);
            }
            if (value.is_structured())
                for (auto& item : value)
                    miscount(item);
        };
        miscount(miscounted);
        ASSERT_FALSE(shown.empty()) << count << " " << listed;
        const auto faultOf = [&](const std::string& listedCount, const std::string& rows) {
            return std::string("shows ") + c.kind + " " + id + "'s " + count + " as \"" + listedCount + "\", the row \"" + rows + "\"";
        };
        const auto more = std::to_string(countFromText(shown) + 1);
        EXPECT_NE(test::faultReport(auditThings(clean, miscounted)).find(faultOf(more, shown)), std::string::npos) << count;
        auto grown = world->snapshot();
        c.addRow(grown);
        const auto rows = count == "love_count" ? std::to_string(countFromText(shown) + 2) : more;
        EXPECT_NE(test::faultReport(auditThings(grown, listed)).find(faultOf(shown, rows)), std::string::npos) << count;
    }
}

// The people of the rating lists and of the person look-up, against their rows changed after the
// reply was drawn and a renderer that drew them wrong.
TEST_F(WorldThingAuditTest, ThePeopleOfTheRatingListsAndOfThePersonLookUpAreTheirRows)
{
    struct Case {
        const char* method;
        nlohmann::json body;
        // Where in the reply the person is, under which key his token.
        const char* at;
        const char* tokenKey;
    };
    const Case cases[] = {
        {"GetUserSimpleInfo", {{"user_token", "3c59dc048e8850243be8079a5c74d079"}}, "/result", "token"},
        {"GetPlayOrderRateList", {{"god_id", "501"}, {"cat_id", "101"}, {"pageno", "0"}}, "/result/0", "user_token"},
        {"GetBuyerRateList", {{"order_user_id", "5301"}, {"pageno", "0"}}, "/result/0", "user_token"},
    };
    for (const auto& [method, body, at, tokenKey] : cases) {
        const auto listed = reply(method, body);
        const auto clean = world->snapshot();
        const auto& person = listed[nlohmann::json::json_pointer(at)];
        const auto token = textOf(person, tokenKey);
        ASSERT_TRUE(clean.person(token)) << method << listed;
        ASSERT_EQ(test::faultReport(auditPeople(clean, listed, kAuditNow, {})), "") << method;

        auto renamed = world->snapshot();
        (*renamed.edit("people", token))["nickname"] = "改过了";
        EXPECT_NE(test::faultReport(auditPeople(renamed, listed, kAuditNow, {}))
                      .find("names " + token + " \"" + textOf(person, "nickname") + "\", the row \"改过了\""),
                  std::string::npos)
            << method;

        auto drawn = listed;
        drawn[nlohmann::json::json_pointer(at)]["avatar"] = "画错了";
        EXPECT_NE(test::faultReport(auditPeople(clean, drawn, kAuditNow, {})).find("'s avatar as \"画错了\""), std::string::npos)
            << method;
    }
}

// The whole audit reads the rating lists and the rating rows: a rating by someone the world does
// not know is a fault of the list that shows it; a buyer's rating of an order whose buyer is
// another, and a rating of an order the world does not have, are faults of the rows.
TEST_F(WorldThingAuditTest, TheAuditReadsTheRatingListsWithTheirRatersAndOrders)
{
    const auto seed = dataRoot() / "seed";
    std::filesystem::copy(defaultSeedFolder(), seed);
    auto ratings = nlohmann::json::parse(std::ifstream(seed / "ratings.json"));
    ratings["9001"]["by"] = "a-rater-no-one-knows";
    ratings["9159"]["play_order_id"] = "4800";
    ratings["9002"]["play_order_id"] = "99999";
    std::ofstream(seed / "ratings.json") << ratings.dump();
    World broken(defaultFixturesFolder(), std::nullopt, false, [] { return kAuditNow; }, seed);
    // No fixture: the audit reads the lists the world draws from its rows alone.
    const auto noFixtures = dataRoot() / "no-fixtures";
    std::filesystem::create_directories(noFixtures);
    const auto faults = test::faultReport(auditWorld(broken, noFixtures));
    for (const char* found : {"GetPlayOrderRateList", "under a-rater-no-one-knows, whom the world does not know",
                              "rating 9159's buyer_user_id is \"5301\", its order 4800's \"10086\"",
                              "rating 9002 rates order 99999, which the world does not have"})
        EXPECT_NE(faults.find(found), std::string::npos) << found << "\n" << faults;
}

// The whole audit reads every case of a fixture the world serves as it is, without calling its
// method: a person the world does not know and a group unlike its row are faults of that case.
TEST_F(WorldThingAuditTest, TheAuditReadsEveryCaseOfAFixtureServedAsWritten)
{
    struct Case {
        const char* what;
        nlohmann::json listed;
        const char* fault;
    };
    const Case cases[] = {
        {"someone no row has", {{"user_token", "someone-no-one-knows"}, {"nickname", "某人"}}, "lists 某人 under someone-no-one-knows, whom the world does not know"},
        {"a group under another name", {{"id", "61"}, {"hx_groupid", "team-61"}, {"name", "别的名字"}}, "shows group 61's name as \"别的名字\""},
    };
    // A method of no handler's that is no reading one, whose asking would change the world: each
    // case its own body.
    constexpr const char* kServedAsWritten = "ShareToFriends";
    ASSERT_FALSE(worldMethods().contains(kServedAsWritten));
    auto file = nlohmann::json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        file.push_back({{"when", {{"token", kAuditedBuyer}, {"share_id", std::to_string(i)}}},
                        {"reply", {{"code", "8000"}, {"msg", ""}, {"result", {{"list", {cases[i].listed}}}}}}});
    const auto fixtures = dataRoot() / "served-as-written";
    std::filesystem::create_directories(fixtures);
    std::ofstream(fixtures / (std::string(kServedAsWritten) + ".json")) << file.dump();
    const auto faults = test::faultReport(auditWorld(*world, fixtures));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto body = nlohmann::json{{"share_id", std::to_string(i)}, {"token", kAuditedBuyer}}.dump();
        EXPECT_NE(faults.find(std::string(kServedAsWritten) + " " + body + " " + cases[i].fault), std::string::npos) << cases[i].what << "\n" << faults;
    }
}

// What a listing derives from the rows: the places an item has left, its price rows and whether an
// event's tile offers sign-ups, against rows that changed after the reply was drawn and a renderer that drew them
// wrong.
TEST_F(WorldThingAuditTest, PlacesLeftPricesAndSignUpsUnlikeTheRowsAreFaults)
{
    const auto event = reply("GetActiveToFace", nlohmann::json::object());
    const auto tiles = reply("GetCategoryList", {{"city_name", "上海"}});
    const auto clean = world->snapshot();
    ASSERT_EQ(test::faultReport(auditThings(clean, event)) + test::faultReport(auditThings(clean, tiles)), "");

    auto full = world->snapshot();
    (*full.edit("events", "12"))["items"][0]["places"] = "0";
    EXPECT_NE(test::faultReport(auditThings(full, event)).find("shows event item 7's post_places as \"20\", the row \"0\""), std::string::npos);
    EXPECT_NE(test::faultReport(auditThings(full, tiles)).find("shows event tile 12's is_can_order as \"1\", the row \"0\""), std::string::npos);

    auto drawn = event;
    for (auto& field : drawn["result"]["sub_item"][0]["huodong_ext"])
        field["value"] = "21";
    const auto faults = test::faultReport(auditThings(clean, drawn));
    EXPECT_NE(faults.find("shows event item 7's post_places as \"21\", the row \"20\""), std::string::npos) << faults;
    EXPECT_NE(faults.find("shows event item 7's post_price as \"21\", the row \"12.50\""), std::string::npos) << faults;
}

// What a listing derives from the rows of loves and appeals: a feed's loves, an order's appeal,
// against rows that changed after the reply was drawn and a renderer that drew them wrong.
TEST_F(WorldThingAuditTest, LovesAndAppealsUnlikeTheirRowsAreFaults)
{
    struct Case {
        const char* what;
        const char* method;
        nlohmann::json body;
        const char* rows;
        const char* rowId;
        // The thing in the reply, by its "id", and the fact it derives.
        const char* id;
        const char* fact;
        const char* fault;
    };
    const Case cases[] = {
        {"a love of the feed gone", "GetDongTaiList", {{"type", ""}, {"pageno", "0"}}, "feed_loves", "37693cfc748049e45d87b8c7d8b9aacd:88005", "88005",
         "love_count", "shows feed 88005's love_count as \"10450\", the row \"8705\""},
        {"the appeal gone", "GetBuyerOrderList", {{"order_status", ""}, {"pageno", "0"}, {"pagesize", "500"}}, "appeals", "5046", "5046",
         "shensu_content", "shows order 5046's is_shensu as \"1\", the row \"0\""},
    };
    for (const auto& c : cases) {
        const auto listed = reply(c.method, c.body);
        const auto clean = world->snapshot();
        ASSERT_EQ(test::faultReport(auditThings(clean, listed)), "") << c.what;

        auto changed = world->snapshot();
        ASSERT_TRUE(changed.row(c.rows, c.rowId)) << c.what;
        changed.erase(c.rows, c.rowId);
        const auto faults = test::faultReport(auditThings(changed, listed));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << "\n" << faults;

        auto drawn = listed;
        bool redrawn = false;
        forEachObjectIn(drawn, [&](nlohmann::json& object) {
            if (!redrawn && textOf(object, "id") == c.id && object.contains(c.fact)) {
                object[c.fact] = "画错了";
                redrawn = true;
            }
        });
        ASSERT_TRUE(redrawn) << c.what;
        EXPECT_NE(test::faultReport(auditThings(clean, drawn)).find(std::string("'s ") + c.fact + " as \"画错了\""), std::string::npos) << c.what;
    }
}

// The facts a record shows of another row (a reservation's store, an event order's item), against
// that row changed after the reply was drawn and a renderer that drew them wrong.
TEST_F(WorldThingAuditTest, FactsOfAnotherRowUnlikeThatRowAreFaults)
{
    struct Case {
        const char* kind;
        const char* method;
        nlohmann::json body;
        // Where in the reply the thing is, and the key of its id.
        const char* at;
        const char* idKey;
        const char* id;
        const char* fact;
        // The other row and where in it the fact is.
        const char* rows;
        const char* rowId;
        const char* factAt;
    };
    const Case cases[] = {
        {"reservation", "GetReserveList", {{"pageno", "0"}}, "/result/reserve_list/0", "id", "9001", "storename", "stores", "5", "/name"},
        {"event order", "GetActiveOrderInfo", {{"request_id", "5048"}}, "/result", "request_id", "5048", "activity_name", "events", "11",
         "/items/0/huodong_name"},
    };
    for (const auto& [kind, method, body, at, idKey, id, fact, rows, rowId, factAt] : cases) {
        const auto listed = reply(method, body);
        const auto clean = world->snapshot();
        ASSERT_EQ(test::faultReport(auditThings(clean, listed)), "") << kind;

        auto changed = world->snapshot();
        (*changed.edit(rows, rowId))[nlohmann::json::json_pointer(factAt)] = "改过了";
        EXPECT_NE(test::faultReport(auditThings(changed, listed)).find(std::string("shows ") + kind + " " + id + "'s " + fact), std::string::npos)
            << kind;

        auto drawn = listed;
        auto& thing = drawn[nlohmann::json::json_pointer(at)];
        ASSERT_EQ(textOf(thing, idKey), id) << kind;
        thing[fact] = "画错了";
        EXPECT_NE(test::faultReport(auditThings(clean, drawn)).find(std::string("'s ") + fact + " as \"画错了\""), std::string::npos) << kind;
    }
}

} // namespace
} // namespace devserver

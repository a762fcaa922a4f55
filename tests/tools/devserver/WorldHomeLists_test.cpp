// The home tab's lists count and show the gods of the rows: the cities' god counts, the categories,
// the TOP gods, the recommended gods and people.
#include "devserver/JsonObjects.h"
#include "devserver/World.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPeopleAudit.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldRelations.h"

#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Asks an in-process World for home-tab lists and compares the answers with the rows that World
// holds. The fixture builds a World at a fixed time, call() puts the caller's token into a body
// and sends it, and snapshot() gives the rows from which expected counts, icons and distances are
// worked out. Two tests follow the facts a god hides, first through the views of him and then
// through the audit of such views. The last two page through lists to their end and check the
// order of the newcomers.
constexpr const char* kHomeCaller = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kHomeALi = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a61";   // 阿狸, god 501 of 王者荣耀 alone
// This is 02:00 UTC, so the service's zone is eight hours ahead. A fixed clock keeps times that
// are drawn relative to now the same on every run.
constexpr std::time_t kHomeNow = 1716170400;                           // 2024-05-20 10:00 in the service's zone

class WorldHomeListsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The world gets no state file here, and its clock is a function that returns the
        // constant, so what a test sees comes from the fixtures and its own calls.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kHomeNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body)
    {
        // Replaces a token already in the body. A test that looks through another person's eyes
        // must therefore use world->answer directly.
        body["token"] = kHomeCaller;
        return world->answer(method, std::move(body));
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldHomeListsTest, ACitysGodCountIsTheNumberOfGodsItsRowsPlaceThere)
{
    const auto state = world->snapshot();
    // The expected counts are tallied from the people rows, apart from the code that answers the
    // call.
    std::map<std::string, int> gods;
    for (const auto& person : state.rows("people"))
        if (isGod(person))
            ++gods[textOf(person, "city_name")];
    const auto cities = call("GetCityListFor306", nlohmann::json::object())["result"];
    ASSERT_FALSE(cities.empty());
    // Looking up a city that no god's row names inserts a zero into the tally, so such a city is
    // expected to show "0" and not an empty text.
    for (const auto& city : cities)
        EXPECT_EQ(textOf(city, "god_count"), std::to_string(gods[textOf(city, "name")])) << city;
    EXPECT_EQ(textOf(cities[0], "name"), "上海");
    EXPECT_NE(textOf(cities[0], "god_count"), "128");
    EXPECT_EQ(textOf(cities[1], "god_count"), "0") << "北京 has no god";
}

// The home tab's categories and the aptitude catalogue name each category and show its pictures as
// its row does; the fixtures only pick which categories, in what order.
TEST_F(WorldHomeListsTest, TheHomeCategoriesAndTheAptitudesShowTheirCategoriesRows)
{
    const auto state = world->snapshot();
    // The ASSERT inside needs a function returning void, and it leaves only this lambda: after a
    // missing row the loops that call it go on to the next category.
    const auto expectRow = [&state](const nlohmann::json& shown, std::initializer_list<const char*> facts) {
        const auto* row = state.row("categories", textOf(shown, "cat_id"));
        ASSERT_NE(row, nullptr) << shown;
        for (const char* fact : facts)
            EXPECT_EQ(textOf(shown, fact), textOf(*row, fact)) << fact << " " << shown;
    };
    // The lists are copied out of the temporary reply, so they may be used after it is gone.
    const auto home = call("GetCategoryList", {{"city_name", "上海"}})["result"]["city_cat"];
    ASSERT_EQ(home.size(), 2u);
    for (const auto& top : home) {
        expectRow(top, {"cat_name", "cat_icon", "cat_logo"});
        // A top category names itself as its parent.
        EXPECT_EQ(textOf(top, "cat_parent_id"), textOf(top, "cat_id"));
        // This also guards the look at the first sub-category after the loop, since indexing an
        // empty constant list is undefined.
        ASSERT_FALSE(top["sub_cat_list"].empty()) << top;
        EXPECT_EQ(textOf(top, "has_sub_cat"), "1");
        for (const auto& sub : top["sub_cat_list"])
            expectRow(sub, {"cat_name", "cat_icon"});
    }
    EXPECT_EQ(textOf(home[0]["sub_cat_list"][0], "cat_name"), "王者荣耀");
    const auto catalogue = call("GetCertList", nlohmann::json::object())["result"];
    ASSERT_FALSE(catalogue.empty());
    for (const auto& group : catalogue)
        for (const auto& aptitude : group["cert_list"]) {
            // The name stands under cert_name here and under cat_name in the row, so expectRow,
            // which reads one key on both sides, can't compare them.
            const auto* row = state.row("categories", textOf(aptitude, "cat_id"));
            ASSERT_NE(row, nullptr) << aptitude;
            EXPECT_EQ(textOf(aptitude, "cert_name"), textOf(*row, "cat_name")) << aptitude;
        }
}

TEST_F(WorldHomeListsTest, TheTopGodsAreTheCitysGodsByOrdersAPageAtATimeEachAsHisRows)
{
    const auto top = call("GetTop100GodList", {{"city_name", "上海"}, {"pageno", "0"}, {"pagesize", "20"}})["result"];
    ASSERT_GE(top.size(), 2u);
    // Neighbours are compared as numbers, because as text "9" would rank above "10". Gods with
    // equal counts may stand in either order.
    for (std::size_t i = 1; i < top.size(); ++i)
        EXPECT_GE(countFromText(textOf(top[i - 1], "order_count")), countFromText(textOf(top[i], "order_count"))) << top;
    const auto state = world->snapshot();
    // Distances are expected from the caller's own position, with the caller named as the viewer,
    // because what a god shows depends on who looks.
    const auto from = positionOf(*state.person(kHomeCaller));
    for (const auto& god : top) {
        const auto* row = state.person(textOf(god, "token"));
        ASSERT_NE(row, nullptr) << god;
        EXPECT_EQ(god["god_icons"], godIconsOf(state, *row)) << god;
        EXPECT_EQ(textOf(god, "distance"), distanceFrom(*row, {kHomeCaller, from})) << god;
    }
    const auto ali = std::find_if(top.begin(), top.end(), [](const nlohmann::json& god) { return textOf(god, "token") == kHomeALi; });
    // Must hold before the iterator is read, as the end of a list can't be dereferenced.
    ASSERT_NE(ali, top.end());
    // The whole array is compared, so a second icon fails as surely as a missing one.
    EXPECT_EQ((*ali)["god_icons"], nlohmann::json::array({"http://127.0.0.1:8035/files/upload/cat-101-icon.png"})) << "no icon of K歌";

    // Pages count from zero. With two gods a page, page 0 starts at top[0] and page 1 at index 1 ×
    // 2, which is top[2].
    const auto page = [this](const char* number) {
        return call("GetTop100GodList", {{"city_name", "上海"}, {"pageno", number}, {"pagesize", "2"}})["result"];
    };
    EXPECT_EQ(page("0")[0]["token"], top[0]["token"]);
    EXPECT_EQ(page("1")[0]["token"], top[2]["token"]);
    EXPECT_TRUE(page("99").empty()) << "past the end";
    EXPECT_TRUE(call("GetTop100GodList", {{"city_name", "北京"}, {"pageno", "0"}})["result"].empty());
    // A page size that is no number is refused with a code; it is not replaced by a default.
    EXPECT_EQ(test::code(call("GetTop100GodList", {{"pagesize", "x"}})), "8020");
}

TEST_F(WorldHomeListsTest, TheRecommendedPeopleAndGodsAreDrawnFromTheirRowsAndTheFollows)
{
    const auto state = world->snapshot();
    const auto from = positionOf(*state.person(kHomeCaller));
    const auto people = call("GetRecomandUsers", nlohmann::json::object())["result"];
    ASSERT_FALSE(people.empty());
    for (const auto& person : people) {
        const auto token = textOf(person, "user_token");
        // Friends are two people who follow each other. If only the caller follows, the second
        // look-up is false and the flag must be "0".
        const bool friends = followsPerson(state, kHomeCaller, token) && followsPerson(state, token, kHomeCaller);
        EXPECT_EQ(textOf(person, "is_friend"), friends ? "1" : "0") << person;
        EXPECT_EQ(textOf(person, "distance"), distanceFrom(*state.person(token), {kHomeCaller, from})) << person;
    }
    EXPECT_NE(textOf(people[0], "distance"), "1500");

    const auto home = call("GetCategoryGodList", {{"pageno", "0"}})["result"];
    // The recommendations are found by their filled command_list and not by their place. The
    // default empty array lets entries without that key be passed over.
    const auto row = std::find_if(home.begin(), home.end(), [](const nlohmann::json& entry) { return !entry.value("command_list", nlohmann::json::array()).empty(); });
    ASSERT_NE(row, home.end()) << home;
    for (const auto& god : (*row)["command_list"]) {
        const auto* person = state.person(textOf(god, "god_token"));
        ASSERT_NE(person, nullptr) << god;
        EXPECT_EQ(god["god_icons"], godIconsOf(state, *person)) << god;
        EXPECT_EQ(textOf(god, "gender"), textOf(*person, "gender")) << god;
        // Each opens his own god's profile.
        const auto profile = call("GetUserProfile", {{"user_token", textOf(god, "god_token")}})["result"];
        // The same name is called god_nickname in the recommendation and nickname in the profile.
        EXPECT_EQ(textOf(profile, "nickname"), textOf(god, "god_nickname"));
        EXPECT_FALSE(textOf(profile["god_model"], "god_id").empty()) << profile;
        EXPECT_FALSE(profile["god_model"]["cat_list"].empty()) << profile;
        EXPECT_FALSE(textOf(profile, "birthday").empty()) << profile;
    }
}

// What a god hides on his card is hidden from every other viewer in every view of him, and his
// profile's flags say what his card says: 星野 hides his time online, 桃桃 her distance.
// What a god hides is withheld from every other viewer in every view of him, and shown to him
// alone; the flags of his card and profile say what he hides, whoever looks.
TEST_F(WorldHomeListsTest, WhatAGodHidesIsHiddenInEveryViewOfHimButHisOwn)
{
    // The hidden facts are written out by hand instead of being read from the rows, so a mistake
    // in reading the rows can't also change what is expected.
    struct God {
        const char* name;
        const char* token;
        const char* godId;
        bool hidesDistance;
        bool hidesTime;
        const char* category; // one whose home list shows the god on its first page
    };
    // One god hides only the time and the other only the distance, so a view that mixes up the two
    // settings fails for both.
    const God gods[] = {{"星野", "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a64", "504", false, true, "101"},
                        {"桃桃", "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a65", "505", true, false, "201"}};
    // The gods have accounts of their own, to look at themselves.
    world->act([&gods](WorldState& state, std::time_t) {
        // The god's id ends the mobile, giving 1390000504 and 1390000505, so the two accounts
        // don't share one.
        for (const auto& god : gods)
            state.put("users", god.token) = {{"token", god.token}, {"user_id", god.godId}, {"mobile", std::string("1390000") + god.godId}};
        return true;
    });
    // The bodies carry no token, since the same views are asked once for each viewer. The large
    // page sizes keep the god from falling on a later page.
    const auto views = [](const God& god) {
        return std::vector<std::pair<std::string, nlohmann::json>>{
            {"SearchGods", {{"pageno", "0"}, {"pagesize", "100"}, {"lat", "31.2304"}, {"lng", "121.4737"}}},
            {"GetMapGodList", {{"lat", "31.2304"}, {"lng", "121.4737"}}},
            {"GetTop100GodList", nlohmann::json::object()},
            {"GetCategoryGodList", {{"city_name", "上海"}, {"gender", ""}, {"sub_cat_id", god.category}, {"data_type", "1"}, {"pageno", "0"}}},
            {"SearchUser", {{"keyword", god.name}, {"pageno", "0"}, {"pagesize", "100"}}},
            {"GetUserProfile", {{"user_token", god.token}, {"lat", "31.2304"}, {"lng", "121.4737"}}},
            {"GetSelectGodInfo", {{"god_id", god.godId}}},
        };
    };
    for (const auto& god : gods)
        for (const std::string viewer : {kHomeCaller, god.token}) {
            const bool himself = viewer == god.token;
            const auto who = std::string(god.name) + (himself ? " to the god himself" : " to 小柯");
            // Collects the methods whose reply really showed the god. A set is used because one
            // reply may hold several objects about him.
            std::set<std::string> seenIn;
            for (const auto& view : views(god)) {
                const auto& method = view.first;
                // The body is copied because the view is constant, and call() is avoided because
                // it would put the first caller's token back.
                auto body = view.second;
                body["token"] = viewer;
                const auto reply = world->answer(method, body);
                // Visits objects at any depth of the reply, so cards nested in other lists are
                // checked too. A return in here skips one object, not the whole reply.
                forEachObjectIn(reply, [&](const nlohmann::json& listed) {
                    // A feed's distance is where it was posted.
                    if (tokenOfListing(listed) != god.token || !listed.contains("nickname") || listed.contains("dongtai_type"))
                        return;
                    seenIn.insert(method);
                    // Both directions are checked. For 桃桃 seen by 小柯 the right side is true and
                    // the distance must be empty; seen by herself it is false and the distance
                    // must be there, as it must be for 星野 in both cases.
                    EXPECT_EQ(textOf(listed, "distance").empty(), god.hidesDistance && !himself) << who << " in " << method;
                    // The views name the time differently, so whichever of these keys an object
                    // has is checked.
                    for (const char* time : {"times", "time_hint", "last_login_time"})
                        if (listed.contains(time))
                            EXPECT_EQ(textOf(listed, time).empty(), god.hidesTime && !himself) << who << "'s " << time << " in " << method;
                    // Unlike the fact itself, the flag doesn't depend on the viewer: 桃桃 gets "1"
                    // on her own card too.
                    if (listed.contains("is_hidden_distance"))
                        EXPECT_EQ(textOf(listed, "is_hidden_distance"), god.hidesDistance ? "1" : "0") << who << " in " << method;
                    if (listed.contains("is_hidden_time"))
                        EXPECT_EQ(textOf(listed, "is_hidden_time"), god.hidesTime ? "1" : "0") << who << " in " << method;
                });
            }
            // Without this, a view that left the god out would pass, as none of the checks above
            // would have run for it.
            EXPECT_EQ(seenIn.size(), views(god).size()) << who << ": " << nlohmann::json(seenIn).dump();
        }
}

// The audit reads what a god hides from his row by itself: a renderer that writes back the time
// 星野 hides, or the distance 桃桃 hides, or a card whose flags say otherwise, is a fault.
TEST_F(WorldHomeListsTest, TheAuditFindsAHiddenFactShown)
{
    const auto state = world->snapshot();
    // The home list's cards (with their flags) and the god search's.
    const auto home = nlohmann::json::array(
        {call("GetCategoryGodList", {{"city_name", "上海"}, {"gender", ""}, {"data_type", "1"}, {"pageno", "0"}}),
         call("SearchGods", {{"pageno", "0"}, {"pagesize", "100"}, {"lat", "31.2304"}, {"lng", "121.4737"}})});
    const auto from = callerPosition(state, {{"token", kHomeCaller}});
    // The untouched replies must give no fault, so that a fault found later comes from the one
    // value changed.
    ASSERT_EQ(auditPeople(state, home, kHomeNow, {kHomeCaller, from}), std::vector<std::string>{});
    struct Case {
        const char* token;
        const char* key;
        const char* drawn;
        const char* fault;
    };
    const Case cases[] = {
        {"2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a64", "times", "刚刚", "shows 星野's hidden times \"刚刚\""},
        {"2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a64", "is_hidden_time", "0", "shows 星野's is_hidden_time as \"0\", the row \"1\""},
        {"2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a65", "distance", "5300", "shows 桃桃's hidden distance \"5300\""},
    };
    for (const auto& c : cases) {
        const std::string token = c.token;
        const std::string key = c.key;
        const std::string fault = c.fault;
        // A new copy for each case, so one case's change is not still there in the next.
        auto broken = home;
        bool redrawn = false;
        // Only the first matching card is changed, which shows that a single wrong value is enough
        // for the audit.
        forEachObjectIn(broken, [&](nlohmann::json& listed) {
            if (!redrawn && tokenOfListing(listed) == token && listed.contains("nickname") && listed.contains(key)) {
                listed[key] = c.drawn;
                redrawn = true;
            }
        });
        // If no card had the key, the audit would read unchanged replies and the failure below
        // would point at the wrong place.
        ASSERT_TRUE(redrawn) << token << " " << key;
        const auto faults = auditPeople(state, broken, kHomeNow, {kHomeCaller, from});
        // The fault's full text must be among those found. Others may stand beside it, since one
        // changed value can break more than one rule.
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault;
    }
}

TEST_F(WorldHomeListsTest, TheHomeListsPagesNeverRepeatAGodAndEndInAnEmptyPage)
{
    struct Case {
        const char* what;
        const char* method;
        nlohmann::json ask;
        const char* pageSize; // "" for the list's own
    };
    const Case cases[] = {
        {"the TOP gods, as the phone pages them", "GetTop100GodList", {{"city_name", "上海"}}, "20"},
        {"the TOP gods, three a page", "GetTop100GodList", {{"city_name", "上海"}}, "3"},
        {"the home gods", "GetCategoryGodList", {{"city_name", "上海"}, {"gender", ""}, {"data_type", "1"}}, ""},
        {"the home's female gods", "GetCategoryGodList", {{"city_name", "上海"}, {"gender", "0"}, {"data_type", "1"}}, ""},
        {"the gods of a category", "GetCategoryGodList", {{"city_name", "上海"}, {"gender", ""}, {"sub_cat_id", "101"}, {"data_type", "2"}}, "2"},
    };
    const auto tokensOf = [](const nlohmann::json& gods) {
        std::vector<std::string> tokens;
        for (const auto& god : gods)
            if (!textOf(god, "token").empty()) // the recommendations' row stands for no one god
                tokens.push_back(textOf(god, "token"));
        return tokens;
    };
    for (const auto& c : cases) {
        // An empty size leaves pagesize out of the body, so the list's own page size applies.
        const auto ask = [&](const std::string& page, const std::string& size) {
            auto body = c.ask;
            body["pageno"] = page;
            if (!size.empty())
                body["pagesize"] = size;
            return call(c.method, body)["result"];
        };
        // One large page serves as the reference for the whole list, which holds as long as the
        // list has no more than 100 gods.
        const auto all = tokensOf(ask("0", "100"));
        // At least three gods, so that at two a page the list needs a second page.
        ASSERT_GT(all.size(), 2u) << c.what;
        std::vector<std::string> paged;
        std::set<std::string> seen;
        int page = 0;
        // The page number goes up just before the next page is asked for. Three gods at two a page
        // give two, then one, then none, and the loop ends with page at 2.
        for (auto tokens = tokensOf(ask("0", c.pageSize)); !tokens.empty(); tokens = tokensOf(ask(std::to_string(++page), c.pageSize))) {
            // Stops the loop if a list keeps giving gods whatever page is asked; the repeat check
            // below records a failure but doesn't end the test.
            ASSERT_LT(page, 100) << c.what << ": no end";
            for (const auto& token : tokens) {
                EXPECT_TRUE(seen.insert(token).second) << c.what << ": " << token << " again on page " << page;
                paged.push_back(token);
            }
        }
        // Compares order as well as content, so a god skipped between two pages or moved by the
        // paging is found.
        EXPECT_EQ(paged, all) << c.what;
        // Looks at the raw result and not at the tokens, so even the recommendations' row may not
        // appear this far out.
        EXPECT_TRUE(ask(std::to_string(page + 5), c.pageSize).empty()) << c.what << ": past the end";
    }
}

// A category's "新人" tab lists its newcomers, the gods with fewest orders first, not the gods its
// other tabs list.
TEST_F(WorldHomeListsTest, TheNewcomersTabListsTheCategorysGodsWithFewOrdersFewestFirst)
{
    const auto list = [this](const char* dataType) {
        auto gods = nlohmann::json::array();
        const auto reply = call("GetCategoryGodList", {{"city_name", ""}, {"gender", ""}, {"sub_cat_id", "101"}, {"data_type", dataType},
                                                       {"pageno", "0"}, {"pagesize", "100"}});
        for (const auto& god : reply["result"])
            if (!textOf(god, "token").empty()) // the recommendations' row stands for no one god
                gods.push_back(god);
        return gods;
    };
    const auto newcomers = list("3");
    ASSERT_GT(newcomers.size(), 1u);
    // Starts below zero so that a first god with no orders passes. Equal counts in a row pass too.
    std::int64_t before = -1;
    for (const auto& god : newcomers) {
        const auto orders = countFromText(textOf(god, "order_count"));
        // The limit is exclusive: 19 orders still make a newcomer, 20 do not.
        EXPECT_LT(orders, 20) << textOf(god, "nickname");
        EXPECT_GE(orders, before) << textOf(god, "nickname") << ": fewest first";
        before = orders;
    }
    // Arrays are compared in order, so the same gods in another order would count as different.
    EXPECT_NE(newcomers, list("1")) << "the 新人 tab is not the smart list";
}

} // namespace
} // namespace devserver

/*
 * Exercises how a world answers about people: who they are, whom they follow, block, love or
 * remark on, and how searches and nearby lists choose and order them. Each test starts a fresh
 * world on a fixed clock, calls its methods by name as a client would, and compares the replies
 * with the rows of a snapshot or with a later reply. Changes made by one call therefore have to
 * show in other methods' lists, counts and profiles. The last part of the checks turns to the
 * audit, which must find replies that differ from the rows, and to worlds started from altered
 * seed folders.
 */
#include "devserver/JsonObjects.h"
#include "devserver/World.h"
#include "devserver/WorldCheck.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPeopleAudit.h"
#include "devserver/WorldRelations.h"

#include "tools/devserver/FaultReport.h"
#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace devserver {
namespace {

using test::code;

constexpr const char* kXiaoKe = "9f86d081884c7d659a2feaa0c55ad015";   // 小柯
constexpr const char* kJingJing = "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9"; // 静静, whom 小柯 follows
constexpr const char* kXiaoLu = "3c59dc048e8850243be8079a5c74d079";   // 小鹿
constexpr const char* kMuMu = "000000000000000000000000f0110007";     // 木木, who loved a god
constexpr const char* kALi = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a61";      // 阿狸, whom no one follows
constexpr const char* kAShi = "6563b8d8b560b8698303a8dedc7295f6";     // 阿试, another account
constexpr std::time_t kPeopleNow = 1716170400;                                // 2024-05-20 10:00 in the service's zone

// Holds a world whose clock stands still, so ages, minutes offline and the like come out the same
// at each run.
class WorldPeopleTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Built anew for each test, because many of them change follows, loves or remarks that
        // another test counts on.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kPeopleNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    // Collects nicknames into a set, which drops order and repeats; tests that care about either
    // look at the rows themselves. A reply without an array gives an empty set instead of an
    // error.
    static std::set<std::string> names(const nlohmann::json& rows)
    {
        std::set<std::string> found;
        for (const auto& row : rows.is_array() ? rows : nlohmann::json::array())
            found.insert(textOf(row, "nickname"));
        return found;
    }

    // Asks for 1000 rows so that one page holds all the follows, which the paging test uses as its
    // reference.
    std::set<std::string> followed(const std::string& token = kXiaoKe)
    {
        return names(call("GetFavoritesList", {{"token", token}, {"pageno", "0"}, {"pagesize", "1000"}})["result"]["favorites_list"]);
    }

    // The viewer is 小柯 whatever the argument: it names the person whose profile he opens.
    std::string isFollowed(const std::string& token)
    {
        return textOf(call("GetUserProfile", {{"token", kXiaoKe}, {"user_token", token}})["result"], "is_followed");
    }

    std::unique_ptr<World> world;
};

// Three maps remember who first used each picture, name and user id. A second use is reported with
// both tokens, so the clashing rows can be found at once.
TEST_F(WorldPeopleTest, EveryPersonHasOneNameOneUserIdAndPicturesOfTheirOwn)
{
    const auto state = world->snapshot();
    std::map<std::string, std::string> owners;
    std::map<std::string, std::string> named;
    std::map<std::string, std::string> numbered;
    for (const auto& [token, person] : state.rows("people").items()) {
        const auto path = pathBelowFiles(textOf(person, "avatar"));
        ASSERT_TRUE(path) << token;
        // emplace leaves an existing entry alone and returns it, so on a clash the iterator points
        // at the person who had the picture first.
        const auto [owner, fresh] = owners.emplace(*path, token);
        EXPECT_TRUE(fresh) << *path << " stands for " << owner->second << " and " << token;
        EXPECT_EQ(world->pictureSubject(*path), textOf(person, "nickname")) << token;
        const auto [bearer, first] = named.emplace(textOf(person, "nickname"), token);
        EXPECT_TRUE(first) << textOf(person, "nickname") << " is the name of " << bearer->second << " and " << token;
        // People without a user id are left out, or the second of them would clash with the first
        // over the empty text.
        if (const auto userId = textOf(person, "user_id"); !userId.empty()) {
            const auto [holder, alone] = numbered.emplace(userId, token);
            EXPECT_TRUE(alone) << "user id " << userId << " is that of " << holder->second << " and " << token;
        }
        // A missing photo list counts as an empty one. The photos carry their owner's user id,
        // which must be that of the row they hang in.
        for (const auto& photo : person.value("photo_list", nlohmann::json::array()))
            EXPECT_EQ(textOf(photo, "user_id"), textOf(person, "user_id")) << token << "'s photo wall shows another's photo " << photo;
    }
    // The god the lists call 小鹿 stands under one token, and the account is 小柯 everywhere.
    for (const auto& [token, person] : state.rows("people").items())
        if (textOf(person, "nickname") == "小鹿")
            EXPECT_EQ(token, kXiaoLu);
    EXPECT_EQ(textOf(call("GetUserSimpleInfo", {{"token", kXiaoKe}, {"user_token", kXiaoKe}})["result"], "nickname"), "小柯");
}

// Checks a real list first, then a made-up reply that names people under three kinds of keys:
// plain, god_ and replyer_.
TEST_F(WorldPeopleTest, EveryReplyDrawsAListedPersonFromTheirRowUnderWhateverKeyItNamesThem)
{
    // 小鹿 among the lovers of 小柯's feed shows her row's name and picture.
    const auto lovers = call("GetDongTaiZanList", {{"token", kXiaoKe}, {"dongtai_id", "9701"}, {"pageno", "0"}})["result"];
    const auto state = world->snapshot();
    const auto* row = state.person(kXiaoLu);
    ASSERT_NE(row, nullptr);
    bool listed = false;
    for (const auto& lover : lovers)
        if (textOf(lover, "user_token") == kXiaoLu) {
            listed = true;
            EXPECT_EQ(textOf(lover, "nickname"), "小鹿");
            EXPECT_EQ(textOf(lover, "avatar"), textOf(*row, "avatar"));
        }
    EXPECT_TRUE(listed) << lovers;

    // Each name, picture and age here is wrong on purpose, so a fact that the renderer passed over
    // would keep its false value and be seen.
    nlohmann::json reply{{"god_token", kXiaoLu}, {"god_nickname", "someone else"}, {"god_avatar", "x.jpg"},
                         {"replyer_token", kJingJing}, {"replyer_nickname", "?"}, {"replyer_avatar", ""},
                         {"list", {{{"user_token", kJingJing}, {"nickname", "?"}, {"age", "99"}}, {{"user_token", kJingJing}, {"nickname", "匿名用户"}}}}};
    renderPeople(state, reply, kPeopleNow, {});
    EXPECT_EQ(reply["god_nickname"], "小鹿");
    EXPECT_EQ(reply["god_avatar"], textOf(*row, "avatar"));
    EXPECT_EQ(reply["replyer_nickname"], "静静");
    EXPECT_EQ(reply["list"][0]["nickname"], "静静");
    EXPECT_NE(reply["list"][0]["age"], "99");
    // Both entries carry the same token, yet only the first is given the row's name. Filling in
    // the second would reveal who wrote anonymously.
    EXPECT_EQ(reply["list"][1]["nickname"], "匿名用户") << "a hidden name stays hidden";
}

// Follows, unfollows and black-lists in turn, and after the changes asks several methods that must
// agree. A count or flag kept apart from the follow rows would lag behind here.
TEST_F(WorldPeopleTest, FollowsAreRowsThatTheListsTheCountsAndTheProfilesShow)
{
    EXPECT_TRUE(followed().contains("静静"));
    EXPECT_EQ(isFollowed(kJingJing), "1") << "a followed user's profile says so";
    // Asks again at each use, so the count after the unfollowing isn't the one read before it.
    const auto counts = [this] { return call("GetFansAndFavoritesCount", {{"token", kXiaoKe}})["result"]; };
    const auto before = counts()["favorites_count"].get<int>();

    EXPECT_EQ(code(call("UnFollowUser", {{"token", kXiaoKe}, {"user_token", kJingJing}})), "8000");
    EXPECT_FALSE(followed().contains("静静"));
    EXPECT_EQ(isFollowed(kJingJing), "0");
    EXPECT_EQ(counts()["favorites_count"].get<int>(), before - 1);

    EXPECT_EQ(code(call("FollowUser", {{"token", kXiaoKe}, {"user_token", kALi}})), "8000");
    // Sends no page size, so the default one must work too. The new follow has to be in the first
    // row.
    const auto first = call("GetFavoritesList", {{"token", kXiaoKe}, {"pageno", "0"}})["result"]["favorites_list"];
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0]["nickname"], "阿狸") << "the newest follow leads";
    EXPECT_EQ(isFollowed(kALi), "1");

    EXPECT_EQ(code(call("SetBlackUser", {{"token", kXiaoKe}, {"user_token", kALi}})), "8000");
    EXPECT_FALSE(followed().contains("阿狸")) << "black-listing ends the follow";
    EXPECT_TRUE(names(call("GetBlackUserList", {{"token", kXiaoKe}})["result"]).contains("阿狸"));
    EXPECT_EQ(textOf(call("GetUserProfile", {{"token", kXiaoKe}, {"user_token", kALi}})["result"], "is_black"), "1");
}

TEST_F(WorldPeopleTest, FansAndFriendsAreDerivedFromTheFollowsOfBothSides)
{
    // Finds one fan by name, or returns null if the person isn't among the first 100 fans. The
    // test needs the null to tell "no fan" from "a fan who is no friend".
    const auto fanOf = [this](const std::string& token, const std::string& name) -> nlohmann::json {
        const auto fans = call("GetFansList", {{"token", token}, {"pageno", "0"}, {"pagesize", "100"}})["result"]["fans_list"];
        for (const auto& fan : fans)
            if (fan["nickname"] == name)
                return fan;
        return nullptr;
    };
    EXPECT_TRUE(fanOf(kXiaoKe, "阿试").is_null());
    call("FollowUser", {{"token", kAShi}, {"user_token", kXiaoKe}});
    ASSERT_FALSE(fanOf(kXiaoKe, "阿试").is_null()) << "one account's follow makes it the other's fan";
    // Only one side follows so far. The friendship appears once the other follow is made, and then
    // on both accounts' lists.
    EXPECT_EQ(fanOf(kXiaoKe, "阿试")["is_friend"], "0");
    call("FollowUser", {{"token", kXiaoKe}, {"user_token", kAShi}});
    EXPECT_EQ(fanOf(kXiaoKe, "阿试")["is_friend"], "1") << "followed both ways: friends";
    EXPECT_EQ(fanOf(kAShi, "小柯")["is_friend"], "1");
    const auto fans = call("GetFansList", {{"token", kXiaoKe}, {"pagesize", "100"}})["result"]["fans_list"];
    // Applies the same rule to all listed fans: a fan is a friend exactly when 小柯 follows them
    // back.
    for (const auto& fan : fans)
        EXPECT_EQ(fan["is_friend"], followed().contains(textOf(fan, "nickname")) ? "1" : "0") << fan;
}

// Two codes are told apart: 10001 for a caller whose token no account holds, and 8020 for a known
// caller who asks for something that can't be done.
TEST_F(WorldPeopleTest, RelationsRefuseStrangersTheCallerAndBadPages)
{
    struct Case {
        const char* method;
        nlohmann::json body;
        const char* code;
    };
    // The person named may be unknown, the caller himself, overlong or made of control characters.
    // A star needs a follow first, so 阿狸, whom 小柯 doesn't follow, is refused one.
    const Case cases[] = {
        {"FollowUser", {{"token", kXiaoKe}, {"user_token", "nobody"}}, "8020"},
        {"FollowUser", {{"token", kXiaoKe}, {"user_token", kXiaoKe}}, "8020"},
        {"FollowUser", {{"token", "nobody"}, {"user_token", kALi}}, "10001"},
        {"UnFollowUser", {{"token", kXiaoKe}, {"user_token", std::string(10000, 'x')}}, "8020"},
        {"SetBlackUser", {{"token", kXiaoKe}, {"user_token", "\x01\x02"}}, "8020"},
        {"SetStarFriend", {{"token", kXiaoKe}, {"user_token", kALi}, {"is_star", "1"}}, "8020"},
        {"SetStarFriend", {{"token", kXiaoKe}, {"user_token", kJingJing}, {"is_star", "yes"}}, "8020"},
        {"GetFavoritesList", {{"token", kXiaoKe}, {"pagesize", "0"}}, "8020"},
        {"GetFavoritesList", {{"token", kXiaoKe}, {"pagesize", "x"}}, "8020"},
        {"GetFansList", {{"token", "nobody"}}, "10001"},
        {"GetBlackUserList", {{"token", "nobody"}}, "10001"},
    };
    for (const auto& [method, body, expected] : cases)
        EXPECT_EQ(code(call(method, body)), expected) << method << " " << body;
    // The same person was refused above with "yes", so the value "1" is what makes the difference.
    EXPECT_EQ(code(call("SetStarFriend", {{"token", kXiaoKe}, {"user_token", kJingJing}, {"is_star", "1"}})), "8000");
    const auto rows = call("GetFavoritesList", {{"token", kXiaoKe}, {"pagesize", "1000"}})["result"]["favorites_list"];
    for (const auto& row : rows)
        if (row["nickname"] == "静静")
            EXPECT_EQ(row["is_star_friend"], "1");
}

// Walks the list by pages of 20 and compares it with the list fetched whole. The set shows that no
// one is missing, and the row count shows that no one came twice.
TEST_F(WorldPeopleTest, TheFollowingListPagesThroughItsRowsAndEndsEmpty)
{
    const auto page = [this](const char* number) {
        return call("GetFavoritesList", {{"token", kXiaoKe}, {"pageno", number}, {"pagesize", "20"}})["result"];
    };
    const auto all = followed();
    std::set<std::string> paged;
    std::size_t rows = 0;
    // Three pages reach at most 60 follows. If the seed gives 小柯 more than that, this loop needs
    // more pages.
    for (const char* number : {"0", "1", "2"}) {
        const auto rowsOfPage = page(number)["favorites_list"];
        for (const auto& row : rowsOfPage) {
            paged.insert(textOf(row, "nickname"));
            ++rows;
        }
    }
    EXPECT_EQ(paged, all);
    EXPECT_EQ(std::to_string(rows), textOf(page("0"), "count"));
    // Page 3 and a number too large for 32 bits are both past the end and give no rows. Text that
    // is no number, such as "-1x", is read as the first page and gives its 20.
    for (const char* past : {"3", "99999999999", "-1x"})
        EXPECT_EQ(page(past)["favorites_list"].size(), std::string(past) == "-1x" ? 20u : 0u) << past;
    const auto found = names(call("SearchFavoriteUserList", {{"token", kXiaoKe}, {"keyword", "静"}})["result"]);
    EXPECT_EQ(found, std::set<std::string>{"静静"});
}

// Each case names the exact set of gods expected, so it fails both for a god let through and for
// one left out. A change to the seed's gods, their categories or their last visit changes these
// sets.
TEST_F(WorldPeopleTest, TheGodSearchAndTheMapApplyTheirFilters)
{
    struct Case {
        nlohmann::json filter;
        std::set<std::string> gods;
    };
    // The first two cases differ only in the minutes allowed: a day (1440) lets 北辰 in, 15 minutes
    // drop him. A list such as "101,201" takes gods of either category.
    const Case cases[] = {
        {{{"gender", "1"}, {"cat_id", "102"}, {"max_minutes", "1440"}}, {"北辰", "小北", "沐风", "陆离"}},
        {{{"gender", "1"}, {"cat_id", "102"}, {"max_minutes", "15"}}, {"小北", "沐风", "陆离"}},
        {{{"gender", "0"}, {"cat_id", "101,201"}}, {"阿狸", "小满", "糖糖", "甜甜", "七七", "桃桃", "青柠"}},
        {{{"keyword", "糖"}}, {"糖糖"}},
        {{{"keyword", "阿狸"}}, {"阿狸"}},
        {{{"keyword", std::string(10000, 'x')}}, {}},
        {{{"cat_id", "999"}}, {}},
    };
    for (const auto& [filter, gods] : cases) {
        auto body = filter;
        body["token"] = kXiaoKe;
        body["pagesize"] = "100";
        const auto reply = call("SearchGods", body);
        EXPECT_EQ(code(reply), "8000") << filter;
        EXPECT_EQ(names(reply["result"]), gods) << filter;
    }
    const auto firstPage = call("SearchGods", {{"token", kXiaoKe}, {"pageno", "0"}, {"pagesize", "2"}})["result"];
    const auto secondPage = call("SearchGods", {{"token", kXiaoKe}, {"pageno", "1"}, {"pagesize", "2"}})["result"];
    EXPECT_EQ(firstPage.size(), 2u);
    EXPECT_EQ(secondPage.size(), 2u);
    // Two full pages alone could be the same page twice, so their first rows must differ.
    EXPECT_NE(firstPage[0]["nickname"], secondPage[0]["nickname"]);
    EXPECT_TRUE(call("SearchGods", {{"token", kXiaoKe}, {"pageno", "50"}})["result"].empty());

    const auto map = call("GetMapGodList", {{"token", kXiaoKe}, {"gender", "1"}, {"cat_id", "101"}, {"lat", "31.2304"}, {"lng", "121.4737"}});
    EXPECT_EQ(names(map["result"]), (std::set<std::string>{"北辰", "星野", "沐风", "白夜", "阿泽", "陆离"}));
    ASSERT_EQ(map["result"].size(), 6u);
    // The nearest first, and the one who hides where he is last.
    for (std::size_t i = 1; i + 1 < map["result"].size(); ++i)
        EXPECT_LE(countFromText(textOf(map["result"][i - 1], "distance")), countFromText(textOf(map["result"][i], "distance"))) << map["result"];
    EXPECT_EQ(map["result"][5]["nickname"], "北辰");
    EXPECT_EQ(map["result"][5]["distance"], "");
    EXPECT_FALSE(textOf(map["result"][0], "distance").empty());
}

// Covers two methods: the home page's gods with their filters and paging, and the search for users
// by name or mobile.
TEST_F(WorldPeopleTest, TheHomeGodsAndTheUserSearchAnswerWhatTheyAreAsked)
{
    const auto home = [this](nlohmann::json filter) {
        filter["token"] = kXiaoKe;
        return call("GetCategoryGodList", std::move(filter));
    };
    const struct {
        nlohmann::json filter;
        std::set<std::string> gods;
    } homeCases[] = {
        {{{"gender", "1"}, {"sub_cat_id", "102"}}, {"北辰", "小北", "沐风", "陆离"}},
        {{{"gender", "0"}, {"sub_cat_id", "201"}}, {"七七", "桃桃", "糖糖", "青柠"}},
        {{{"parent_cat_id", "20"}, {"gender", "1"}}, {"阿泽", "沐风", "陆离"}},
        {{{"sub_cat_id", "999"}}, {}},
        {{{"city_name", "北京"}}, {}},
    };
    for (const auto& [filter, gods] : homeCases) {
        auto body = filter;
        body["pagesize"] = "100";
        EXPECT_EQ(names(home(body)["result"]), gods) << filter;
    }
    // Eight gods a page, those with most orders first, and the next page goes on where it ended; the
    // first page also holds the recommended gods, a row of their own.
    const auto godsOn = [](const nlohmann::json& page) {
        std::vector<nlohmann::json> gods;
        std::copy_if(page.begin(), page.end(), std::back_inserter(gods), [](const nlohmann::json& row) { return !textOf(row, "token").empty(); });
        return gods;
    };
    const auto firstPage = home({{"pageno", "0"}})["result"];
    const auto first = godsOn(firstPage);
    const auto second = godsOn(home({{"pageno", "1"}})["result"]);
    ASSERT_EQ(first.size(), 8u);
    // Eight gods and the one recommended row make nine. That row comes fifth, at index 4, after
    // the first four gods.
    EXPECT_EQ(firstPage.size(), 9u);
    EXPECT_EQ(textOf(firstPage[4]["command_list"][0], "god_nickname"), "夏至");
    EXPECT_FALSE(second.empty());
    // The last god of page 0 may not have fewer orders than the first of page 1, which holds only
    // if the sorting is done before the pages are cut.
    EXPECT_GE(countFromText(textOf(first[7], "order_count")), countFromText(textOf(second[0], "order_count")));
    EXPECT_TRUE(home({{"pageno", "9"}})["result"].empty());
    EXPECT_EQ(code(home({{"pagesize", "-1"}})), "8020");

    // The page comes as text with "0" as its default, so most searches below need only a keyword.
    const auto search = [this](const std::string& keyword, const std::string& page = "0") {
        return call("SearchUser", {{"token", kXiaoKe}, {"keyword", keyword}, {"pageno", page}, {"pagesize", "20"}});
    };
    EXPECT_EQ(names(search("阿狸")["result"]), std::set<std::string>{"阿狸"});
    EXPECT_EQ(names(search("13800000001")["result"]), std::set<std::string>{"北辰"}) << "by the mobile";
    EXPECT_EQ(names(search("13700137000")["result"]), std::set<std::string>{"小鹿"}) << "by the mobile of an account";
    EXPECT_EQ(names(search("糖")["result"]), (std::set<std::string>{"糖糖", "糖糖2"}));
    // An empty keyword is contained in any name, so without a rule of its own it would list
    // everyone.
    EXPECT_TRUE(search("")["result"].empty());
    EXPECT_TRUE(search(std::string(10000, 'x'))["result"].empty());
    EXPECT_TRUE(search("阿", "5")["result"].empty()) << "past the end";
}

// The user search as the client asks it (pages of 100 from page 0) finds, for 小柯's "小", every
// person whose row's name holds the keyword, each once, in the order a searcher expects: a whole
// name first, then those 小柯 follows, then the names the keyword begins, then those it is within;
// of as close, the shorter names, then the older user ids (none last), then by token. 小鹿, whom he
// follows, is among the four rows the keyboard leaves on screen.
TEST_F(WorldPeopleTest, TheUserSearchListsTheClosestNamesFirst)
{
    const auto state = world->snapshot();
    const std::string keyword = "小";
    // The tuple's fields, compared from left to right, are the ranking: not the whole name, not
    // followed, closeness, length in characters, user id, token. As false sorts before true, whole
    // names and followed people come first.
    std::vector<std::tuple<bool, bool, int, std::size_t, long long, std::string>> ranked;
    for (const auto& [token, person] : state.rows("people").items()) {
        const auto name = textOf(person, "nickname");
        const auto at = name.find(keyword);
        if (at == std::string::npos)
            continue;
        // 0 is the whole name, 1 a name the keyword begins, 2 a name that holds it further in. For
        // "小", the name "小鹿" gives 1.
        const int closeness = name == keyword ? 0 : at == 0 ? 1 : 2;
        // A character of UTF-8 is its lead byte; the bytes that follow one are 10xxxxxx.
        const auto following = std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) >> 6) == 2; });
        // Counted in characters because bytes would mislead: "小鹿" has 6 bytes, 4 of them following
        // ones, so 2 characters, while "小鹿2" has 7 bytes and 3 characters.
        const auto characters = name.size() - static_cast<std::size_t>(following);
        const auto id = textOf(person, "user_id");
        // Someone without a user id is given the largest number and so comes last among equals.
        // The token settles what is still equal, so the expected order is the same at each run.
        ranked.emplace_back(closeness != 0, !followsPerson(state, kXiaoKe, token), closeness, characters,
                            id.empty() ? std::numeric_limits<long long>::max() : std::stoll(id), token);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> expected;
    for (const auto& person : ranked)
        expected.push_back(std::get<5>(person));
    std::vector<std::string> found;
    // Has no upper bound: the loop relies on a page past the end being empty.
    for (int page = 0;; ++page) {
        const auto rows = call("SearchUser", {{"token", kXiaoKe}, {"keyword", keyword}, {"pageno", std::to_string(page)}, {"pagesize", "100"}})["result"];
        if (rows.empty())
            break;
        for (const auto& row : rows)
            found.push_back(textOf(row, "user_token"));
    }
    EXPECT_EQ(found, expected);
    const auto xiaoLu = std::find(found.begin(), found.end(), kXiaoLu);
    ASSERT_NE(xiaoLu, found.end());
    EXPECT_LT(xiaoLu - found.begin(), 4) << "the four rows a screen shows above the keyboard";
    const auto whole = call("SearchUser", {{"token", kXiaoKe}, {"keyword", "小鹿"}, {"pageno", "0"}, {"pagesize", "100"}})["result"];
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(textOf(whole[0], "nickname"), "小鹿") << "the whole name before 小鹿2";
    // For "雨", 小雨 only holds the keyword further in, while 雨桐 begins with it. The follow is
    // compared before the closeness, so 小雨 still leads.
    const auto followed = call("SearchUser", {{"token", kXiaoKe}, {"keyword", "雨"}, {"pageno", "0"}, {"pagesize", "100"}})["result"];
    ASSERT_EQ(followed.size(), 3u);
    EXPECT_EQ(textOf(followed[0], "nickname"), "小雨") << "whom 小柯 follows, before 雨桐 whose name the keyword begins";
}

// Looks from one fixed place and checks the order, the filters, who must not appear, and what
// happens at other places or without one.
TEST_F(WorldPeopleTest, TheNearbyPeopleAreFilteredNearestFirstAndPaged)
{
    const auto near = [this](nlohmann::json filter) {
        filter["token"] = kXiaoKe;
        filter["lat"] = "31.2304";
        filter["lng"] = "121.4737";
        return call("GetNearUsers", filter)["result"];
    };
    const auto everyone = near({{"pageno", "0"}, {"pagesize", "20"}});
    ASSERT_GE(everyone.size(), 2u);
    for (std::size_t index = 1; index < everyone.size(); ++index)
        EXPECT_LE(countFromText(textOf(everyone[index - 1], "distance")), countFromText(textOf(everyone[index], "distance")));
    // The gender is read from the person's row, not from the reply, so a wrong person with a
    // fitting gender in the listed row would be found.
    for (const char* gender : {"0", "1"})
        for (const auto& row : near({{"gender", gender}}))
            EXPECT_EQ(textOf(*world->snapshot().person(textOf(row, "user_token")), "gender"), gender) << row;
    EXPECT_TRUE(near({{"pageno", "9"}, {"pagesize", "20"}}).empty()) << "past the end";
    EXPECT_EQ(near({{"pageno", "0"}, {"pagesize", "1"}}).size(), 1u);
    EXPECT_LE(near({{"sectimes", "60"}}).size(), everyone.size());

    // Who is near is worked out from the people's places: neither the caller, nor someone hiding,
    // nor the service's own accounts, staff at its office 2.5 km away.
    const auto nearby = names(near({{"pagesize", "500"}}));
    for (const char* shown : {"小雨", "阿杰", "糖糖", "老K", "小鹿"})
        EXPECT_TRUE(nearby.contains(shown)) << shown;
    for (const char* hidden : {"小柯", "北辰", "官方客服", "大神客服"})
        EXPECT_FALSE(nearby.contains(hidden)) << hidden;
    const auto state = world->snapshot();
    // 900 seconds are 15 minutes. Someone whose time offline isn't known counts as 9999 minutes,
    // so listing them here would be a failure.
    for (const auto& row : near({{"sectimes", "900"}, {"pagesize", "500"}}))
        EXPECT_LE(minutesOffline(*state.person(textOf(row, "user_token")), kPeopleNow).value_or(9999), 15) << row;
    const auto from = [this](const char* lat, const char* lng) {
        return names(call("GetNearUsers", {{"token", kXiaoKe}, {"lat", lat}, {"lng", lng}, {"pagesize", "500"}})["result"]);
    };
    EXPECT_TRUE(from("39.9042", "116.4074").empty()) << "no one of the world is near Beijing";
    // The position 0, 0 is taken as no position at all. The answer must equal that of a call
    // without coordinates, not a search around that point of the map.
    EXPECT_EQ(from("0", "0"), names(call("GetNearUsers", {{"token", kXiaoKe}, {"pagesize", "500"}})["result"]))
        << "a phone without a fix yet is where its person's row is";

    // 小鹿 hides from the nearby people, and shows again.
    const auto visibility = [this](const char* type) { return code(call("SetUserViewType", {{"token", kXiaoLu}, {"view_type", type}})); };
    EXPECT_EQ(visibility("2"), "8000");
    EXPECT_FALSE(names(near({{"pagesize", "500"}})).contains("小鹿"));
    EXPECT_EQ(visibility("1"), "8000");
    EXPECT_TRUE(names(near({{"pagesize", "500"}})).contains("小鹿"));
    EXPECT_EQ(visibility("4"), "8020");
}

// The first half removes a person from a copied seed and checks both the world and the audit. The
// second half gives the audit a reply with two facts that differ from the rows.
TEST_F(WorldPeopleTest, TheAuditFindsAPersonTheRowsLackAndAReplyUnlikeItsRows)
{
    // A world whose seed lost 小满's row: the recommended people leave her out, and a list that
    // showed her would name someone the world does not know.
    constexpr const char* kXiaoMan = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a63";
    const auto seed = dataRoot() / "seed";
    // Works on a copy in the test's own data folder, so the seed that other tests share stays as
    // it is.
    std::filesystem::copy(defaultSeedFolder(), seed);
    auto people = nlohmann::json::parse(std::ifstream(seed / "people.json"));
    people.erase(kXiaoMan);
    // The stream is a temporary that closes at the end of the statement. The file is thus written
    // out before the world below reads it.
    std::ofstream(seed / "people.json") << people.dump();
    World broken(defaultFixturesFolder(), std::nullopt, false, [] { return kPeopleNow; }, seed);
    // The audit reads the lists whose fixtures a folder holds: here the recommended people alone.
    const auto lists = dataRoot() / "lists";
    std::filesystem::create_directories(lists);
    std::filesystem::copy(defaultFixturesFolder() / "GetRecomandUsers.json", lists);
    // An empty report is expected, because the list leaves out a person who has no row. The same
    // gap becomes a fault only when a reply names her, as the next reply does.
    EXPECT_EQ(test::faultReport(auditWorld(broken, lists)), "");
    const auto recommended = broken.answer("GetRecomandUsers", {{"token", kXiaoKe}})["result"];
    EXPECT_EQ(names(recommended), (std::set<std::string>{"阿狸", "北辰"}));
    const nlohmann::json stranger{{"list", {{{"user_token", kXiaoMan}, {"nickname", "小满"}}}}};
    EXPECT_EQ(test::faultReport(auditPeople(broken.snapshot(), stranger, kPeopleNow, {})),
              std::string("lists 小满 under ") + kXiaoMan + ", whom the world does not know\n");

    // A renderer that drew another's picture and name.
    const auto state = world->snapshot();
    const nlohmann::json drawn{{"list", {{{"user_token", kJingJing}, {"nickname", "静静"}, {"avatar", "http://127.0.0.1:8035/files/upload/x.jpg"}},
                                          {{"god_token", kXiaoLu}, {"god_nickname", "小雨"}}}}};
    const auto faults = auditPeople(state, drawn, kPeopleNow, {});
    // Exactly two: the false picture and the false name. 静静's name is drawn as her row has it and
    // must not be reported.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "shows 静静's avatar as \"http://127.0.0.1:8035/files/upload/x.jpg\", the row \"" +
                             textOf(*state.person(kJingJing), "avatar") + "\"");
    EXPECT_EQ(faults[1], std::string("names ") + kXiaoLu + " \"小雨\", the row \"小鹿\"");
}

// The audit derives what the rows give each listed fact by code of its own: a reply drawn wrong in
// one fact, as a renderer with a wrong rule would draw it, is a fault naming that fact.
TEST_F(WorldPeopleTest, TheAuditFindsEveryListedFactDrawnUnlikeTheRows)
{
    const auto state = world->snapshot();
    const auto viewer = viewerOf(state, {{"token", kXiaoKe}});
    // Joins the faults about people and those about gods' cards into one text, so a case needn't
    // say which of the two audits finds it.
    const auto audit = [&](const nlohmann::json& reply) {
        auto faults = auditPeople(state, reply, kPeopleNow, viewer);
        const auto cards = auditGodCards(state, reply);
        faults.insert(faults.end(), cards.begin(), cards.end());
        return test::faultReport(faults);
    };
    const auto searched = call("SearchUser", {{"token", kXiaoKe}, {"keyword", "小鹿"}, {"pageno", "0"}, {"pagesize", "100"}});
    const auto gods = call("GetCategoryGodList", {{"token", kXiaoKe}, {"city_name", "上海"}, {"gender", ""}, {"data_type", "1"}, {"pageno", "0"}});
    // Both replies must be without fault before they are altered. Otherwise a fault found below
    // could have been there from the start.
    ASSERT_EQ(audit(searched), "");
    ASSERT_EQ(audit(gods), "");
    struct Case {
        const nlohmann::json* reply;
        const char* key;
        nlohmann::json drawn;
        const char* fault;
    };
    // Each case changes one fact of a reply and names a piece of the fault expected. The god cases
    // leave out the name, since they alter whichever god the list shows first.
    const Case cases[] = {
        {&searched, "nickname", "小路", "names 3c59dc048e8850243be8079a5c74d079 \"小路\", the row \"小鹿\""},
        {&searched, "avatar", "http://127.0.0.1:8035/files/upload/avatar-1.jpg", "shows 小鹿's avatar as"},
        {&searched, "gender", "2", "shows 小鹿's gender as \"2\""},
        {&searched, "age", "99", "shows 小鹿's age as \"99\""},
        {&searched, "distance", "1", "shows 小鹿's distance as \"1\""},
        {&searched, "times", "99天前", "shows 小鹿's times as \"99天前\""},
        {&searched, "is_god", "0", "shows 小鹿's is_god as \"0\""},
        {&searched, "god_icons", nlohmann::json::array(), "shows 小鹿's god_icons as []"},
        {&gods, "comment_rate", "1.0", "'s comment_rate as \"1.0\""},
        {&gods, "price", "1", "'s price as \"1\""},
    };
    for (const auto& c : cases) {
        auto broken = *c.reply;
        bool drawn = false;
        // Changes only the first object that has both a nickname and the key. The nickname keeps
        // the change to a listed person, and the flag keeps later objects as they were.
        forEachObjectIn(broken, [&](nlohmann::json& listed) {
            if (!drawn && listed.contains("nickname") && listed.contains(c.key)) {
                listed[c.key] = c.drawn;
                drawn = true;
            }
        });
        // If no object held the key, the reply would be unaltered and the case would test nothing.
        ASSERT_TRUE(drawn) << c.key;
        EXPECT_NE(audit(broken).find(c.fault), std::string::npos) << c.key << "\n" << audit(broken);
    }

    // Someone sees what he hides; no one else does.
    constexpr const char* kTaoTao = "2c9f1a7e5b3d4c6f8a0b1c2d3e4f5a65"; // hides her distance
    const auto ownProfile = call("GetUserProfile", {{"token", kTaoTao}, {"user_token", kTaoTao}, {"lat", "31.2304"}, {"lng", "121.4737"}});
    // The same place as in the call, since the audit works out distances from where the viewer
    // stands.
    const Viewer herself{kTaoTao, Position{31.2304, 121.4737}};
    EXPECT_EQ(test::faultReport(auditPeople(state, ownProfile, kPeopleNow, herself)), "");
    // The reply is the same one, now seen by 小柯 from the same place. What was right for her
    // becomes a fault, so only the viewer decides.
    EXPECT_NE(test::faultReport(auditPeople(state, ownProfile, kPeopleNow, {kXiaoKe, herself.at})).find("shows 桃桃's hidden distance"),
              std::string::npos);
    // The opposite mistake: hiding her own distance from her is a fault as well.
    auto blanked = ownProfile;
    blanked["result"]["distance"] = "";
    EXPECT_NE(test::faultReport(auditPeople(state, blanked, kPeopleNow, herself)).find("shows 桃桃's distance as \"\", the row \""),
              std::string::npos);
}

// The list's length and the count in the god's profile must come from the same rows: 20 on the
// first page and 6 on the second make 26.
TEST_F(WorldPeopleTest, LovesAreRowsThatTheGodsCountsAndTheirLoveListShow)
{
    const auto loveList = [this](const char* page, const char* size = "20") {
        return call("GetGodLoveLog", {{"token", kXiaoKe}, {"god_id", "2001"}, {"pageno", page}, {"pagesize", size}});
    };
    // Reads the count as 小鹿 sees it on 小柯's profile, while the list is the one 小柯 gets himself.
    const auto loveCount = [this] {
        return textOf(call("GetUserProfile", {{"token", kXiaoLu}, {"user_token", kXiaoKe}})["result"]["god_model"], "love_count");
    };
    const auto love = [this](const char* lover, const char* godId = "2001") {
        return call("CreateGodLoveLog", {{"token", lover}, {"god_id", godId}});
    };
    const auto first = loveList("0")["result"];
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(loveList("1")["result"].size(), 6u);
    EXPECT_EQ(loveList("2")["result"], nlohmann::json::array()) << "past the end";
    EXPECT_EQ(loveCount(), "26") << "the count is that of the rows";
    EXPECT_GE(textOf(first[0], "create_time"), textOf(first[19], "create_time")) << "newest first";
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const nlohmann::json& row) { return textOf(row, "token") == kMuMu; }))
        << "木木 loved him the day before";

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    // The calls run while the table is being filled, before the loop looks at them. All of them
    // are made by the time the count is read again.
    const Refusal refusals[] = {
        {"a god no one is", love(kXiaoLu, "999999"), "8020"},
        {"a love of one's own god", love(kXiaoKe), "8020"},
        {"no session", love("no-such-token"), "10001"},
        {"another god's list", call("GetGodLoveLog", {{"token", kXiaoLu}, {"god_id", "2001"}, {"pageno", "0"}}), "8020"},
        {"a page of no size", loveList("0", "x"), "8020"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what;
        EXPECT_FALSE(textOf(refusal.reply, "msg").empty()) << refusal.what;
    }
    // Still 26, so neither the love for an unknown god nor the one for himself was kept.
    EXPECT_EQ(loveCount(), "26") << "no refusal gave a love";

    ASSERT_EQ(code(love(kXiaoLu)), "8000");
    EXPECT_EQ(loveCount(), "27");
    EXPECT_EQ(textOf(loveList("0")["result"][0], "nickname"), "小鹿") << "the newest love leads";
    // One person can love a god once. The second try is refused and the count stays at 27.
    EXPECT_EQ(code(love(kXiaoLu)), "8020") << "a second love";
    EXPECT_EQ(loveCount(), "27");
}

// Compares a chat partner's identity with the rows for a god, then for someone who is none. The
// offer to order depends on that difference.
TEST_F(WorldPeopleTest, AChatsIdentityShowsThePartnersCardsAndFollowsFromTheRows)
{
    constexpr const char* kXiaoYu = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f"; // 小雨, a god whom 小柯 follows
    const auto state = world->snapshot();
    const auto identity = call("GetChatUserIdentity", {{"token", kXiaoKe}, {"user_token", kXiaoYu}})["result"];
    const auto cards = godCategoryCards(state, *state.person(kXiaoYu));
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(identity["god_model"]["cat_list"], cards) << "the cards of her rows, not the fixture's";
    // The offer in the chat is taken from the god's first card, so its price and category must
    // belong together.
    EXPECT_EQ(textOf(identity["down_order"], "price"), textOf(cards[0], "price"));
    EXPECT_EQ(textOf(identity["down_order"], "play_category"), textOf(cards[0], "cat_id"));
    EXPECT_EQ(textOf(identity, "is_god"), "1");
    // The two follows are separate facts, one for each direction, and swapping the two tokens in
    // either check would mix them up.
    EXPECT_EQ(textOf(identity, "is_followed"), followsPerson(state, kXiaoKe, kXiaoYu) ? "1" : "0");
    EXPECT_EQ(textOf(identity, "ta_followed_me"), followsPerson(state, kXiaoYu, kXiaoKe) ? "1" : "0");
    // Someone who is no god offers no cards.
    const auto other = call("GetChatUserIdentity", {{"token", kXiaoKe}, {"user_token", kAShi}})["result"];
    EXPECT_EQ(textOf(other, "is_god"), "0");
    // The list of cards is present but empty, while the offer below is absent altogether. A reader
    // of the reply has to deal with both forms.
    EXPECT_EQ(other["god_model"]["cat_list"], nlohmann::json::array());
    EXPECT_FALSE(other.contains("down_order")) << "no offer to order him";
    EXPECT_EQ(textOf(other, "ismy_ordernumber"), kNoChatOrderHeader) << "no order header";
}

// Sets a remark, tries three that are refused, then removes it. The row is read directly from the
// world.
TEST_F(WorldPeopleTest, ARemarkIsTheCallersRowOfItsOwnAndAnEmptyOneRemovesIt)
{
    const auto remark = [this](const std::string& token, const std::string& of, const std::string& alias) {
        return code(call("SetNameAlias", {{"token", token}, {"user_token", of}, {"alias_name", alias}}));
    };
    const auto kept = [this]() -> std::string {
        const auto state = world->snapshot();
        // A remark's key is the caller's token, a colon and the other person's token, so two
        // callers can name the same person differently.
        const auto* row = state.row("remarks", std::string(kXiaoKe) + ":" + kXiaoLu);
        return row ? textOf(*row, "alias_name") : "none";
    };
    ASSERT_EQ(remark(kXiaoKe, kXiaoLu, "鹿鹿"), "8000");
    EXPECT_EQ(kept(), "鹿鹿");
    EXPECT_EQ(remark(kXiaoKe, "no-such-person", "谁"), "8020");
    EXPECT_EQ(remark(kXiaoKe, kXiaoKe, "我"), "8020") << "no remark of oneself";
    EXPECT_EQ(remark("no-such-token", kXiaoLu, "鹿鹿"), "10001");
    ASSERT_EQ(remark(kXiaoKe, kXiaoLu, ""), "8000");
    // "none" stands for a missing row. A row kept with an empty alias would give an empty text and
    // fail here.
    EXPECT_EQ(kept(), "none");
}

TEST_F(WorldPeopleTest, AGodsPageReadsARequestThatNoOneHasAnsweredYet)
{
    // A request kept before any god responded holds no "responses" yet; the god's page still opens.
    const auto seed = dataRoot() / "seed";
    std::filesystem::copy(defaultSeedFolder(), seed);
    auto requests = nlohmann::json::object();
    // Requests the seed may already hold are kept, and the new one is added to them, so the world
    // starts with the rest of its data unchanged.
    if (std::filesystem::exists(seed / "requests.json"))
        requests = nlohmann::json::parse(std::ifstream(seed / "requests.json"));
    // Holds no "responses" field at all, which is a different case from an empty list of them.
    requests["unanswered"] = {{"id", "unanswered"}, {"buyer", kXiaoKe}, {"status", "open"}, {"play_category", "1"}};
    std::ofstream(seed / "requests.json") << requests.dump();
    World seeded(defaultFixturesFolder(), std::nullopt, false, [] { return kPeopleNow; }, seed);
    const auto page = seeded.answer("GetSelectGodInfo", {{"token", kXiaoKe}, {"god_id", "6001"}, {"pageno", 0}});
    EXPECT_EQ(code(page), "8000") << page;
    EXPECT_TRUE(page["result"].contains("god_info")) << page;
}

// Damages a copied seed in three ways and expects the constructor to throw each time, so that no
// half-filled world comes into being.
TEST_F(WorldPeopleTest, ASeedFolderThatCannotBeReadWhollyStopsTheWorldFromStarting)
{
    // A world without its people would answer every list with strangers; it does not start.
    struct Broken {
        const char* what;
        // Does the damage to a whole copy of the seed, given that folder's path.
        std::function<void(const std::filesystem::path&)> breakSeed;
    };
    const Broken cases[] = {
        {"a folder that is not there", [](const std::filesystem::path& seed) { std::filesystem::remove_all(seed); }},
        {"a file of no kind of the world", [](const std::filesystem::path& seed) { std::ofstream(seed / "strangers.json") << "{}"; }},
        {"a file that is no JSON", [](const std::filesystem::path& seed) { std::ofstream(seed / "people.json") << "{\"cut\": "; }},
    };
    for (const auto& broken : cases) {
        const auto seed = dataRoot() / "broken-seed";
        // Clears away what the last case left, so each case begins with a complete seed and fails
        // for its own reason alone. Removing a folder that isn't there is no error.
        std::filesystem::remove_all(seed);
        std::filesystem::copy(defaultSeedFolder(), seed);
        broken.breakSeed(seed);
        EXPECT_THROW(World(defaultFixturesFolder(), std::nullopt, false, [] { return kPeopleNow; }, seed), std::runtime_error) << broken.what;
    }
}

} // namespace
} // namespace devserver

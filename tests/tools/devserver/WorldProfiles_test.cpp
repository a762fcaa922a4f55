// A profile shows its person as their row has them, and the caller's relations to them as the
// relation rows have them, whatever the fixture draws.
#include "devserver/Fixtures.h"
#include "devserver/World.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPeopleAudit.h"
#include "devserver/WorldPlaces.h"

#include "tools/devserver/FaultReport.h"
#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace devserver {
namespace {

// Asks a world for profiles, chat identities, feed pages and grab lists and holds the replies
// against the people rows of a snapshot of that world, so that a fixture's own drawing of a person
// cannot pass unnoticed. Several tests walk all people rows and ask for each token through
// profile(). Two tests change the world first, one by calls and one by act, and then ask anew,
// since a reply already held does not change. The last test hands a made-up reply to auditPeople
// and renderPeople, which have to agree on what differs from the rows.
constexpr const char* kProfileViewer = "9f86d081884c7d659a2feaa0c55ad015";     // 小柯, who stars 糖糖
constexpr const char* kProfileXiaoLu = "3c59dc048e8850243be8079a5c74d079";     // 小鹿, god 301, an account 小柯 follows
constexpr const char* kProfileJingJing = "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9";   // 静静, user 30003
constexpr const char* kProfileAJie = "3e9a5c7b1d2f4a6c8e0b2d4f6a8c0e2b";       // 阿杰, a buyer
constexpr const char* kProfileTangTang = "5b2e7d9c1a3f4e6b8d0c2a4e6f8b0d2c";   // 糖糖, whom 小柯 stars
constexpr const char* kProfileXiaoYu = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f";     // 小雨, who follows 小柯
constexpr const char* kProfileLaoK = "9d4a6c8e0b2d4f6a8c0e2b4d6f8a0c2e";       // 老K
constexpr std::time_t kProfilesNow = 1716170400;                        // 2024-05-20 10:00 in the service's zone

// The facts of a person a profile shows under their row's own keys.
const char* const kProfileRowFacts[] = {"nickname", "avatar", "gender", "birthday", "sign", "user_id", "lat", "lng", "position", "school", "hobbies"};

class WorldProfilesTest : public kvr::test::PlatformTest {
protected:
    // gtest makes a new fixture object for each test, so each builds its own World here instead of
    // sharing one whose follows, stars and places another test has changed. The clock given to it
    // stands still at kProfilesNow, which keeps texts such as 18分钟前 the same on every run.
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kProfilesNow; });
    }

    // Asks as 小柯 unless a test names another viewer, and copies out the result alone. The reply's
    // code is not looked at here, so a refused request shows only as facts missing in the caller's
    // checks.
    nlohmann::json profile(const std::string& token, const std::string& viewer = kProfileViewer)
    {
        return world->answer("GetUserProfile", {{"token", viewer}, {"user_token", token}})["result"];
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldProfilesTest, EveryProfileShowsItsPersonsRowWhetherTheFixtureDrawsItOrNot)
{
    // Everyone of the world.
    const auto state = world->snapshot();
    std::set<std::string> tokens;
    for (const auto& [token, row] : state.rows("people").items())
        tokens.insert(token);
    // A distance depends on who asks, so the expected one is worked out for the same viewer that
    // profile() uses by default.
    const auto from = positionOf(*state.person(kProfileViewer));
    for (const auto& token : tokens) {
        const auto* row = state.person(token);
        // A null row would be dereferenced below, so this check ends the test, while the EXPECT
        // checks after it let the loop go on and report every person and fact that differs in one
        // run.
        ASSERT_NE(row, nullptr) << token;
        const auto shown = profile(token);
        for (const char* fact : kProfileRowFacts)
            EXPECT_EQ(textOf(shown, fact), textOf(*row, fact)) << textOf(*row, "nickname") << " " << fact;
        EXPECT_EQ(textOf(shown, "distance"), distanceFrom(*row, {kProfileViewer, from})) << textOf(*row, "nickname");
        // A row may lack is_god or hold something other than "1"; the profile still has to say a
        // plain "0" then, and carry no god_model. Both checks hang on the row's flag, so neither
        // can drift from the other.
        EXPECT_EQ(textOf(shown, "is_god"), textOf(*row, "is_god") == "1" ? "1" : "0") << textOf(*row, "nickname");
        EXPECT_EQ(shown.contains("god_model"), textOf(*row, "is_god") == "1") << textOf(*row, "nickname");
    }
    // What the fixture had otherwise.
    EXPECT_EQ(textOf(profile(kProfileJingJing), "user_id"), "30003");
    EXPECT_EQ(textOf(profile(kProfileAJie), "is_god"), "0");
    EXPECT_FALSE(profile(kProfileAJie).contains("god_model")) << "no god card for someone who is no god";
    const auto identity = world->answer("GetChatUserIdentity", {{"token", kProfileViewer}, {"user_token", kProfileAJie}})["result"];
    EXPECT_EQ(textOf(identity, "is_god"), "0") << "his chat says the same";
    EXPECT_NE(textOf(profile(kProfileJingJing), "distance"), "2500") << "metres from the caller, not the fixture's";
    EXPECT_EQ(textOf(profile(kProfileLaoK), "lat"), "31.2105");
}

// Everyone of the world was online some time before it started (a god of a category's recommended
// row too), so no profile reads "0.6km|" with nothing after the bar; only a person who hides it
// (all of himself, or his time on his god card, as 星野 does) shows none.
TEST_F(WorldProfilesTest, EveryProfileSaysWhenItsPersonWasLastOnlineUnlessTheyHide)
{
    const auto state = world->snapshot();
    for (const auto& [token, row] : state.rows("people").items()) {
        const auto shown = textOf(profile(token), "time_hint");
        // The check below works both ways: a hint missing for someone who does not hide fails, and
        // so does a hint shown for someone who does. People without a god card get an empty object
        // here, so for them only the hidden flag of the row counts.
        const bool hides = row.value("hidden", false) || textOf(row.value("god_card", nlohmann::json::object()), "is_hidden_time") == "1";
        EXPECT_EQ(shown.empty(), hides) << textOf(row, "nickname") << " " << shown;
    }
    // Counted back from the fixed clock: at 10:00, 18 minutes ago is about 09:42.
    EXPECT_EQ(textOf(profile("5e0c2a9b7d1f4e3a8c6b2d0e9f7a1c31"), "time_hint"), "18分钟前") << "夏至";
}

// A profile's header measures its distance from the place the profile names, so everyone a list
// shows at a distance (Momo, 2.0km in 小柯's contacts) stands at a place at that distance, not at
// none, which the page reads as "12956.0km"; the service's customer services too, at its office.
TEST_F(WorldProfilesTest, EveryProfileAtADistanceNamesThePlaceItIsMeasuredFrom)
{
    const auto state = world->snapshot();
    const auto from = positionOf(*state.person(kProfileViewer));
    ASSERT_TRUE(from);
    for (const auto& [token, row] : state.rows("people").items()) {
        const auto shown = profile(token);
        const auto distance = textOf(shown, "distance");
        // Someone shown without a distance needs no place, so only the others are held to the
        // rule.
        if (distance.empty())
            continue;
        // The place is read from the profile itself, not from the row, because the page has
        // nothing else to measure from. It must be there before it is dereferenced two lines down.
        const auto at = positionOf(shown);
        ASSERT_TRUE(at) << textOf(row, "nickname") << " at " << distance << " m from nowhere";
        // Whole metres as text, rounded to the nearest: 1970.4 would have to read "1970".
        EXPECT_EQ(distance, std::to_string(std::lround(metresBetween(*from, *at)))) << textOf(row, "nickname");
    }
    // Between 1955 and 1985 metres, the whole span of which still rounds to 2.0km.
    EXPECT_NEAR(std::stod(textOf(profile("000000000000000000000000f0110009"), "distance")), 1970, 15) << "Momo, as her list row had her";
    for (const char* service : {"14b4fc59ca7caafaa234459091d3048f", "e06fe9c1afbd91293cbe1d300ac239ab"})
        EXPECT_EQ(textOf(profile(service), "distance"), "2500") << "官方客服 and 大神客服, at the service's office";
}

TEST_F(WorldProfilesTest, TheCallersRelationsToTheProfilesPersonAreThoseOfTheRelationRows)
{
    // Reads the four relations in a fixed order, from the viewer's side. The last one sits on the
    // god card, so the empty default keeps the lookup valid for a person who has none.
    const auto flags = [this](const std::string& token, const std::string& viewer) {
        const auto shown = profile(token, viewer);
        return std::vector<std::string>{textOf(shown, "is_followed"), textOf(shown, "ta_followed_me"), textOf(shown, "is_star"),
                                        textOf(shown.value("god_model", nlohmann::json::object()), "is_loved")};
    };
    using Flags = std::vector<std::string>;
    // followed, followed back, starred, loved
    EXPECT_EQ(flags(kProfileTangTang, kProfileViewer), (Flags{"1", "0", "1", "0"})) << "a star friend";
    EXPECT_EQ(flags(kProfileXiaoYu, kProfileViewer), (Flags{"1", "1", "0", "0"})) << "followed both ways";
    EXPECT_EQ(flags(kProfileXiaoLu, kProfileViewer), (Flags{"1", "0", "0", "0"}));
    // The same pair as two lines above, seen from the other end: 小柯's view says 小雨 follows him,
    // yet her own view of him shows no relation at all.
    EXPECT_EQ(flags(kProfileViewer, kProfileXiaoYu), (Flags{"0", "0", "0", "0"})) << "小雨 is no account: no relations";

    // God 301 is 小鹿, so these three calls add a love and a star from 小柯 and a follow from 小鹿 to
    // the one follow the seed has. Each is asserted, as the flags below mean nothing if one of
    // them was refused.
    ASSERT_EQ(test::code(world->answer("CreateGodLoveLog", {{"token", kProfileViewer}, {"god_id", "301"}})), "8000");
    ASSERT_EQ(test::code(world->answer("SetStarFriend", {{"token", kProfileViewer}, {"user_token", kProfileXiaoLu}, {"is_star", "1"}})), "8000");
    ASSERT_EQ(test::code(world->answer("FollowUser", {{"token", kProfileXiaoLu}, {"user_token", kProfileViewer}})), "8000");
    EXPECT_EQ(flags(kProfileXiaoLu, kProfileViewer), (Flags{"1", "1", "1", "1"}));
    // The two follow flags change places with the viewer and are both "1" here, while star and
    // love belong to the one who gave them.
    EXPECT_EQ(flags(kProfileViewer, kProfileXiaoLu), (Flags{"1", "1", "0", "0"})) << "小鹿 stars and loves no one";
    ASSERT_EQ(test::code(world->answer("SetStarFriend", {{"token", kProfileViewer}, {"user_token", kProfileXiaoLu}, {"is_star", "0"}})), "8000");
    // Taking the star back clears the third flag alone; follows and love stay.
    EXPECT_EQ(flags(kProfileXiaoLu, kProfileViewer), (Flags{"1", "1", "0", "1"}));
}

TEST_F(WorldProfilesTest, AGodsCardNamesTheCityWhereHisRowPlacesHimNow)
{
    // A lambda and not a stored value, so that each check asks for the profile again after a move.
    const auto currentCity = [this] { return textOf(profile(kProfileXiaoLu)["god_model"], "current_poi_city"); };
    EXPECT_EQ(currentCity(), "上海");
    // The place is captured by reference, so act has to run the change before moveTo returns. The
    // update overwrites only the keys it is given, here lat and lng, and leaves the rest of the
    // row alone.
    const auto moveTo = [this](nlohmann::json place) {
        world->act([&place](WorldState& state, std::time_t) {
            state.edit("people", kProfileXiaoLu)->update(place);
            return true;
        });
    };
    moveTo({{"lat", "39.9163"}, {"lng", "116.3972"}});
    EXPECT_EQ(currentCity(), "北京");
    // The keys stay in the row with empty texts, since an update cannot remove them; an empty
    // place must not leave the former city on the card.
    moveTo({{"lat", ""}, {"lng", ""}});
    EXPECT_EQ(currentCity(), "") << "no place, no city";
}

// Whether the caller may write to the profile's person is what the chat with them says, and a
// god's card shows his own switch for messages before an order (静静 takes none).
TEST_F(WorldProfilesTest, AProfileSaysWhetherTheCallerMayWriteAsTheChatDoes)
{
    const auto state = world->snapshot();
    // Two viewers, because the answer depends on the pair and not on the person alone.
    for (const char* viewer : {kProfileViewer, "6563b8d8b560b8698303a8dedc7295f6"})
        for (const auto& [token, row] : state.rows("people").items()) {
            const auto chat = world->answer("GetChatUserIdentity", {{"token", viewer}, {"user_token", token}})["result"];
            EXPECT_EQ(textOf(profile(token, viewer), "is_can_chat"), textOf(chat, "is_can_chat")) << viewer << " " << token;
        }
    // Two different facts: is_chat on the god card is the god's own switch, is_can_chat beside it
    // is the answer for this caller.
    EXPECT_EQ(textOf(profile(kProfileJingJing)["god_model"], "is_chat"), "0");
    EXPECT_EQ(textOf(profile(kProfileXiaoLu)["god_model"], "is_chat"), "1");
    EXPECT_EQ(textOf(profile(kProfileJingJing, "6563b8d8b560b8698303a8dedc7295f6"), "is_can_chat"), "0")
        << "阿试 has no order with her";
}

TEST_F(WorldProfilesTest, AUsersFeedListIsEveryFeedOfTheirRowsNewestFirstAPageOfTheAskedSizeAtATime)
{
    const auto ids = [](const nlohmann::json& rows) {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(textOf(row, "id"));
        return found;
    };
    // Callers give only the paging fields, so a test can leave pageno or pagesize out; the viewer
    // and the feeds' owner are the same throughout.
    const auto page = [this](nlohmann::json paging) {
        paging["token"] = kProfileViewer;
        paging["user_token"] = kProfileXiaoYu;
        return world->answer("GetUserDongTaiList", std::move(paging));
    };
    using FeedIds = std::vector<std::string>;
    // The order is compared too. The ids rise although the list runs newest first, so an id says
    // nothing about a feed's age. Without a pagesize all four fit on the page.
    EXPECT_EQ(ids(page({{"pageno", "0"}})["result"]), (FeedIds{"9101", "9102", "9111", "9112"}));
    EXPECT_EQ(ids(page({{"pageno", "0"}})["result"]), ids(profile(kProfileXiaoYu)["dongtai_list"])) << "the profile's latest feeds";
    EXPECT_EQ(ids(page({{"pageno", 0}, {"pagesize", "2"}})["result"]), (FeedIds{"9101", "9102"}));
    // Pages count from 0, so page 1 of size 2 passes over two feeds and gives the third and
    // fourth; page 2 passes over all four and is empty, not refused. The page number is taken as a
    // number or as text.
    EXPECT_EQ(ids(page({{"pageno", 1}, {"pagesize", "2"}})["result"]), (FeedIds{"9111", "9112"}));
    EXPECT_TRUE(page({{"pageno", "2"}, {"pagesize", "2"}})["result"].empty()) << "past the end";
    // A page size of zero is refused and not read as an empty page.
    EXPECT_EQ(test::code(page({{"pagesize", "0"}})), "8020");
}

TEST_F(WorldProfilesTest, TheGrabListsCustomersArePeopleOfTheRowsEachUnderTheirOwnName)
{
    const auto state = world->snapshot();
    std::set<std::string> customers;
    for (const char* page : {"0", "1"}) {
        const auto rows = world->answer("GodGetRequestList", {{"token", kProfileViewer}, {"god_id", "2001"}, {"pageno", page}})["result"];
        for (const auto& row : rows) {
            const auto* customer = state.person(textOf(row, "customer_token"));
            ASSERT_NE(customer, nullptr) << row;
            EXPECT_EQ(textOf(row, "customer_nickname"), textOf(*customer, "nickname")) << row;
            EXPECT_EQ(textOf(row, "customer_avatar"), textOf(*customer, "avatar")) << row;
            EXPECT_EQ(textOf(row, "customer_gender"), textOf(*customer, "gender")) << row;
            EXPECT_EQ(textOf(row, "user_id"), textOf(*customer, "user_id")) << row;
            customers.insert(textOf(*customer, "nickname"));
        }
    }
    // The names of both pages, each once. This also fails if the lists come back empty, when the
    // loop above would have checked nothing.
    EXPECT_EQ(customers, (std::set<std::string>{"阿捷", "小茉", "木子", "杰森", "小溪"}));
}

TEST_F(WorldProfilesTest, AListingShowsItsPersonsIdPlaceGodStateIconsAndDistanceUnderEveryViewButAFeedsOwn)
{
    const auto state = world->snapshot();
    const auto& jingJing = *state.person(kProfileJingJing);
    const Position from{31.2304, 121.4737};
    // One person under three views: a plain listing keyed by user_token, a request with customer_
    // keys, and a feed. Each holds values unlike the row, and some that must stay as they are.
    nlohmann::json reply{
        {"people", {{{"user_token", kProfileJingJing}, {"nickname", "?"}, {"user_id", "30006"}, {"is_god", "0"}, {"distance", "2500"},
                     {"lat", "0"}, {"lng", "0"}, {"god_icons", nlohmann::json::array()}}}},
        {"requests", {{{"customer_token", kProfileJingJing}, {"customer_nickname", "阿杰"}, {"customer_avatar", ""}, {"customer_gender", "1"},
                       {"customer_age", "24"}, {"user_id", "5301"}}}},
        {"feeds", {{{"user_token", kProfileJingJing}, {"nickname", "?"}, {"dongtai_type", "1"}, {"distance", "40"}, {"lat", "1"}, {"lng", "2"}}}}};
    // The audit has to come before renderPeople, which rewrites this same reply in place.
    const auto before = test::faultReport(auditPeople(state, reply, kProfilesNow, {"", from}));
    for (const std::string fault : {"shows 静静's user_id as \"30006\"", "shows 静静's is_god as \"0\"", "shows 静静's distance as \"2500\"",
                                    "shows 静静's lat as \"0\"", "shows 静静's god_icons as []", "names c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9 \"阿杰\"",
                                    "shows 静静's customer_gender as \"1\""})
        EXPECT_NE(before.find(fault), std::string::npos) << fault << "\n" << before;
    EXPECT_EQ(before.find("\"40\""), std::string::npos) << "a feed's distance is its own\n" << before;
    renderPeople(state, reply, kProfilesNow, {"", from});
    const auto& listed = reply["people"][0];
    EXPECT_EQ(listed["nickname"], "静静");
    EXPECT_EQ(listed["user_id"], "30003");
    EXPECT_EQ(listed["is_god"], "1");
    EXPECT_EQ(listed["lat"], textOf(jingJing, "lat"));
    EXPECT_EQ(listed["distance"], distanceFrom(jingJing, {"", from}));
    EXPECT_NE(listed["distance"], "2500");
    EXPECT_EQ(listed["god_icons"], nlohmann::json::array({"http://127.0.0.1:8035/files/upload/cat-101-icon.png"}));
    const auto& customer = reply["requests"][0];
    EXPECT_EQ(customer["customer_nickname"], "静静");
    EXPECT_EQ(customer["customer_avatar"], textOf(jingJing, "avatar"));
    EXPECT_EQ(customer["customer_gender"], "0");
    // The customer view keeps "5301", although 静静's own id is 30003 and the plain listing had its
    // "30006" replaced.
    EXPECT_EQ(customer["user_id"], "5301") << "a view shows only the facts it names";
    const auto& feed = reply["feeds"][0];
    EXPECT_EQ(feed["nickname"], "静静");
    EXPECT_EQ(feed["distance"], "40") << "where the feed was posted";
    EXPECT_EQ(feed["lat"], "1");
    // Finding nothing after the rendering shows that both share one idea of which facts a view
    // takes from the row: the feed's "40" and the customer's "5301" are still there and are no
    // faults.
    EXPECT_EQ(test::faultReport(auditPeople(state, reply, kProfilesNow, {"", from})), "");
}

} // namespace
} // namespace devserver

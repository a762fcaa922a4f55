// The world's rows by their facts (an account by its mobile, a person's feeds, aptitudes, orders and
// movements of money, a feed's loves, a group by its name and by its members) stay true to the rows: at every look during a call, after
// the call, after a failed call is rolled back, across a restart from the state file and a reset.
#include "devserver/World.h"
#include "devserver/WorldState.h"

#include "foundation/Digest.h"
#include "support/PlatformTest.h"
#include "tools/devserver/ReplyCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <memory>
#include <utility>
#include <vector>

namespace devserver {
namespace {

using test::code;
using Ids = std::vector<std::string>;

// A small world: account a (mobile 13900000001) wrote feed 1, which b loves, and loves the god
// 2001; a is the only member of group 61, "老群" (member row m1, photo p1, c's application m2, d's
// invitation i2 that replaced i1), applied for aptitude 5, bought order 9 of the god g, played by
// h, and signed up for an event with order 8, not paid yet.
WorldState smallWorld()
{
    // A braced list becomes an object when its elements are all pairs that start with a text, and
    // an array otherwise. So spent_invitations is an object leading from i1 to d, while gods is an
    // array holding "h", and members, with one more pair of braces, is an array of one object.
    return WorldState(nlohmann::json{
        {"users", {{"a", {{"token", "a"}, {"mobile", "13900000001"}}}}},
        {"aptitudes", {{"5", {{"id", "5"}, {"token", "a"}}}}},
        {"orders", {{"9", {{"detail", {{"user_token", "a"}, {"god_token", "g"}}}, {"gods", {"h"}}}}}},
        {"event_orders", {{"8", {{"order_status", "unpaid"}}}}},
        {"feeds", {{"1", {{"id", "1"}, {"user_token", "a"}}}}},
        {"feed_loves", {{"b:1", {{"lover", "b"}, {"dongtai_id", "1"}, {"count", "1"}}}}},
        {"loves", {{"a:2001", {{"god_id", "2001"}}}}},
        {"groups",
         {{"61",
           {{"detail", {{"name", "老群"}, {"members", {{{"user_token", "a"}, {"role", "1"}, {"group_member_id", "m1"}}}}, {"photo_list", {{{"id", "p1"}}}}}},
            {"applicants", {{{"group_member_id", "m2"}, {"user_token", "c"}}}},
            {"invitations", {{"d", {{"by", "a"}, {"invite_id", "i2"}}}}},
            {"spent_invitations", {{"i1", "d"}}}}}}},
    });
}

TEST(WorldIndexesTest, AnIndexShowsEveryWriteAtOnceAfterTheCallAndForgetsItWhenRolledBack)
{
    // One question to an index and the row ids it must give once the case's writes are made. An
    // empty list means the key finds nothing.
    struct Look {
        WorldIndex index;
        std::string key;
        Ids ids;
    };
    // The writes run on a new small world for each case, so no case sees what another wrote.
    struct Case {
        const char* what;
        std::function<void(WorldState&)> writes;
        std::vector<Look> looks;
    };
    const Case cases[] = {
        {"nothing written", [](WorldState&) {},
         {{WorldIndex::UsersByMobile, "13900000001", {"a"}},
          {WorldIndex::FeedsByAuthor, "a", {"1"}},
          {WorldIndex::FeedLovesByFeed, "1", {"b:1"}},
          {WorldIndex::LovesByGod, "2001", {"a:2001"}},
          {WorldIndex::GroupsByName, "老群", {"61"}},
          {WorldIndex::GroupsByMember, "a", {"61"}},
          {WorldIndex::AptitudesByPerson, "a", {"5"}},
          {WorldIndex::OrdersByParty, "a", {"9"}},
          {WorldIndex::OrdersByParty, "g", {"9"}},
          {WorldIndex::OrdersByParty, "h", {"9"}},
          {WorldIndex::EventOrdersByStatus, "unpaid", {"8"}},
          {WorldIndex::GroupsByEntry, groupEntryKey("members", "m1"), {"61"}},
          {WorldIndex::GroupsByEntry, groupEntryKey("photo_list", "p1"), {"61"}},
          {WorldIndex::GroupsByEntry, groupEntryKey("applicants", "m2"), {"61"}},
          {WorldIndex::GroupsByEntry, groupEntryKey("invitations", "i1"), {"61"}},
          {WorldIndex::GroupsByEntry, groupEntryKey("invitations", "i2"), {"61"}}}},
        {"a photo deleted", [](WorldState& world) { (*world.group("61"))["detail"]["photo_list"] = nlohmann::json::array(); },
         {{WorldIndex::GroupsByEntry, groupEntryKey("photo_list", "p1"), {}}}},
        {"a sign-up paid", [](WorldState& world) { (*world.edit("event_orders", "8"))["order_status"] = "paid"; },
         {{WorldIndex::EventOrdersByStatus, "unpaid", {}}, {WorldIndex::EventOrdersByStatus, "paid", {"8"}}}},
        {"a new feed", [](WorldState& world) { world.put("feeds", "2") = {{"id", "2"}, {"user_token", "a"}}; },
         {{WorldIndex::FeedsByAuthor, "a", {"1", "2"}}}},
        {"a feed given to another author",
         [](WorldState& world) { (*world.feed("1"))["user_token"] = "b"; },
         {{WorldIndex::FeedsByAuthor, "a", {}}, {WorldIndex::FeedsByAuthor, "b", {"1"}}}},
        {"a feed erased", [](WorldState& world) { world.erase("feeds", "1"); }, {{WorldIndex::FeedsByAuthor, "a", {}}}},
        {"a changed mobile", [](WorldState& world) { (*world.user("a"))["mobile"] = "13900000002"; },
         {{WorldIndex::UsersByMobile, "13900000001", {}}, {WorldIndex::UsersByMobile, "13900000002", {"a"}}}},
        {"a love taken back", [](WorldState& world) { world.erase("feed_loves", "b:1"); }, {{WorldIndex::FeedLovesByFeed, "1", {}}}},
        {"a group's new description", [](WorldState& world) { (*world.group("61"))["detail"]["group_desc"] = "新的介绍"; },
         {{WorldIndex::GroupsByName, "老群", {"61"}},
          {WorldIndex::GroupsByMember, "a", {"61"}},
          {WorldIndex::GroupsByEntry, groupEntryKey("members", "m1"), {"61"}}}},
        {"a renamed group", [](WorldState& world) { (*world.group("61"))["detail"]["name"] = "新群"; },
         {{WorldIndex::GroupsByName, "老群", {}}, {WorldIndex::GroupsByName, "新群", {"61"}}}},
        {"a member joining and the owner leaving",
         [](WorldState& world) { (*world.group("61"))["detail"]["members"] = {{{"user_token", "b"}, {"role", "0"}}}; },
         {{WorldIndex::GroupsByMember, "a", {}}, {WorldIndex::GroupsByMember, "b", {"61"}}}},
        {"rows without the facts",
         [](WorldState& world) {
             // Rows that lack a fact or hold it in the wrong shape must neither throw nor be filed
             // under an empty key. Here a feed has no author, a group is a bare text, and a
             // members entry is a text and not a list; group 61 must still be found by its member.
             world.put("feeds", "3") = {{"id", "3"}};
             world.put("groups", "62") = "no group";
             world.put("groups", "63") = {{"detail", {{"members", "nobody"}}}};
         },
         {{WorldIndex::FeedsByAuthor, "", {}}, {WorldIndex::GroupsByName, "", {}}, {WorldIndex::GroupsByMember, "a", {"61"}}}},
    };
    // Never written to, so it gives the answers that a rolled back world must return to.
    const auto original = smallWorld();
    for (const auto& [what, writes, looks] : cases) {
        auto kept = smallWorld();
        writes(kept);
        // Copied after the writes and before the first look, so the copy must carry both the
        // changed rows and what is needed to undo them.
        auto failed = kept;
        for (const auto& [index, key, ids] : looks) {
            // These looks also matter for what follows: they bring the indexes up to the new rows,
            // so the rollback has to turn back an index that has already moved.
            EXPECT_EQ(kept.idsBy(index, key), ids) << what << ": during the call, " << key;
            EXPECT_EQ(failed.idsBy(index, key), ids) << what << ": during the call that fails, " << key;
        }
        // The two worlds part here. takeChanges closes the call and keeps its writes, while
        // rollBack undoes them.
        kept.takeChanges();
        failed.rollBack();
        for (const auto& [index, key, ids] : looks) {
            EXPECT_EQ(kept.idsBy(index, key), ids) << what << ": after the call, " << key;
            // After the changed mobile, for example, 13900000001 must find a again and 13900000002
            // nobody, although the looks above saw the opposite.
            EXPECT_EQ(failed.idsBy(index, key), original.idsBy(index, key)) << what << ": rolled back, " << key;
        }
    }
}

TEST(WorldIndexesTest, ARowChangedThroughWhatEditGaveBeforeALookShowsAtTheNextLook)
{
    auto world = smallWorld();
    // The pointer is taken before the first look and written through after it. An index that took
    // the row as settled at that look would miss the write, so a row handed out for editing has to
    // be read again at a later look in the same call.
    auto* feed = world.feed("1");
    EXPECT_EQ(world.idsBy(WorldIndex::FeedsByAuthor, "a"), Ids{"1"});
    (*feed)["user_token"] = "b";
    // Both sides are checked: the old author must lose the feed as well as the new one gain it.
    EXPECT_EQ(world.idsBy(WorldIndex::FeedsByAuthor, "a"), Ids{});
    EXPECT_EQ(world.idsBy(WorldIndex::FeedsByAuthor, "b"), Ids{"1"});
}

TEST(WorldIndexesTest, AJournalsIndexTakesEveryRowAppendedAndLosesThoseARollbackTakesBack)
{
    WorldState world(nlohmann::json{{"movements", {{{"token", "a"}, {"cents", 1}}, {{"token", "b"}, {"cents", 2}}}}});
    // Gives the amounts in the order the index returns the rows, so a row missing, repeated or out
    // of order changes the result.
    const auto centsOf = [](const WorldState& held, const std::string& token) {
        std::vector<Cents> cents;
        for (const auto* movement : held.journalRowsBy(JournalIndex::MovementsByPerson, token))
            cents.push_back(movement->value("cents", Cents{0}));
        return cents;
    };
    using Moved = std::vector<Cents>;
    EXPECT_EQ(centsOf(world, "a"), Moved{1}) << "the journal the world starts with";
    world.append("movements", {{"token", "a"}, {"cents", 3}});
    EXPECT_EQ(centsOf(world, "a"), (Moved{1, 3})) << "during the call";
    // Ends the first call, so the row of 3 cents is kept and the rollback below reaches back only
    // to here.
    world.takeChanges();
    world.append("movements", {{"token", "a"}, {"cents", 4}});
    world.append("movements", {{"token", "c"}, {"cents", 5}});
    // Takes back both rows, one of a person who already had movements and one of a person who had
    // none.
    world.rollBack();
    EXPECT_EQ(centsOf(world, "a"), (Moved{1, 3})) << "rolled back";
    EXPECT_EQ(centsOf(world, "c"), Moved{}) << "rolled back";
    // The journal held three rows after the rollback, so this one takes the fourth place, where
    // a's row of 4 cents had been. An entry for that place left under a would now lead to c's row.
    world.append("movements", {{"token", "c"}, {"cents", 6}});
    EXPECT_EQ(centsOf(world, "c"), Moved{6}) << "a row appended where a rolled back one was";
    // Builds a second world from the document alone. Its indexes come from the rows and not from
    // the history of calls, so any difference below is something the first world's index kept or
    // lost wrongly.
    const WorldState restarted(world.document());
    for (const char* token : {"a", "b", "c"})
        EXPECT_EQ(centsOf(restarted, token), centsOf(world, token)) << "read back, " << token;
}

// Runs whole calls against a World with a state file, where the tests above work on a bare
// WorldState. open() may be called again in a test to restart the service on the same file.
class WorldIndexesServiceTest : public kvr::test::PlatformTest {
protected:
    static constexpr const char* kMobile = "13900000077";
    static constexpr const char* kFailedMobile = "13900000078";
    static constexpr const char* kGroupName = "索引群";
    static constexpr const char* kFailedGroupName = "回滚群";
    // No test here signs this account up, so it has to come with the fixtures.
    static constexpr const char* kBuyer = "9f86d081884c7d659a2feaa0c55ad015";

    void open(bool reset)
    {
        // The old world must be gone before the new one opens the same file. Assignment alone
        // would build the new one first and only then destroy the old.
        world.reset();
        world = std::make_unique<World>(defaultFixturesFolder(), dataRoot() / "world.sqlite", reset, [] { return kNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    // Returns the reply of the step that decided, either the refused code or the sign-up itself,
    // so a caller has one code to check.
    nlohmann::json signUp(const std::string& mobile)
    {
        // A number an account holds gets no code: that refusal says the number is taken.
        const auto texted = call("SendVericode", {{"mobile", mobile}, {"typeid", "1"}, {"client_is_validate", "1"}});
        if (code(texted) != "8000")
            return texted;
        return call("SignUp", {{"mobile", mobile}, {"password", password()}, {"nickname", "索引"}, {"vericode", "1234"}});
    }

    nlohmann::json createGroup(const std::string& name)
    {
        return call("CreateGroup", {{"token", kBuyer}, {"group_name", name}, {"group_desc", "一起玩"}, {"poi_name", "人民广场"},
                                    {"lat", "31.2304"}, {"lng", "121.4737"}, {"photo_key", "upload/group-index.jpg"}, {"tag", "桌游"}});
    }

    // Accounts sign up and sign in with the MD5 hex of the password, so both calls must take it
    // from here to match.
    static std::string password() { return ns::Digest::md5Hex("654321"); }

    static constexpr std::time_t kNow = 1716170400;
    std::unique_ptr<World> world;
};

TEST_F(WorldIndexesServiceTest, WhatACallMadeIsFoundAfterARestartAndNeitherAfterAResetNorWhenTheCallFailed)
{
    open(false);
    const auto signedUp = signUp(kMobile);
    ASSERT_EQ(code(signedUp), "8000") << signedUp;
    // Kept to show after the restart that signing in reaches this very account and not a new one.
    const auto token = textOf(signedUp["result"], "token");
    const auto posted = call("CreateDongTai", {{"token", token}, {"content", "留着"}});
    ASSERT_EQ(code(posted), "8000") << posted;
    ASSERT_EQ(code(createGroup(kGroupName)), "8000");
    // Replaces the answer to FollowUser with one that writes an account and a group and then
    // throws, leaving a call that fails with its work half done.
    world->standIn("FollowUser", [](WorldCall& call) -> std::optional<nlohmann::json> {
        call.world.put("users", "half-made") = {{"token", "half-made"}, {"mobile", kFailedMobile}};
        call.world.put("groups", "half-made") = {{"detail", {{"name", kFailedGroupName}}}};
        // Proves that the index had taken in the new account before the failure, so there is
        // something to take back.
        EXPECT_TRUE(call.world.userByMobile(kFailedMobile)) << "seen during the call";
        throw std::runtime_error("half way");
    });
    // The exception doesn't reach the test: the caller gets an ordinary reply with the failure
    // code.
    EXPECT_EQ(code(call("FollowUser", {{"token", kBuyer}, {"user_token", token}})), kCodeServiceFailed);
    // Signing up with the same mobile works only if the rollback took it out of the index as well
    // as out of the rows.
    EXPECT_EQ(code(signUp(kFailedMobile)), "8000") << "the failed call took no mobile";
    EXPECT_EQ(code(createGroup(kFailedGroupName)), "8000") << "nor a name";

    // A restart without a reset, so what follows must be found from rows read back from the file.
    open(false);
    EXPECT_EQ(code(signUp(kMobile)), "8020") << "the mobile is taken";
    // Finds the account by its mobile, and the reply's feed list then depends on finding feeds by
    // their author.
    const auto signedIn = call("SignIn", {{"mobile", kMobile}, {"password", password()}});
    ASSERT_EQ(code(signedIn), "8000") << signedIn;
    EXPECT_EQ(textOf(signedIn["result"], "token"), token);
    // Must stop the test if it fails, because the next line reads the first feed.
    ASSERT_EQ(signedIn["result"]["dongtai_list"].size(), 1u) << signedIn;
    EXPECT_EQ(textOf(signedIn["result"]["dongtai_list"][0], "content"), "留着");
    EXPECT_EQ(code(createGroup(kGroupName)), "8081") << "the name is taken";
    // Finds the group through its member, the buyer who created it. The large page keeps it from
    // being cut off behind groups he already had.
    const auto buyersGroups = call("GetUserGroup", {{"token", kBuyer}, {"pagesize", "100"}})["result"];
    EXPECT_TRUE(std::any_of(buyersGroups.begin(), buyersGroups.end(), [](const nlohmann::json& group) { return textOf(group, "name") == kGroupName; }))
        << buyersGroups;

    // The same file is opened with a reset, so the mobile and the name refused a moment ago must
    // be free again.
    open(true);
    EXPECT_EQ(code(signUp(kMobile)), "8000") << "a reset world has no such account";
    EXPECT_EQ(code(createGroup(kGroupName)), "8000") << "nor such a group";
}

} // namespace
} // namespace devserver

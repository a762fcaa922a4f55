/*
 * Drives the world's group calls end to end and checks that who may do what, and who sees what,
 * follows from the rows of each group. Each test starts from a freshly built World with a fixed
 * clock, sends calls by method name with the caller's token in the body, and then judges the
 * result by the reply code, by a later read or by a snapshot of the rows. Group 61 of the seed is
 * the main stage, seen by its owner, a member and an outsider. Tests that need a full or nearly
 * full group build their own world from an altered copy of the seed. Many tests depend on the
 * order of their steps, since each call acts on what the earlier ones left behind.
 */
#include "devserver/World.h"
#include "devserver/WorldGroups.h"

#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace devserver {
namespace {

using test::code;

constexpr const char* kOwnerOf61 = "3c59dc048e8850243be8079a5c74d079";  // 小鹿
constexpr const char* kMemberOf61 = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kOutsider = "6563b8d8b560b8698303a8dedc7295f6";   // 阿试
constexpr const char* kInvitableStranger = "000000000000000000000000004a9ca5";  // a person of the world in none of 61's rows
// A second such person, so that one call can invite two different people and ask for more places
// than are left.
constexpr const char* kOtherInvitableStranger = "000000000000000000000000004a9ca6";
constexpr std::time_t kGroupsNow = 1716170400;

class WorldGroupsTest : public kvr::test::PlatformTest {
protected:
    // Builds a new world for each test, so a group dissolved or renamed in one is whole again in
    // the next. The base class is set up first, and the clock always returns the same moment.
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kGroupsNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    // Gives just the result, so it suits calls expected to succeed; tests about refusals use
    // call() and look at the code. The token matters even for the same group, because the relation
    // in the reply is the asker's.
    nlohmann::json detail(const std::string& token, const std::string& id)
    {
        return call("GetGroupDetail", {{"token", token}, {"group_id", id}})["result"];
    }

    // Asks for 100 rows so that the caller's groups fit on one page. The service's order is kept,
    // and the creation test relies on it: the newest group comes first.
    std::vector<std::string> ownGroups(const std::string& token)
    {
        std::vector<std::string> ids;
        const auto rows = call("GetUserGroup", {{"token", token}, {"pagesize", "100"}})["result"];
        for (const auto& row : rows)
            ids.push_back(textOf(row, "id"));
        return ids;
    }

    // A world whose group 61 has `places` places and, when `invitedOutsider`, a waiting invitation
    // "9001" of 阿试.
    std::unique_ptr<World> worldWith61Of(const std::string& places, bool invitedOutsider)
    {
        // The counter gives each altered seed its own folder, seed-1, seed-2 and so on, so a test
        // can build two worlds without the second copy running into the files of the first.
        const auto seed = dataRoot() / ("seed-" + std::to_string(++seeds));
        std::filesystem::copy(defaultSeedFolder(), seed);
        auto groups = nlohmann::json::parse(std::ifstream(seed / "groups.json"));
        // The limit is text in the row, so it is passed as text. The group has ten members, so
        // "10" makes it full and "12" leaves two places.
        groups["61"]["detail"]["max_member_count"] = places;
        if (invitedOutsider) {
            // A waiting invitation stands in two places of the row: the list of invited tokens,
            // and the details kept under each token. Both are written, so that the row looks as if
            // the invitation had been made by a call.
            groups["61"]["invited"] = {kOutsider};
            groups["61"]["invitations"] = {{kOutsider, {{"by", kMemberOf61}, {"invite_id", "9001"}}}};
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this line,
        // before the World below reads it.
        std::ofstream(seed / "groups.json") << groups.dump();
        return std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kGroupsNow; }, seed);
    }

    std::unique_ptr<World> world;
    int seeds = 0;
};

TEST_F(WorldGroupsTest, EachCallerSeesTheRelationItsMemberRowGivesIt)
{
    // 1 is the owner, 2 a member and 0 someone outside the group.
    const std::pair<const char*, const char*> relations[] = {{kOwnerOf61, "1"}, {kMemberOf61, "2"}, {kOutsider, "0"}};
    for (const auto& [token, relation] : relations)
        EXPECT_EQ(textOf(detail(token, "61"), "user_group_relation"), relation) << token;
    // Asked as the outsider, so this also shows that the member list is open to people who are not
    // in the group.
    const auto members = detail(kOutsider, "61")["members"];
    EXPECT_EQ(textOf(detail(kOutsider, "61"), "member_count"), std::to_string(members.size())) << "the count is that of the members";
}

// A group keeps who is a member in which role; the detail draws each member from his people row, so
// a new name shows in every group at once, and a member who joins later is drawn the same way.
TEST_F(WorldGroupsTest, EachMemberIsDrawnFromHisPeopleRowAndTheGroupKeepsOnlyHisRole)
{
    const auto seeded = world->snapshot();
    for (const auto& [id, group] : seeded.rows("groups").items())
        for (const auto& member : group["detail"]["members"]) {
            // The keys are compared as an exact set, so a name or avatar copied into the group's
            // row would fail here even if it happened to be right.
            std::set<std::string> keys;
            for (const auto& [key, value] : member.items())
                keys.insert(key);
            EXPECT_EQ(keys, (std::set<std::string>{"group_member_id", "role", "user_token"})) << id << member;
        }

    // The name changes after the group was seeded, and the outsider joins after that. A detail
    // that kept its own copy of names would still show the old one.
    ASSERT_EQ(code(call("UpdateUserInfo", {{"token", kMemberOf61}, {"keyname", "nickname"}, {"keyvalue", "柯柯"}})), "8000");
    ASSERT_EQ(code(call("JoinGroup", {{"token", kOutsider}, {"group_id", "61"}, {"apply_content", "一起玩"}})), "8000");
    // Held in a variable because the group pointer taken next points into it.
    const auto asked = world->snapshot();
    const auto* applied = asked.group("61");
    ASSERT_TRUE(applied);
    // The newest application is the last in the list. Its group_member_id is what the owner's
    // decision has to name, not the applicant's token.
    const auto application = textOf(applied->at("applicants").back(), "group_member_id");
    ASSERT_EQ(code(call("AuditJoinGroupApply", {{"token", kOwnerOf61}, {"group_member_id", application}, {"agree", "1"}})), "8000");

    const auto state = world->snapshot();
    const auto members = detail(kOwnerOf61, "61")["members"];
    std::set<std::string> drawn;
    for (const auto& member : members) {
        // Looks up each listed member in the people rows and compares the three facts, so the test
        // holds for whoever the seed puts into the group.
        const auto* person = state.person(textOf(member, "user_token"));
        ASSERT_TRUE(person) << member;
        for (const char* fact : {"nickname", "avatar", "gender"})
            EXPECT_EQ(textOf(member, fact), textOf(*person, fact)) << fact << member;
        EXPECT_FALSE(textOf(member, "group_member_id").empty()) << member;
        drawn.insert(textOf(member, "nickname"));
    }
    EXPECT_TRUE(drawn.contains("柯柯")) << members;
    EXPECT_TRUE(drawn.contains("阿试")) << "the accepted applicant is drawn from his row" << members;
    EXPECT_EQ(std::ranges::count_if(members, [](const auto& member) { return textOf(member, "role") == "1"; }), 1) << "one owner";
}

TEST_F(WorldGroupsTest, OnlyTheOwnerChangesOrDissolvesTheGroup)
{
    struct Change {
        const char* method;
        nlohmann::json fields;
    };
    // The order matters: DissolveGroup comes last, because after it the group no longer answers
    // and the changes before it could not be tried.
    const Change changes[] = {
        {"UpdateGroupInfo", {{"group_name", "周末五排"}, {"group_desc", "只打排位"}}},
        {"UpdateGroupAvatar", {{"photo_key", "upload/group-61-new.jpg"}}},
        {"UploadGroupPhoto", {{"photo_key", "upload/group-61-album.jpg"}}},
        {"SetGroupHiddenStatus", {{"is_hidden", "1"}}},
        {"DissolveGroup", nlohmann::json::object()},
    };
    for (const auto& [method, fields] : changes) {
        // A plain member is refused with the same code as an outsider, so belonging to the group
        // is not enough. Both try before the owner does, while the group is still there.
        for (const char* other : {kMemberOf61, kOutsider}) {
            auto body = fields;
            body["token"] = other;
            body["group_id"] = "61";
            const auto reply = call(method, body);
            EXPECT_EQ(code(reply), "8021") << method << " by " << other << reply;
            EXPECT_FALSE(textOf(reply, "msg").empty()) << method;
        }
        auto body = fields;
        body["token"] = kOwnerOf61;
        body["group_id"] = "61";
        EXPECT_EQ(code(call(method, body)), "8000") << method;
    }
    // The last change was the owner's dissolving, so now even a member gets 8082 in place of the
    // detail.
    EXPECT_EQ(code(call("GetGroupDetail", {{"token", kMemberOf61}, {"group_id", "61"}})), "8082");
}

// What the rows let a member or the owner do stands for every group, whatever photo or member it
// names: a member leaves, the owner takes out a member and deletes a photo of her album.
TEST_F(WorldGroupsTest, TheRowsDecideWhoLeavesOrTakesOutAMemberOrAPhoto)
{
    struct Act {
        const char* method;
        const char* caller;
        nlohmann::json body;
    };
    // The three acts touch different rows, so none depends on the one before: a member's own
    // leaving, a removal by member row id, and a photo of another group with the same owner.
    const Act acts[] = {
        {"LeaveGroup", kMemberOf61, {{"group_id", "61"}}},
        {"GetOutGroupMember", kOwnerOf61, {{"group_id", "61"}, {"group_member_id", "508"}}}, // 5405's row in 61
        {"DeleteGroupPhoto", kOwnerOf61, {{"group_id", "64"}, {"photo_id", "640"}}},        // of 64, hers too
    };
    for (const auto& [method, caller, fields] : acts) {
        auto body = fields;
        body["token"] = caller;
        EXPECT_EQ(code(call(method, body)), "8000") << method << " " << body;
    }
    // The reply codes alone would not show that anything was stored, so each act is checked again
    // by a read: the leaver's own list, the member list of 61 and the album of 64.
    const auto left = ownGroups(kMemberOf61);
    EXPECT_EQ(std::count(left.begin(), left.end(), "61"), 0) << "小柯 left 61";
    const auto members = detail(kOwnerOf61, "61")["members"];
    EXPECT_TRUE(std::none_of(members.begin(), members.end(), [](const nlohmann::json& member) { return textOf(member, "user_token") == "5405"; }));
    EXPECT_TRUE(detail(kOwnerOf61, "64")["photo_list"].empty());
}

TEST_F(WorldGroupsTest, MembersInviteOutsidersDoNot)
{
    const nlohmann::json friends = {kInvitableStranger};
    EXPECT_EQ(code(call("InviteFriendJoinGroup", {{"token", kMemberOf61}, {"group_id", "61"}, {"friend_tokens", friends}})), "8000");
    // The stranger has been invited by the line above, yet the code is 8021 and not the 8020 given
    // for someone already invited: the caller's right comes before the question of who is named.
    EXPECT_EQ(code(call("InviteFriendJoinGroup", {{"token", kOutsider}, {"group_id", "61"}, {"friend_tokens", friends}})), "8021");
}

TEST_F(WorldGroupsTest, AnInvitationNamesSomeoneTheWorldKnowsOutsideTheGroupAndTakesAPlace)
{
    // Group 61: ten members and twelve places.
    const auto seeded = worldWith61Of("12", false);
    struct Case {
        const char* what;
        nlohmann::json friends;
        const char* code;
    };
    // The cases run in order on one world and use up its two free places. The outsider takes the
    // first. Two strangers then ask for 10 + 1 + 2 = 13 of 12 and are refused as a whole. One
    // stranger named twice counts once and takes the last place, after which nobody fits.
    const Case cases[] = {
        {"a token no person has", {"no-such-person"}, "8020"},
        {"a member", {"5301"}, "8020"},
        {"an outsider", {kOutsider}, "8000"},
        {"one invited already", {kOutsider}, "8020"},
        {"more than the places the members and the waiting invitation leave", {kInvitableStranger, kOtherInvitableStranger}, "8020"},
        {"the last free place", {kInvitableStranger, kInvitableStranger}, "8000"},
        {"anyone into a group whose places are all taken", {kOtherInvitableStranger}, "8020"},
    };
    for (const auto& each : cases) {
        const auto reply = seeded->answer("InviteFriendJoinGroup", {{"token", kMemberOf61}, {"group_id", "61"}, {"friend_tokens", each.friends}});
        EXPECT_EQ(code(reply), each.code) << each.what << ": " << reply;
    }
    // Just the two accepted people are in the row, each once. The call that was refused for asking
    // too much left neither of its names behind.
    const auto invited = seeded->snapshot().group("61")->value("invited", nlohmann::json::array());
    EXPECT_EQ(invited, nlohmann::json({kOutsider, kInvitableStranger}));
}

TEST_F(WorldGroupsTest, AnInvitationIntoAFullGroupIsSpentWithoutAJoin)
{
    // Group 61: ten members, ten places, and 阿试's invitation still waiting.
    const nlohmann::json answer{{"token", kOutsider}, {"invite_id", "9001"}, {"agree_status", "1"}};
    // Takes the world as an argument because this test builds two of them and neither is the
    // fixture's own.
    const auto memberCount = [](World& seeded) { return textOf(seeded.answer("GetGroupDetail", {{"token", kOutsider}, {"group_id", "61"}})["result"], "member_count"); };

    const auto answered = worldWith61Of("10", true);
    // The same answer is sent twice. The first time the full group refuses it with 8020; the
    // second time the code is 8081, so the failed attempt used the invitation up.
    EXPECT_EQ(code(answered->answer("ApproveJoinGroupInvite", answer)), "8020");
    EXPECT_EQ(memberCount(*answered), "10");
    EXPECT_EQ(code(answered->answer("ApproveJoinGroupInvite", answer)), "8081") << "the invitation is spent";

    // A friend of the world who accepts by themselves.
    const auto accepted = worldWith61Of("10", true);
    // Calls the join directly on the state inside act(), without going through a request. It
    // reports false because no place is free, and the check after it shows the invitation spent
    // just as on the other path.
    accepted->act([](WorldState& state, std::time_t now) {
        EXPECT_FALSE(joinByInvitation(state, "61", kOutsider, now));
        return true; // the invitation is spent all the same
    });
    EXPECT_EQ(memberCount(*accepted), "10");
    EXPECT_EQ(code(accepted->answer("ApproveJoinGroupInvite", answer)), "8081") << "the invitation is spent";
}

TEST_F(WorldGroupsTest, AnInvitationThatALaterOneReplacedIsSpent)
{
    // Sends an invitation as the owner and returns its id as kept in the group's row under the
    // invited person's token, so two rounds can be told apart.
    const auto invite = [this] {
        EXPECT_EQ(code(call("InviteFriendJoinGroup", {{"token", kOwnerOf61}, {"group_id", "61"}, {"friend_tokens", {kOutsider}}})), "8000");
        return textOf(world->snapshot().group("61")->at("invitations").at(kOutsider), "invite_id");
    };
    const auto answer = [this](const std::string& token, const std::string& id, const char* agree) {
        return code(call("ApproveJoinGroupInvite", {{"token", token}, {"invite_id", id}, {"agree_status", agree}}));
    };
    const auto first = invite();
    // Refusing, with agree_status 0, is an accepted answer and frees the person to be invited
    // again; without it the second invitation would name someone already invited.
    EXPECT_EQ(answer(kOutsider, first, "0"), "8000");
    const auto second = invite();
    ASSERT_NE(first, second);
    // The first invitation is already answered here, but a wrong caller still gets 8021: whose
    // invitation it is gets checked before whether it is spent.
    EXPECT_EQ(answer(kMemberOf61, first, "1"), "8021") << "only the invited answers";
    EXPECT_EQ(answer(kOutsider, first, "1"), "8081") << "the refused invitation stays answered";
    EXPECT_EQ(textOf(detail(kOutsider, "61"), "user_group_relation"), "0");
    // The new invitation works although an older one to the same person was refused, so it is the
    // id that is spent and not the person.
    EXPECT_EQ(answer(kOutsider, second, "1"), "8000");
    EXPECT_EQ(textOf(detail(kOutsider, "61"), "user_group_relation"), "2");
}

TEST_F(WorldGroupsTest, AJoinRequestToAFullGroupWaitsUntilAPlaceIsFree)
{
    // Group 61: ten members and ten places.
    const auto full = worldWith61Of("10", false);
    const auto memberCount = [&full] { return textOf(full->answer("GetGroupDetail", {{"token", kOutsider}, {"group_id", "61"}})["result"], "member_count"); };
    const auto asked = full->answer("JoinGroup", {{"token", kOutsider}, {"group_id", "61"}, {"apply_content", "想一起开黑"}});
    ASSERT_EQ(code(asked), "8000") << asked;
    std::string id;
    std::string memberId;
    // Copies the two ids out into strings while the state is at hand: the outsider's application,
    // and the row of the member who will make room.
    full->read([&](const WorldState& state) {
        for (const auto& application : state.group("61")->at("applicants"))
            if (textOf(application, "user_token") == kOutsider)
                id = textOf(application, "group_member_id");
        for (const auto& member : state.group("61")->at("detail").at("members"))
            if (textOf(member, "user_token") == kMemberOf61)
                memberId = textOf(member, "group_member_id");
    });
    ASSERT_FALSE(id.empty());
    ASSERT_FALSE(memberId.empty());
    // The same body is sent twice below, which shows that a refusal for want of a place leaves the
    // application waiting. An invitation in the same position is used up.
    const nlohmann::json accept{{"token", kOwnerOf61}, {"group_member_id", id}, {"agree", "1"}};

    EXPECT_EQ(code(full->answer("AuditJoinGroupApply", accept)), "8020") << "a full group takes no one more";
    EXPECT_EQ(memberCount(), "10");
    // The body names just the member's row, with no group id, so the group is found from the row.
    EXPECT_EQ(code(full->answer("GetOutGroupMember", {{"token", kOwnerOf61}, {"group_member_id", memberId}})), "8000");
    EXPECT_EQ(code(full->answer("AuditJoinGroupApply", accept)), "8000") << "the request waited for the free place";
    // Ten again: taking 小柯 out left nine, and the accepted applicant is the tenth.
    EXPECT_EQ(memberCount(), "10");
}

TEST_F(WorldGroupsTest, ACreatedGroupIsItsCreatorsAndOpensAsTheirs)
{
    // A complete, valid body. The refusal cases below change one field of it at a time, so each
    // refusal can be put down to that field.
    const nlohmann::json made{{"token", kOutsider}, {"game_id", ""},   {"group_name", "新来的群"}, {"group_desc", "一起玩"},
                              {"poi_name", "人民广场"}, {"lat", "31.2304"}, {"lng", "121.4737"}, {"photo_key", "upload/new-group.jpg"},
                              {"tag", "桌游"}};
    // Reads the number shown with the contacts, which has to agree with the length of the caller's
    // own group list before and after the creation.
    const auto groupCount = [this] { return call("GetFansAndFavoritesCount", {{"token", kOutsider}})["result"]["group_count"]; };
    const auto before = groupCount();
    ASSERT_EQ(code(call("CreateGroup", made)), "8000");
    const auto own = ownGroups(kOutsider);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(before, own.size() - 1) << "the contacts' count of groups is the caller's groups";
    EXPECT_EQ(groupCount(), own.size());
    // The new group stands first in its creator's list; the name checked two lines below confirms
    // that this is the right one.
    const auto id = own.front();
    const auto opened = detail(kOutsider, id);
    EXPECT_EQ(textOf(opened, "name"), "新来的群");
    EXPECT_EQ(textOf(opened, "tag"), "桌游");
    EXPECT_EQ(textOf(opened, "image"), "http://127.0.0.1:8035/files/upload/new-group.jpg");
    EXPECT_EQ(textOf(opened, "user_group_relation"), "1");
    EXPECT_EQ(textOf(opened, "member_count"), "1");
    ASSERT_EQ(opened["members"].size(), 1u);
    EXPECT_EQ(textOf(opened["members"][0], "nickname"), "阿试");
    // A stranger can open the new group and gets relation 0, so creating it makes nobody else a
    // member.
    EXPECT_EQ(textOf(detail(kMemberOf61, id), "user_group_relation"), "0");
    const auto othersGroups = ownGroups(kMemberOf61);
    EXPECT_TRUE(std::ranges::find(othersGroups, id) == othersGroups.end()) << "not in another's own list";
    EXPECT_EQ(code(call("UpdateGroupInfo", {{"token", kMemberOf61}, {"group_id", id}, {"group_name", "抢来的"}})), "8021");
    EXPECT_EQ(code(call("UpdateGroupInfo", {{"token", kOutsider}, {"group_id", id}, {"group_name", "改名了"}})), "8000");
    EXPECT_EQ(textOf(detail(kMemberOf61, id), "name"), "改名了");

    ASSERT_EQ(code(call("CreateGroup", made)), "8000");
    // The first group was renamed above, so the same body can be sent again without two groups
    // sharing a name. The front of the list must now be the newer group, with another id.
    EXPECT_NE(ownGroups(kOutsider).front(), id) << "each group its own id";

    struct Refusal {
        nlohmann::json fields;
        const char* code;
    };
    const Refusal refusals[] = {
        {{{"group_name", "周末台球"}}, "8081"}, // the name the service keeps for another group
        {{{"group_name", ""}}, "8020"},
        {{{"photo_key", ""}}, "8020"},
        {{{"token", "no-such-token"}}, "10001"},
    };
    for (const auto& [fields, expected] : refusals) {
        auto body = made;
        // update() overwrites the one field under test and leaves the rest of the valid body
        // alone.
        body.update(fields);
        const auto reply = call("CreateGroup", body);
        EXPECT_EQ(code(reply), expected) << fields;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << fields;
    }
    // A name of ten thousand characters and one made of control characters. The test doesn't fix
    // whether they are accepted, just that the service still answers with a code.
    for (const auto& odd : {std::string(10000, 'x'), std::string("\x01\x02\n\t")}) {
        auto body = made;
        body["group_name"] = odd;
        body["group_desc"] = odd;
        EXPECT_FALSE(code(call("CreateGroup", body)).empty());
    }
}

// 人民广场, where the seed's nearest groups stand.
const nlohmann::json kAtPeoplesSquare{{"lat", "31.231706"}, {"lng", "121.472644"}};

// Builds a full search body around a copy of the shared place, so tests can change single fields
// without touching each other. A tag list holding one empty string stands for no choice of tag.
nlohmann::json nearBody(const std::string& token, nlohmann::json tags, const std::string& page = "0")
{
    auto body = kAtPeoplesSquare;
    body.update({{"token", token}, {"tags", std::move(tags)}, {"pageno", page}, {"pagesize", "20"}, {"member_count", "1-200"},
                 {"game_id", nlohmann::json::array()}});
    return body;
}

std::vector<std::string> idsOfRows(const nlohmann::json& rows)
{
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(textOf(row, "id"));
    return ids;
}

TEST_F(WorldGroupsTest, NearGroupsAreTheChosenTagsNearestFirstAPageAtATime)
{
    const auto all = call("GetNearGroupList", nearBody(kOutsider, {""}))["result"];
    ASSERT_EQ(all.size(), 20u) << "a full first page";
    const auto second = call("GetNearGroupList", nearBody(kOutsider, {""}, "1"))["result"];
    ASSERT_FALSE(second.empty());
    // Distances are collected across both pages in order, so the sort check also covers the step
    // from the last row of page 0 to the first of page 1.
    std::vector<std::int64_t> metres;
    for (const auto* page : {&all, &second})
        for (const auto& row : *page) {
            metres.push_back(countFromText(textOf(row, "distance")));
            // The count in a list row has to be the one the group's own detail gives, so the two
            // can't drift apart.
            EXPECT_EQ(textOf(row, "member_count"), textOf(detail(kOutsider, textOf(row, "id")), "member_count")) << row;
        }
    EXPECT_TRUE(std::ranges::is_sorted(metres)) << "nearest first, over both pages";
    EXPECT_EQ(textOf(all[0], "distance"), "0") << "a group where the caller stands";
    const auto pages = idsOfRows(all);
    for (const auto& id : idsOfRows(second))
        EXPECT_TRUE(std::ranges::find(pages, id) == pages.end()) << id << " on two pages";
    EXPECT_TRUE(call("GetNearGroupList", nearBody(kOutsider, {""}, "9"))["result"].empty()) << "past the end";

    // Two tags widen the search: a group with either one belongs in the result.
    const auto billiards = call("GetNearGroupList", nearBody(kOutsider, {"台球", "桌游"}))["result"];
    ASSERT_FALSE(billiards.empty());
    for (const auto& row : billiards)
        EXPECT_TRUE(textOf(row, "tag") == "台球" || textOf(row, "tag") == "桌游") << row;
    // Narrows the range from 1-200 to 1-5, of which the upper end is checked.
    auto small = nearBody(kOutsider, {""});
    small["member_count"] = "1-5";
    const auto smallOnes = call("GetNearGroupList", small)["result"];
    for (const auto& row : smallOnes)
        EXPECT_LE(countFromText(textOf(row, "member_count")), 5) << row;

    struct BadField {
        const char* key;
        nlohmann::json value;
    };
    // One wrong field at a time in a valid body: text where a list of tags belongs, an object for
    // the game ids, a range without numbers and a page size of zero. Each has to be refused, not
    // read as an empty filter.
    const BadField bad[] = {{"tags", "台球"}, {"game_id", {{"a", 1}}}, {"member_count", "many"}, {"pagesize", "0"}};
    for (const auto& [key, value] : bad) {
        auto body = nearBody(kOutsider, {""});
        body[key] = value;
        EXPECT_EQ(code(call("GetNearGroupList", body)), "8020") << key;
    }
}

TEST_F(WorldGroupsTest, ASearchFindsTheNamesHoldingItsWordAndAHiddenGroupOnlyByItsMembers)
{
    const auto found = call("SearchGroup", {{"token", kOutsider}, {"keyword", "开黑"}, {"pageno", "0"}, {"pagesize", "20"}})["result"];
    ASSERT_FALSE(found.empty());
    for (const auto& row : found)
        EXPECT_NE(textOf(row, "name").find("开黑"), std::string::npos) << row;
    EXPECT_TRUE(call("SearchGroup", {{"token", kOutsider}, {"keyword", "没有这样的群"}})["result"].empty());

    ASSERT_EQ(code(call("SetGroupHiddenStatus", {{"token", kOwnerOf61}, {"group_id", "61"}, {"is_hidden", "1"}})), "8000");
    // Tells whether group 61 is in the result of either kind of search. The method name is turned
    // into a std::string because comparing two char pointers would compare addresses.
    const auto shows61 = [this](const char* method, const std::string& token) {
        const auto body = std::string(method) == "SearchGroup" ? nlohmann::json{{"token", token}, {"keyword", "开黑"}} : nearBody(token, {""});
        const auto ids = idsOfRows(call(method, body)["result"]);
        return std::ranges::find(ids, "61") != ids.end();
    };
    // The group's name holds the keyword, so the member finds it with the same search that leaves
    // the outsider empty-handed: what decides is who asks.
    EXPECT_FALSE(shows61("SearchGroup", kOutsider));
    EXPECT_TRUE(shows61("SearchGroup", kMemberOf61));
    EXPECT_FALSE(shows61("GetNearGroupList", kOutsider));
    const auto own = ownGroups(kMemberOf61);
    EXPECT_TRUE(std::ranges::find(own, "61") != own.end()) << "still among the member's own groups";
}

TEST_F(WorldGroupsTest, TheActivitiesCountedAreThoseOfTheCallersLiveGroups)
{
    const auto activities = [this](const char* token) { return call("GetFansAndFavoritesCount", {{"token", token}})["result"]["activity_count"]; };
    EXPECT_EQ(activities(kMemberOf61), 0);
    // Puts two activities straight into the group's row, which makes the expected count known. The
    // row spells the key "activitys", while the replies call the number activity_count.
    world->act([](WorldState& state, std::time_t) {
        (*state.group("61"))["detail"]["activitys"] = {{{"id", "1"}}, {{"id", "2"}}};
        return true;
    });
    EXPECT_EQ(textOf(detail(kOutsider, "61"), "activity_count"), "2");
    // The owner and the member each get the 2 of their shared group, and the outsider 0, so the
    // count follows membership and not who set the activity up.
    EXPECT_EQ(activities(kMemberOf61), 2);
    EXPECT_EQ(activities(kOwnerOf61), 2);
    EXPECT_EQ(activities(kOutsider), 0);
    ASSERT_EQ(code(call("DissolveGroup", {{"token", kOwnerOf61}, {"group_id", "61"}})), "8000");
    EXPECT_EQ(activities(kMemberOf61), 0) << "a dissolved group's activities are no one's";
}

// The seed's group 65 was dissolved by its owner 安安; 66 is hidden by its owner Lulu.
TEST_F(WorldGroupsTest, TheSeedsDissolvedGroupIsGoneAndItsHiddenGroupOpensToAllButIsFoundByNoOutsider)
{
    constexpr const char* kOwnerOf65 = "000000000000000000000000f011000f";
    constexpr const char* kOwnerOf66 = "000000000000000000000000f011000d";
    for (const char* asker : {kOutsider, kMemberOf61}) {
        const auto gone = call("GetGroupDetail", {{"token", asker}, {"group_id", "65"}});
        EXPECT_EQ(code(gone), "8082") << gone;
        EXPECT_EQ(textOf(gone, "msg"), "该群组已解散");
    }
    // Reads the groups on someone's profile as the outsider sees them, so it also shows what
    // strangers learn about hidden and dissolved groups.
    const auto profileGroups = [this](const char* token) {
        return idsOfRows(call("GetUserProfile", {{"token", kOutsider}, {"user_token", token}})["result"]["group_list"]);
    };
    EXPECT_EQ(profileGroups(kOwnerOf65), std::vector<std::string>{}) << "a dissolved group is none of its owner's";

    // Hiding keeps a group out of searches but doesn't lock it: asked for by id, it shows its
    // name, photos and members even to an outsider.
    const auto hidden = detail(kOutsider, "66");
    EXPECT_EQ(textOf(hidden, "name"), "晨跑小分队");
    EXPECT_EQ(textOf(hidden, "is_hidden"), "1");
    EXPECT_EQ(textOf(hidden, "tag"), "健身");
    EXPECT_EQ(textOf(hidden, "member_count"), "4");
    EXPECT_EQ(textOf(hidden, "user_group_relation"), kOutsiderOfGroup);
    EXPECT_EQ(hidden["photo_list"].size(), 2u);
    ASSERT_FALSE(hidden["members"].empty());
    EXPECT_EQ(textOf(hidden["members"][0], "nickname"), "Lulu");
    EXPECT_EQ(textOf(hidden["members"][0], "role"), "1");
    // The owner's profile still names the hidden group, so a stranger can come to it that way.
    EXPECT_EQ(profileGroups(kOwnerOf66), std::vector<std::string>{"66"});
    // The braces hold both results in a list that lives as long as the loop. The word and the tag
    // both fit group 66, so its absence comes from being hidden.
    for (const auto& found : {call("SearchGroup", {{"token", kOutsider}, {"keyword", "晨跑"}})["result"],
                              call("GetNearGroupList", nearBody(kOutsider, {"健身"}))["result"]})
        EXPECT_EQ(std::ranges::count(idsOfRows(found), "66"), 0) << found;
}

TEST_F(WorldGroupsTest, EachCallersOwnGroupsAreThoseTheirMemberRowsName)
{
    for (const char* token : {kOwnerOf61, kMemberOf61, kOutsider}) {
        // Works out the expected list on its own from the raw rows: each group in which the
        // caller's relation is anything but outsider.
        std::vector<std::string> expected;
        world->read([&](const WorldState& state) {
            for (const auto& [id, group] : state.rows("groups").items())
                if (groupRelation(group, token) != kOutsiderOfGroup)
                    expected.push_back(id);
        });
        auto own = ownGroups(token);
        // Both lists are sorted because the rows and the service's reply come in different orders,
        // and this test is about which groups are listed, not how.
        std::ranges::sort(own);
        std::ranges::sort(expected);
        EXPECT_EQ(own, expected) << token;
    }
    EXPECT_EQ(code(call("GetUserGroup", {{"token", kMemberOf61}, {"pagesize", "0"}})), "8020");
}

} // namespace
} // namespace devserver

namespace devserver {
namespace {

// What the IM side re-reads the teams on: the kinds of the rows each call changed (not the rows it
// only read, such as the caller's own account), heard only from a call that changed the world.
TEST_F(WorldGroupsTest, EachCallThatChangesTheWorldTellsTheKindsOfRowsItChanged)
{
    // Gets one set for each report. An empty list means that nothing was reported, which differs
    // from a report without rows.
    std::vector<std::set<std::string>> heard;
    world->onChanges([&heard](const WorldChanges& changes) {
        std::set<std::string> kinds;
        // The ids are dropped and repeated kinds fall together in the set, so a call that changes
        // several rows of one kind still counts as one entry.
        for (const auto& [kind, id] : changes.rows)
            kinds.insert(kind);
        heard.push_back(kinds);
    });
    struct Case {
        const char* method;
        nlohmann::json body;
        std::vector<std::set<std::string>> heard;
    };
    // The order matters for the two renamings by the owner. The first one changes the row and is
    // reported; the second writes the same name again and changes nothing, so nothing is heard.
    // The two reads and the member's refused renaming are silent too.
    const Case cases[] = {
        {"GetGroupDetail", {{"token", kOwnerOf61}, {"group_id", "61"}}, {}},
        {"GetUserGroup", {{"token", kMemberOf61}}, {}},
        {"UpdateGroupInfo", {{"token", kMemberOf61}, {"group_id", "61"}, {"group_name", "x"}}, {}},
        {"UpdateGroupInfo", {{"token", kOwnerOf61}, {"group_id", "61"}, {"group_name", "周末五排"}}, {{"groups"}}},
        {"UpdateGroupInfo", {{"token", kOwnerOf61}, {"group_id", "61"}, {"group_name", "周末五排"}}, {}},
        {"GetOutGroupMember", {{"token", kOwnerOf61}, {"group_member_id", "540"}}, {{"groups"}}},
    };
    for (const auto& [method, body, expected] : cases) {
        // Cleared before each call, so what is compared afterwards comes from that call alone.
        heard.clear();
        call(method, body);
        EXPECT_EQ(heard, expected) << method << body;
    }
}

} // namespace
} // namespace devserver

#include "devserver/World.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace devserver {
namespace {

constexpr const char* kOwnerOf61 = "3c59dc048e8850243be8079a5c74d079";  // 小鹿
constexpr const char* kMemberOf61 = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kOutsider = "6563b8d8b560b8698303a8dedc7295f6";   // 阿试
constexpr std::time_t kGroupsNow = 1716170400;

class WorldGroupsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kGroupsNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }
    static std::string code(const nlohmann::json& reply) { return textOf(reply, "code"); }

    nlohmann::json detail(const std::string& token, const std::string& id)
    {
        return call("GetGroupDetail", {{"token", token}, {"group_id", id}})["result"];
    }

    std::vector<std::string> ownGroups(const std::string& token)
    {
        std::vector<std::string> ids;
        const auto rows = call("GetUserGroup", {{"token", token}, {"pagesize", "100"}})["result"];
        for (const auto& row : rows)
            ids.push_back(textOf(row, "id"));
        return ids;
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldGroupsTest, EachCallerSeesTheRelationItsMemberRowGivesIt)
{
    const std::pair<const char*, const char*> relations[] = {{kOwnerOf61, "1"}, {kMemberOf61, "2"}, {kOutsider, "0"}};
    for (const auto& [token, relation] : relations)
        EXPECT_EQ(textOf(detail(token, "61"), "user_group_relation"), relation) << token;
    const auto members = detail(kOutsider, "61")["members"];
    EXPECT_EQ(textOf(detail(kOutsider, "61"), "member_count"), std::to_string(members.size())) << "the count is that of the members";
}

TEST_F(WorldGroupsTest, OnlyTheOwnerChangesOrDissolvesTheGroup)
{
    struct Change {
        const char* method;
        nlohmann::json fields;
    };
    const Change changes[] = {
        {"UpdateGroupInfo", {{"group_name", "周末五排"}, {"group_desc", "只打排位"}}},
        {"UpdateGroupAvatar", {{"photo_key", "upload/group-61-new.jpg"}}},
        {"UploadGroupPhoto", {{"photo_key", "upload/group-61-album.jpg"}}},
        {"SetGroupHiddenStatus", {{"is_hidden", "1"}}},
        {"DissolveGroup", nlohmann::json::object()},
    };
    for (const auto& [method, fields] : changes) {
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
    EXPECT_EQ(code(call("GetGroupDetail", {{"token", kMemberOf61}, {"group_id", "61"}})), "8082");
}

TEST_F(WorldGroupsTest, MembersInviteOutsidersDoNot)
{
    const nlohmann::json friends = {"5301"};
    EXPECT_EQ(code(call("InviteFriendJoinGroup", {{"token", kMemberOf61}, {"group_id", "61"}, {"friend_tokens", friends}})), "8000");
    EXPECT_EQ(code(call("InviteFriendJoinGroup", {{"token", kOutsider}, {"group_id", "61"}, {"friend_tokens", friends}})), "8021");
}

TEST_F(WorldGroupsTest, ACreatedGroupIsItsCreatorsAndOpensAsTheirs)
{
    const nlohmann::json made{{"token", kOutsider}, {"game_id", ""},   {"group_name", "新来的群"}, {"group_desc", "一起玩"},
                              {"poi_name", "人民广场"}, {"lat", "31.2304"}, {"lng", "121.4737"}, {"photo_key", "upload/new-group.jpg"},
                              {"tag", "桌游"}};
    ASSERT_EQ(code(call("CreateGroup", made)), "8000");
    const auto own = ownGroups(kOutsider);
    ASSERT_FALSE(own.empty());
    const auto id = own.front();
    const auto opened = detail(kOutsider, id);
    EXPECT_EQ(textOf(opened, "name"), "新来的群");
    EXPECT_EQ(textOf(opened, "tag"), "桌游");
    EXPECT_EQ(textOf(opened, "image"), "http://127.0.0.1:8035/files/upload/new-group.jpg");
    EXPECT_EQ(textOf(opened, "user_group_relation"), "1");
    EXPECT_EQ(textOf(opened, "member_count"), "1");
    ASSERT_EQ(opened["members"].size(), 1u);
    EXPECT_EQ(textOf(opened["members"][0], "nickname"), "阿试");
    EXPECT_EQ(textOf(detail(kMemberOf61, id), "user_group_relation"), "0");
    const auto othersGroups = ownGroups(kMemberOf61);
    EXPECT_TRUE(std::ranges::find(othersGroups, id) == othersGroups.end()) << "not in another's own list";
    EXPECT_EQ(code(call("UpdateGroupInfo", {{"token", kMemberOf61}, {"group_id", id}, {"group_name", "抢来的"}})), "8021");
    EXPECT_EQ(code(call("UpdateGroupInfo", {{"token", kOutsider}, {"group_id", id}, {"group_name", "改名了"}})), "8000");
    EXPECT_EQ(textOf(detail(kMemberOf61, id), "name"), "改名了");

    ASSERT_EQ(code(call("CreateGroup", made)), "8000");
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
        body.update(fields);
        const auto reply = call("CreateGroup", body);
        EXPECT_EQ(code(reply), expected) << fields;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << fields;
    }
    for (const auto& odd : {std::string(10000, 'x'), std::string("\x01\x02\n\t")}) {
        auto body = made;
        body["group_name"] = odd;
        body["group_desc"] = odd;
        EXPECT_FALSE(code(call("CreateGroup", body)).empty());
    }
}

} // namespace
} // namespace devserver

namespace devserver {
namespace {

// What the IM side re-reads the teams on: the kinds of the rows each call changed (the caller's own
// row among them), heard only from a call that changed the world.
TEST_F(WorldGroupsTest, EachCallThatChangesTheWorldTellsTheKindsOfRowsItChanged)
{
    std::vector<std::set<std::string>> heard;
    world->onChanges([&heard](const WorldChanges& changes) {
        std::set<std::string> kinds;
        for (const auto& [kind, id] : changes.rows)
            kinds.insert(kind);
        heard.push_back(kinds);
    });
    struct Case {
        const char* method;
        nlohmann::json body;
        std::vector<std::set<std::string>> heard;
    };
    const Case cases[] = {
        {"GetGroupDetail", {{"token", kOwnerOf61}, {"group_id", "61"}}, {}},
        {"GetUserGroup", {{"token", kMemberOf61}}, {}},
        {"UpdateGroupInfo", {{"token", kMemberOf61}, {"group_id", "61"}, {"group_name", "x"}}, {}},
        {"UpdateGroupInfo", {{"token", kOwnerOf61}, {"group_id", "61"}, {"group_name", "周末五排"}}, {{"groups", "users"}}},
        {"GetOutGroupMember", {{"token", kOwnerOf61}, {"group_member_id", "540"}}, {{"groups", "users"}}},
    };
    for (const auto& [method, body, expected] : cases) {
        heard.clear();
        call(method, body);
        EXPECT_EQ(heard, expected) << method << body;
    }
}

} // namespace
} // namespace devserver

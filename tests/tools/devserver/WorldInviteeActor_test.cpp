// Friends of the world invited into a group accept a delay after the invitation, join its members
// and its team and greet it; a friend with a client of their own is left to answer.
#include "devserver/World.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldInviteeActor.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace devserver {
namespace {

// 小柯, a member of 周末开黑 (group 61, team-61).
constexpr const char* kInvitingOwner = "9f86d081884c7d659a2feaa0c55ad015";
// 阿May, a person of the world no one signs in as.
constexpr const char* kInvitedMay = "7b1d3f5a9c2e4b6d8f0a2c4e6b8d0f2a";
// 阿晴, who signs in herself.
constexpr const char* kInvitedQing = "c4ca4238a0b923820dcc509a6f75849b";
// The service is built with this string and the test logs in with it, so both take it from one
// constant.
constexpr const char* kInvitingCredential = "402816";

// The members are built in the order they are declared: `directory` from `world`, `im` from
// `directory`, and `invitees` from all three, so none may move above what it uses.
class WorldInviteeActorTest : public kvr::test::PlatformTest {
protected:
    // Each call asks the world again as the inviting member, so a test sees the group as it stands
    // now. A reply without "result" gives null, on which the callers' value() throws instead of
    // reading a default.
    nlohmann::json detail()
    {
        return world.answer("GetGroupDetail", {{"token", kInvitingOwner}, {"group_id", "61"}}).value("result", nlohmann::json());
    }

    bool listed(const std::string& token)
    {
        const auto members = detail().value("members", nlohmann::json::array());
        return std::any_of(members.begin(), members.end(), [&token](const auto& member) { return textOf(member, "user_token") == token; });
    }

    // The world and the IM service read this field through their lambdas, so raising it moves both
    // clocks together; actDue gets the time as an argument and has to be called after each step.
    std::time_t now = 1716206400;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImService im{*directory, {kInvitingCredential, {}}, [this] { return static_cast<double>(now); }};
    WorldInviteeActor invitees{world, *directory, im};
};

// The invitation is made at 1716206400 with a delay of 30: actDue at that same second does
// nothing, and at 1716206430 the friend joins, so the last second of the delay already counts.
TEST_F(WorldInviteeActorTest, AnInvitedFriendOfTheWorldJoinsAfterTheDelayAndGreetsTheGroup)
{
    invitees.setDelay(30);
    const auto owner = im.login(kInvitingOwner, kInvitingCredential).session;
    // The count is taken before the invitation and compared as count + 1, so the test doesn't
    // depend on how many members the fixture gives the group.
    const auto count = std::stoi(detail().value("member_count", "0"));
    // One call invites both friends, so a single run of actDue shows the actor telling them apart.
    const auto invited = world.answer("InviteFriendJoinGroup", {{"token", kInvitingOwner},
                                                                {"group_id", "61"},
                                                                {"friend_tokens", {kInvitedMay, kInvitedQing}}});
    ASSERT_EQ(invited.value("code", ""), "8000") << invited;
    invitees.actDue(now);
    EXPECT_FALSE(listed(kInvitedMay)) << "the invitation waits for her answer";

    now += 30;
    invitees.actDue(now);
    EXPECT_TRUE(listed(kInvitedMay));
    EXPECT_FALSE(listed(kInvitedQing)) << "阿晴 has a client and answers herself";
    EXPECT_EQ(std::stoi(detail().value("member_count", "0")), count + 1);
    const auto team = directory->team("team-61");
    ASSERT_TRUE(team);
    EXPECT_TRUE(team->hasMember(kInvitedMay)) << "she joined the group's team";
    std::vector<std::string> greetings;
    bool heardOfTheNewMember = false;
    // Reading from 0 takes in what the owner's session was sent since the login above. A stream
    // without a value becomes an empty array, which then fails both expectations below.
    for (const auto& event : im.stream(owner, 0).value_or(nlohmann::json::array())) {
        if (event["kind"] == "team" && event["team"]["id"] == "team-61")
            for (const auto& member : event["team"]["members"])
                heardOfTheNewMember = heardOfTheNewMember || member["account"] == kInvitedMay;
        // This check stands outside the team branch, despite the missing braces. Every text from
        // her is kept, so a second greeting would fail the comparison as surely as a missing one.
        if (event["kind"] == "message" && event["message"]["from"] == kInvitedMay)
            greetings.push_back(event["message"].value("text", ""));
    }
    EXPECT_TRUE(heardOfTheNewMember);
    EXPECT_EQ(greetings, std::vector<std::string>{"大家好，我是阿May，谢谢邀请～"});
    // The friend who invited her hears of it in the system channel.
    const auto notices = world.answer("GetIncNotify", {{"token", kInvitingOwner}, {"notify_category", "notify"}, {"update_time", "2024-05-01 00:00:00"}});
    // These two stop the test on failure, as the next line indexes the first element and nlohmann
    // does no bounds check there.
    ASSERT_TRUE(notices["result"].is_array()) << notices;
    ASSERT_FALSE(notices["result"].empty()) << notices;
    EXPECT_EQ(notices["result"][0]["context"], "阿May接受了你的邀请，加入了群「周末开黑」");

    now += 600;
    invitees.actDue(now);
    EXPECT_EQ(std::stoi(detail().value("member_count", "0")), count + 1) << "an invitation is answered once";
    std::vector<std::string> waiting;
    // Other groups may have open invitations too, so only those of group 61 are compared.
    for (const auto& [group, token] : openInvitations(world.snapshot()))
        if (group == "61")
            waiting.push_back(token);
    EXPECT_EQ(waiting, std::vector<std::string>{kInvitedQing}) << "阿晴's invitation waits for her";
}

} // namespace
} // namespace devserver

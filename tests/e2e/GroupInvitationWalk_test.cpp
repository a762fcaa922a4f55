// The walk of finding and inviting into groups: a keyword search from the message tab's add menu,
// the user's own groups from the contacts, the friend picker from a group's more sheet with a
// member already ticked, and the invite screen over a full group.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

// The walk reaches groups by three ways, the search, the contacts and a group's own page, and then
// invites twice: once into 周末开黑, which succeeds, and once into 猫奴联盟, which is refused as full. The
// back steps between the parts return it to the message tab, from which the next part starts.
TEST_F(KestrovaTest, GroupsAreFoundListedAndInvitedInto)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The invite screen is opened on this file near the end of the script. It lists a single
    // member, so the refusal as full doesn't follow from the length of the list given here.
    writeFile("full-group.json", R"({"id": "63", "name": "猫奴联盟", "poi_name": "静安寺",
                                     "image": "http://127.0.0.1:8035/files/upload/group-63.jpg",
                                     "members": [{"user_token": "3c59dc048e8850243be8079a5c74d079", "nickname": "小鹿"}]})");
    // The sign-in text is wrapped in std::string because two plain character arrays can't be
    // joined with a plus. The return after the typed keyword starts the search, and the wait for a
    // result comes before the outline. The second invitation picks 阿May again, so the two differ
    // in the group and not in the friend.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 消息\n"
                               "wait 3 for screen: MessageListViewController\n"
                               "tap [tianjia]\n"
                               "wait 1\n"
                               "tap 添加群组\n"
                               "wait 3 for screen: AddGroupViewController\n"
                               "type 台球\n"
                               "return\n"
                               "wait 5 for 台球进阶\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/add-group.png\n"
                               "tap 台球进阶\n"
                               "wait 5 for screen: GroupDetailViewController\n"
                               "back\n"
                               "wait 3 for screen: AddGroupViewController\n"
                               "back\n"
                               "wait 3 for screen: MessageListViewController\n"
                               "tap [tongxunlu]\n"
                               "wait 5 for 群组\n"
                               "tap 群组\n"
                               "wait 5 for 猫奴联盟\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/my-groups.png\n"
                               "tap 周末开黑\n"
                               "wait 5 for 成员（10人）\n"
                               "wait 10 for pictures\n"
                               "tap [gengduo]\n"
                               "wait 1\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "tap [ShareToKvrFriend]\n"
                               "wait 5 for screen: InviteKvrFriendJoinGroupViewController\n"
                               "wait 5 for 阿May\n"
                               "tap 阿May\n"
                               "tap 糖糖\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/invite-picker.png\n"
                               "tap 提交\n"
                               "wait 3 for 邀请成功\n"
                               "wait 3 for screen: GroupDetailViewController\n"
                               "open InviteFriendsJoinGroupViewController full-group.json\n"
                               "wait 3 for 猫奴联盟\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/invite.png\n"
                               "tap 邀请Kestrova好友\n"
                               "wait 5 for 阿May\n"
                               "tap 阿May\n"
                               "tap 提交\n"
                               "wait 3 for 群成员已满，无法邀请\n"
                               "outline\n");
    // A failed walk is reported without ending the test, and the checks below tell which part of
    // it was reached.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // Both invite screens have the same title, 邀请好友加群, so the class name in front of it is what
    // tells the friend picker from the screen with 邀请微信好友.
    for (const auto* line : {"screen: AddGroupViewController \"添加群组\"", "Label \"周末台球\"", "Label \"静安寺\"",
                             "screen: ContactGroupViewController \"群组\"", "Label \"猫奴联盟\"",
                             "screen: InviteKvrFriendJoinGroupViewController \"邀请好友加群\"", "★ 标星好友",
                             "screen: InviteFriendsJoinGroupViewController \"邀请好友加群\"", "Label \"邀请微信好友\""})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    // The keyword arrives as typed, while the results include names that hold it in different
    // places, such as 台球进阶 and 周末台球.
    EXPECT_EQ(lastCall("SearchGroup")["keyword"], "台球");
    EXPECT_EQ(lastCall("GetUserGroup")["pagesize"], "100");
    // Two invitations were sent, and lastCall gives the later one. Its group 63 shows that the
    // request for the full group did reach the service; the earlier one, for 周末开黑, is covered by
    // the wait for 邀请成功 in the script.
    EXPECT_EQ(lastCall("InviteFriendJoinGroup")["group_id"], "63");
    for (const auto* shot : {"add-group.png", "my-groups.png", "invite-picker.png", "invite.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test

// The walk of managing a group: the owner's member list with a member removed by a swipe, the
// owner's settings with a photo added through the album's button and a saved description, and a
// member's settings with the leave question cancelled.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

// The walk sees a group from both sides in one session: as the owner of group 61, where it removes
// a member, adds a photo and edits the description, and as a member of group 63, where the
// settings screen is another class with 退出群组 in place of 解散群组. The order matters to the checks,
// since lastCall keeps no earlier calls apart.
TEST_F(KestrovaTest, TheOwnerListsMembersAndEditsTheGroupAndAMemberSeesTheirSettings)
{
    // The script loads conversations.json, which nothing else in this test writes, so this call
    // has to come before the run.
    withTheStandInsConversations("3c59dc048e8850243be8079a5c74d079"); // 小鹿, the owner of 周末开黑
    std::filesystem::create_directory(dataRoot() / "shots");
    // The outline between the swipe and the tap on 移出群组 catches the row while its button is out;
    // after the tap the button is gone from that row. The description screen starts with the old
    // text, so what is typed is added to its end. The question about leaving is answered with 取消,
    // so the user is still a member when the walk ends.
    const auto run = runScript(kSignInAsTheGroupOwner +
                               "im conversations conversations.json\n"
                               "url kestrova://open?page_type=group_detail&group_id=61\n"
                               "wait 5 for 成员（10人）\n"
                               "tap 成员（10人）\n"
                               "wait 3 for screen: GroupManagementViewController\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-members.png\n"
                               "swipe 0.1\n"
                               "outline\n"
                               "tap 移出群组\n"
                               "wait 3\n"
                               "outline\n"
                               "snapshot shots/group-member-removed.png\n"
                               "back\n"
                               "wait 3 for screen: GroupDetailViewController\n"
                               "tap [gengduo]\n"
                               "wait 1\n"
                               "tap [group_more_setting]\n"
                               "wait 3 for screen: GroupSettingsUserViewController\n"
                               "wait 3 for 接收并提示群消息\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-owner-settings.png\n"
                               "tap [UploadImageButton]\n"
                               "wait 2 for 从相册选择\n"
                               "tap 从相册选择\n"
                               "wait 3 for 照片2\n"
                               "tap 照片2\n"
                               "wait 5 for screen: GroupSettingsUserViewController\n"
                               "wait 3\n"  // the upload's spinner goes
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-owner-album.png\n"
                               "tap 群组介绍\n"
                               "wait 3 for screen: EditGroupDescriptionViewController\n"
                               "type ，周日也约\n"
                               "outline\n"
                               "snapshot shots/group-description.png\n"
                               "tap 提交\n"
                               "wait 3 for 修改成功\n"
                               "outline\n"
                               "url kestrova://open?page_type=group_detail&group_id=63\n"
                               "wait 5 for 猫奴联盟\n"
                               "tap [gengduo]\n"
                               "wait 1\n"
                               "tap [group_more_setting]\n"
                               "wait 3 for screen: GroupSettingsMemberViewController\n"
                               "wait 3 for 只接收不提示群消息\n"
                               "outline\n"
                               "snapshot shots/group-member-settings.png\n"
                               "tap 退出群组\n"
                               "wait 1 for 确定退出该群组?\n"
                               "alert 取消\n"
                               "outline\n");
    // A failed status doesn't end the test, so the evidence of the earlier steps is still checked.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The description editor holds the old description with the typed addition.
    for (const char* shown : {"screen: EditGroupDescriptionViewController \"群组介绍\"\n",
                              "- TextView \"周末一起开黑，王者荣耀和英雄联盟都玩，欢迎各个段位的朋友加入，周日也约\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* line : {"screen: GroupManagementViewController \"群组成员\"", "Label \"小鹿\"", "Label \"0.3km|1分钟前\"",
                             "screen: GroupSettingsUserViewController \"群设置\"", "Label \"周末开黑\"", "Label \"点击更换图片,共四张\"",
                             "Button \"解散群组\"", "screen: GroupSettingsMemberViewController \"群设置\"", "Button \"退出群组\""})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    // The swipe went to 0.1, and this line shows the button on that very row. The text ends with a
    // line break, so a row with anything after the button would not match.
    EXPECT_TRUE(outlineShows(run.output, "- row 0.1 [移出群组]\n")) << run.output;
    // The test doesn't fix which member sits in the swiped row: it asks that a removal with some
    // member's id was sent. A call that was never made gives null here and fails.
    EXPECT_FALSE(lastCall("GetOutGroupMember")["group_member_id"].is_null()) << "the swiped member is removed";
    EXPECT_EQ(lastCall("UploadGroupPhoto")["group_id"], "61");
    EXPECT_EQ(lastCall("UpdateGroupInfo")["group_id"], "61");
    // The unedited name goes along with the new description, as it does when the single-page
    // editor saves.
    EXPECT_EQ(lastCall("UpdateGroupInfo")["group_name"], "周末开黑");
    // The check works because lastCall gives null for a call that was not made. It would fail if
    // 取消 still let the request through, or if a leave were confirmed anywhere else in this walk.
    EXPECT_TRUE(lastCall("LeaveGroup").is_null()) << "a cancelled leave sends nothing";
    for (const auto* shot : {"group-members.png", "group-member-removed.png", "group-owner-settings.png", "group-owner-album.png",
                             "group-description.png", "group-member-settings.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test

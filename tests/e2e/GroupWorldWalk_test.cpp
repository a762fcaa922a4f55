// The walk of a group the stand-in service remembers: the owner's new description shows when the
// group's page opens again, and once the owner dissolves the group its page says it is gone.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, TheOwnersEditShowsWhenTheGroupOpensAgainAndADissolvedGroupIsGone)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    const std::string openSettings = "tap [gengduo]\n"
                                     "wait 1\n"
                                     "tap [group_more_setting]\n"
                                     "wait 3 for screen: GroupSettingsUserViewController\n";
    const auto run = runScript(kSignInAsTheGroupOwner +
                               "url kestrova://open?page_type=group_detail&group_id=61\n"
                               "wait 5 for 成员（10人）\n" +
                               openSettings +
                               "tap 群组介绍\n"
                               "wait 3 for screen: EditGroupDescriptionViewController\n"
                               "type ，周日也约\n"
                               "tap 提交\n"
                               "wait 3 for 修改成功\n"
                               "url kestrova://open?page_type=group_detail&group_id=61\n"
                               "wait 5 for 欢迎各个段位的朋友加入，周日也约\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-edited.png\n" +
                               openSettings +
                               // The longer description pushes the dissolve button under the screen's edge.
                               "scroll down\n"
                               "wait 1\n"
                               "tap 解散群组\n"
                               "wait 1 for 确定解散该群组?\n"
                               "alert 确定\n"
                               "wait 3 for tab bar:\n"  // the dissolved group's screens are gone
                               "url kestrova://open?page_type=group_detail&group_id=61\n"
                               "wait 5 for 该群组已解散\n"
                               "outline\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(outlineShows(run.output, "周末一起开黑，王者荣耀和英雄联盟都玩，欢迎各个段位的朋友加入，周日也约")) << run.output;
    EXPECT_TRUE(outlineShows(run.output, "该群组已解散")) << run.output;
    EXPECT_EQ(lastCall("DissolveGroup")["group_id"], "61");
    EXPECT_TRUE(showsFile("group-edited.png"));
}

} // namespace
} // namespace kvr::test

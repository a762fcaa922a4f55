// The walk of a group's page: the owner's page with its card, owner and members, the more sheet,
// the owner's settings and the group chat; an outsider's page and the join request; a group that
// is gone.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

// The walk visits groups 61, 62 and 65 under one sign-in, opening each page by its link, so that
// the owner's view, an outsider's view and the notice of a dissolved group come from the same
// session. The checks on the service's calls depend on this order, because lastCall sees just the
// latest call of a name.
TEST_F(KestrovaTest, AGroupPageShowsItsCardLeadsToItsChatAndTakesAJoinRequest)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    // The waits for pictures come before the outlines and snapshots of the pages, so that these
    // are taken after the images had their time to load. 群设置 is opened and left again at once,
    // which brings the walk back to the page for the chat button.
    const auto run = runScript(kSignInAsTheGroupOwner +
                               "url kestrova://open?page_type=group_detail&group_id=61\n"
                               "wait 5 for screen: GroupDetailViewController\n"
                               "wait 5 for 成员（10人）\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-owner.png\n"
                               "tap [gengduo]\n"
                               "wait 1\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-sheet.png\n"
                               "tap 群设置\n"
                               "wait 3 for screen: GroupSettingsUserViewController\n"
                               "back\n"
                               "wait 3 for screen: GroupDetailViewController\n"
                               "tap [liaotian11]\n"
                               "wait 5 for screen: MessageViewController\n"
                               "outline\n"
                               "url kestrova://open?page_type=group_detail&group_id=62\n"
                               "wait 5 for 申请加入\n"
                               "wait 10 for pictures\n"
                               "outline\n"
                               "snapshot shots/group-outsider.png\n"
                               "tap 申请加入\n"
                               "wait 3 for screen: RequestJoinGroupViewController\n"
                               "type 我也想周末上分\n"
                               "outline\n"
                               "snapshot shots/group-join.png\n"
                               "tap 提交\n"
                               "wait 3 for 申请已发送\n"
                               "wait 3 for screen: GroupDetailViewController\n"
                               "url kestrova://open?page_type=group_detail&group_id=65\n"
                               "wait 5 for 该群组已解散\n"
                               "outline\n");
    // EXPECT and not ASSERT: after a failed walk the checks below still run and show how far it
    // got.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // The join request shows the typed reason before it is sent.
    for (const char* shown : {"screen: RequestJoinGroupViewController \"验证申请\"\n", "- TextView \"我也想周末上分\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* line : {"screen: GroupDetailViewController \"周末开黑\"", "Label \"|8.7km ＞\"", "Label \"成员（10人）\"",
                             "Label \"群主\"", "Label \"小鹿\"", "Label \"邀请好友\"", "Label \"群设置\"",
                             "screen: MessageViewController \"周末开黑\"", "screen: GroupDetailViewController \"上分小队\"",
                             "Button \"申请加入\""})
        EXPECT_TRUE(outlineShows(run.output, line)) << line << "\n" << run.output;
    // The request names group 62, the one opened as an outsider, although the walk had been on
    // group 61 before and went on to 65 afterwards.
    EXPECT_EQ(lastCall("JoinGroup")["group_id"], "62");
    EXPECT_EQ(lastCall("JoinGroup")["apply_content"], "我也想周末上分");
    // Group 65 is opened last, so its id here shows that the page of a dissolved group did ask the
    // service. Opening another group's page after it in the script would break this check.
    EXPECT_EQ(lastCall("GetGroupDetail")["group_id"], "65");
    for (const auto* shot : {"group-owner.png", "group-sheet.png", "group-outsider.png", "group-join.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test

// The combined notice screen and the public notices walked through kestrova against the stand-in
// service: every kind of notice in one list, an invitation accepted in place, a new order's screens
// opened by a tap, and the service's announcements.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

// The script begins signed in as this user, so no login steps are needed, and both notice screens
// are opened by class name instead of through the tabs. After it ends, texts are looked up in the
// whole output, while the recorded requests tell which invitation answer, order and announcement
// query were really sent.
constexpr char kNoticeScreensUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "isbind": "1", "is_god": "1"})";

TEST_F(KestrovaTest, AllNoticesShowInOneListAndAreAnsweredInPlace)
{
    signedInByAnEarlierRun(kNoticeScreensUser);
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "open KvrMessageViewController\n"
                               "wait 5 for 周日台球\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/combined-notices.png\n"
                               "tap 同意\n"
                               "wait 5 for 已同意\n"
                               "outline\n"
                               "select 0.16\n"
                               "wait 5 for UnfinishedGodOrderDetailViewController\n"
                               "outline\n"
                               "back\n"
                               "wait 1\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/combined-order-rows.png\n"
                               "back\n"
                               "wait 1\n"
                               "open KvrPublicNoticeViewController\n"
                               "wait 5 for 五一期间\n"
                               "outline\n"
                               "snapshot shots/public-notices.png\n"
                               "images\n");
    // Stops the test if the script failed, since the later checks would only repeat that failure.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"screen: KvrMessageViewController \"消息通知\"", "\"小鹿\" 邀请您加入群 \"周日台球\"", "申请加入的群:", "已同意",
                              "screen: UnfinishedGodOrderDetailViewController", "有一条订单消息（内容缺失）", "20:00 2小时",
                              "screen: KvrPublicNoticeViewController \"系统公告\"", "为营造健康的陪玩环境"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_EQ(lastCall("GetIncNotify")["notify_category"], "");
    // The tap on 同意 has to reach the service as status "1".
    EXPECT_EQ(lastCall("ApproveJoinGroupInvite")["agree_status"], "1");
    EXPECT_EQ(lastCall("GetPlayOrderDetail")["play_order_id"], "6000");
    // The start of the Unix epoch is expected as the update time, not the time of the run.
    EXPECT_EQ(lastCall("GetSystemMsg")["update_time"], "1970-01-01 00:00:00");
    for (const auto* shot : {"combined-notices.png", "combined-order-rows.png", "public-notices.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The script's closing "images" command asks for this line; the line break in the searched
    // text makes sure nothing follows "none".
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

} // namespace
} // namespace kvr::test

// The walk through a feed: its detail from the timeline, a love and the report from the more sheet,
// its comments at the end of the list and a reply begun to one of them, the feed messages with
// their history, and a photo feed posted from the camera.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

// A single run covers reading, reporting, messages and posting, so each part starts from the
// screen the one before it left. The checks then read the printed outlines and the last call of
// each kind that the service received.
TEST_F(KestrovaTest, ASignedInUserOpensAFeedReportsItReadsMessagesAndPostsAPhoto)
{
    // Unlike create_directory, this also makes missing parent folders. It must come before the
    // run, whose snapshots go under shots/.
    std::filesystem::create_directories(dataRoot() / "shots");
    // The sign-in steps become a std::string first so that the literals can be appended with +.
    // After the history, two back steps leave the feed's detail and then the messages, which
    // brings the walk to the button that begins a post. 拍照 is tapped twice, once on the album
    // screen and again on what that opens.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "open TimeLineViewController\n"
                               "wait 10 for 周末开黑，有人一起吗\n"
                               "wait 1\n"
                               "select 0\n"
                               "wait 10 for 动态详情\n"
                               "wait 3 for pictures\n"
                               "outline\n"
                               "snapshot shots/detail.png\n"
                               "tap love feed\n"
                               "wait 1\n"
                               "tap gengduo\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/more.png\n"
                               "tap UnfriendAndReport\n"
                               "wait 5 for 举报原因:\n"
                               "tap 不实信息\n"
                               "wait 2 for pictures\n"
                               "outline\n"
                               "snapshot shots/report.png\n"
                               "tap 提交\n"
                               "wait 4 for screen: FeedDetailViewController\n"
                               "scroll end\n"
                               "wait 1\n"
                               "outline\n"
                               "tap 来一个\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/reply.png\n"
                               "back\n"
                               "wait 2\n"
                               "open FeedMessagesViewController\n"
                               "wait 10 for 这套皮肤好看\n"
                               "wait 2 for pictures\n"
                               "outline\n"
                               "snapshot shots/messages.png\n"
                               "tap 查看历史消息\n"
                               "wait 5 for 小葵\n"
                               "scroll down\n"
                               "wait 5 for 今晚一起？\n"
                               "outline\n"
                               "select 0\n"
                               "wait 10 for 动态详情\n"
                               "back\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2\n"
                               "tap createGroup Copy\n"
                               "wait 3 for 相机胶卷\n"
                               "wait 1\n"
                               "outline\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 拍照\n"
                               "wait 2\n"
                               "tap 确定\n"
                               "wait 5 for 发布\n"
                               "type 今晚开黑\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/create.png\n"
                               "tap 发布\n"
                               "wait 5\n"
                               "outline\n"
                               "images\n");
    // A failed run ends the test here, since the checks below read calls that an unfinished walk
    // may not have made, and get<std::string>() throws on a value that is no string.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The more sheet offers sharing and, for another user's feed, the report.
    for (const char* shown : {"    - Label \"微信好友\"\n", "    - Label \"举报动态\"\n", "    - Label \"回到动态列表\"\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // These texts are sought in the whole output, so their order is not checked. The count (4/50)
    // comes from typing 今晚开黑, which is four characters, though twelve bytes in UTF-8. The
    // placeholder names 阿青 after the tap on the comment 来一个; that reply is begun but not sent.
    for (const char* shown : {"screen: FeedDetailViewController", "screen: ReportFeedViewController", "screen: FeedMessagesViewController",
                              "screen: CreateFeedViewController", "Label \"举报 小鹿 的动态\"", "Label \"这套皮肤好看\"", "Label \"今晚一起？\"",
                              "(4/50)", "Label \"回复小鹿:打赏了5元\"", "TextView placeholder \"回复阿青\"",
                              "screen: SLAssetViewController \"相机胶卷\"", "    - SLAssetView {照片}\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
    // The feed opened with select 0 is 88012, the same number that the reported picture's name
    // carries below.
    EXPECT_EQ(lastCall("CommendDongTai")["dongtai_id"], "88012");
    const auto report = lastCall("ComplainDongTai");
    // The reason is sent as the text that was tapped, not as a number.
    EXPECT_EQ(report["reason_name"], "不实信息");
    // The script adds no picture on the report screen, so the one listed here was filled in by the
    // client. The exact comparison also rules out a second one.
    EXPECT_EQ(report["pic_urls"], nlohmann::json::array({"upload/feed-88012.jpg"}));
    // Only the latest listing is looked at, the one left after 查看历史消息 and the scroll down.
    EXPECT_EQ(lastCall("GetUserReplyList")["type"], "2");
    const auto posted = lastCall("CreateDongTai");
    EXPECT_EQ(posted["content"], "今晚开黑");
    // Only the start of the key is fixed, so the rest of the name may differ from run to run.
    EXPECT_TRUE(posted["photo_key"].get<std::string>().starts_with("upload/")) << posted.dump();
    // The width is sent as text. It has to be present, but its value is left open.
    EXPECT_FALSE(posted["photo_w"].get<std::string>().empty()) << posted.dump();
    // The closing images command reports on pictures, and none may be missing by the end of the
    // walk.
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"detail.png", "more.png", "report.png", "messages.png", "create.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test

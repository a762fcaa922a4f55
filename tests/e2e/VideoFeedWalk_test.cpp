// The walk to a video feed: developer mode switched on by shaking the help screen, the timeline's
// create sheet, a video picked from the library, trimmed, written about and posted.
#include "KestrovaWalk.h"

#include "support/TestVideo.h"

#include <string>

namespace kvr::test {
namespace {

// A single script run carries the whole walk. The checks then read two things: the text the run
// printed, and the last CreateVideoFeed call the service received.
TEST_F(KestrovaTest, InDeveloperModeAUserTrimsAVideoAndPostsItAsAFeed)
{
    // The script's snapshot lines write under shots/, so the folder is made before the run.
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto clip = dataRoot() / "clip.mp4";
    // The script's pick line names this file by its full path, so it has to exist before the run;
    // without it the test stops here.
    ASSERT_TRUE(writeTestVideo(clip, 12));
    std::string shakes;
    // The ten lines are spliced in after 在线客服 shows, so the shakes reach the help screen, and the
    // alert is waited for only after the last of them.
    for (int shake = 0; shake < 10; ++shake)
        shakes += "shake\n";
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "tap 我的\n"
                               "wait 5 for 我的钱包\n"
                               "select 3.2\n"
                               "wait 5 for 在线客服\n" +
                               shakes +
                               "wait 2 for 开发者模式开启\n"
                               "outline\n"
                               "alert 确定\n"
                               "back\n"
                               "wait 2 for 我的钱包\n"
                               "open TimeLineViewController\n"
                               "wait 10 for 周末开黑，有人一起吗\n"
                               "tap createGroup Copy\n"
                               "wait 2 for 小视频\n"
                               "outline\n"
                               "tap 小视频\n"
                               "wait 3 for screen: ImagePickerController\n"
                               "pick " + clip.string() + "\n"
                               "wait 10 for 10秒微视频\n"
                               "outline\n"
                               "tap 完成\n"
                               "wait 10 for screen: CreateVideoFeedViewController\n"
                               "wait 2\n"
                               "type 周末来一局\n"
                               "outline\n"
                               "snapshot shots/video-feed.png\n"
                               "tap 发布\n"
                               "wait 10 for 发布成功\n"
                               "outline\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/posted.png\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // "(5/50)" is the counter after typing 周末来一局: five characters are counted, not their fifteen
    // UTF-8 bytes.
    for (const char* shown : {"alert: \"开发者模式开启\"", "Button \"照片\"\n- Button \"小视频\"", "screen: KvrEditVideoViewController",
                              "screen: CreateVideoFeedViewController \"小视频\"", "(5/50)", "发布成功"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
    // Back on the timeline once the post is through.
    EXPECT_NE(run.output.rfind("screen: TimeLineViewController"), std::string::npos) << run.output;
    // The timeline is also outlined before the video is picked, so finding it proves nothing by
    // itself. Its last appearance has to come after the last one of the create screen.
    EXPECT_GT(run.output.rfind("screen: TimeLineViewController"), run.output.rfind("screen: CreateVideoFeedViewController")) << run.output;
    const auto posted = lastCall("CreateVideoFeed");
    EXPECT_EQ(posted["content"], "周末来一局");
    // Only the ending of the key is fixed; the rest may differ between runs.
    EXPECT_TRUE(posted["video_key"].get<std::string>().ends_with(".mp4")) << posted.dump();
    // The sizes travel as text: a JSON number 160 would not equal "160".
    EXPECT_EQ(posted["video_w"], "160");
    EXPECT_EQ(posted["video_h"], "120");
    EXPECT_FALSE(posted["persistentId"].get<std::string>().empty()) << posted.dump();
    for (const auto* shot : {"video-feed.png", "posted.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test

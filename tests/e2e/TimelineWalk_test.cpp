// The walk through the timeline: its three lists, a comment from the bar and the emoji keyboard.
#include "KestrovaWalk.h"

#include <string>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, ASignedInUserReadsTheTimelineCommentsAndSwitchesLists)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(std::string(kSignInFromTheOrderButton) + kOpenTheTimelineAndReadItsReplies +
                               "outline\n"
                               "snapshot shots/essence.png\n"
                               "tap feedListCommentInput\n"
                               "wait 5 for 对这张图说点什么\n"
                               "type 好看\n"
                               "return\n"
                               "wait 3\n"
                               "outline\n"
                               "snapshot shots/commented.png\n"
                               "tap 附近\n"
                               "wait 10 for 附近有人打球吗\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/near.png\n"
                               "tap 关注\n"
                               "wait 10 for 关注的人才能看到的日常\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/favourite.png\n"
                               "host EjkEmojiKeyboardView\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/emoji.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The emoji keyboard's first page: its emoji and the backspace key.
    for (const char* shown : {"screen: HostViewController \"EjkEmojiKeyboardView\"\n", "- Button \"😀\"\n- Button \"😁\"\n",
                              "- Button [EmojiBackspace] {EmojiBackspace}\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("screen: TimeLineViewController"), std::string::npos) << run.output;
    // The first feed, then with the comment first in its preview and one more comment counted.
    for (const char* shown : {"Label \"周末开黑，有人一起吗\"", "Label \"2 \"", "Label \"小柯\"\n    - Label \"好看\"\n    - Label \"大白\"",
                              "Label \"3 \"", "Label \"关注的人才能看到的日常\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << run.output;
    // Each tab's feeds are where the seed posted them: the essence's first in 张江, the near tab's at
    // the phone's 人民广场.
    EXPECT_NE(rowShowing(outlineOf(run.output, "TimeLineViewController"), "周末开黑，有人一起吗").find("Label \"12.4km|"), std::string::npos)
        << run.output;
    const auto nearRow = rowShowing(run.output, "Label \"附近有人打球吗\"");
    for (const char* shown : {"Label \"大白\"", "Label \"0.0km|"})
        EXPECT_NE(nearRow.find(shown), std::string::npos) << shown << "\n" << nearRow;
    const auto comment = lastCall("ReplyDongTai");
    EXPECT_EQ(comment["content"], "好看");
    EXPECT_EQ(comment["dongtai_id"], "88012");
    EXPECT_EQ(comment["reply_id"], "");
    EXPECT_EQ(lastCall("GetDongTaiList")["type"], "favorite");
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
    for (const auto* shot : {"essence.png", "commented.png", "near.png", "favourite.png", "emoji.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test

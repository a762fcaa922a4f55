// Calls walked through kestrova against the stand-in service: a voice call from a chat's more panel
// that the peer answers and hangs up (the chat then shows the call record), and an incoming video
// call whose peer's picture is drawn, turned back into a voice call and hung up.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

/// 小明, signed in by an earlier run.
constexpr char kCallUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小明", "isbind": "1"})";
/// 小雨, whom the stand-in service knows.
constexpr char kVideoCaller[] = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f";

TEST_F(KestrovaTest, AVoiceCallFromAChatLeavesItsRecordAndAVideoCallShowsThePeer)
{
    signedInByAnEarlierRun(kCallUser);
    withTheStandInsConversations();
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(std::string("wait 20 for tab bar:\n"
                                           "im conversations conversations.json\n"
                                           "tap 消息\n"
                                           "wait 2 for 阿杰\n"
                                           "tap 阿杰\n"
                                           "wait 5 for screen: MessageViewController\n"
                                           "wait 1\n"
                                           "tap 更多\n"
                                           "wait 1 for 语音通话\n"
                                           "tap 语音通话\n"
                                           "mic allow\n"
                                           "wait 3 for 等待对方接受邀请\n"
                                           "outline\n"
                                           "snapshot shots/call-dialling.png\n"
                                           "wait 3.5\n"
                                           "im answer accept\n"
                                           "im connect\n"
                                           "im level 1\n"
                                           "wait 2 for 挂断\n"
                                           "wait 1\n"
                                           "outline\n"
                                           "snapshot shots/call-voice.png\n"
                                           "im hangup\n"
                                           "wait 3 for screen: MessageViewController\n"
                                           "wait 1\n"
                                           "outline\n"
                                           "snapshot shots/call-record.png\n"
                                           "im ring ") +
                               kVideoCaller +
                               " video\n"
                               "wait 5 for 小雨的来电\n"
                               "outline\n"
                               "snapshot shots/call-video-ringing.png\n"
                               "tap accept\n"
                               "wait 1\n"
                               "im connect\n"
                               "im preview\n"
                               "im frame 320 240\n"
                               "wait 2 for 语音模式\n"
                               "outline\n"
                               "snapshot shots/call-video.png\n"
                               "tap 语音模式\n"
                               "wait 3 for 免提\n"
                               "outline\n"
                               "tap hangup\n"
                               "wait 2\n"
                               "outline\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto screens = [&run](const std::string& name) {
        std::vector<size_t> at;
        for (auto found = run.output.find("screen: " + name); found != std::string::npos;
             found = run.output.find("screen: " + name, found + 1))
            at.push_back(found);
        return at;
    };
    const auto voice = screens("ZIZEAudioChatViewController");
    ASSERT_GE(voice.size(), 3u) << run.output;
    for (const char* shown : {"阿杰", "等待对方接受邀请", "取消"})
        EXPECT_NE(run.output.find(shown, voice[0]), std::string::npos) << shown;
    for (const char* shown : {"挂断", "静音", "免提", "00:0"})
        EXPECT_NE(run.output.find(shown, voice[1]), std::string::npos) << shown;
    const auto chat = run.output.find("screen: MessageViewController", voice[1]);
    ASSERT_NE(chat, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("通话时长00:0", chat), std::string::npos) << "the call record in the chat\n" << run.output;
    const auto video = screens("ZIZEVideoChatViewController");
    ASSERT_EQ(video.size(), 2u) << run.output;
    EXPECT_NE(run.output.find("语音模式", video[1]), std::string::npos);
    EXPECT_EQ(lastCall("GetUserSimpleInfo")["user_token"], kVideoCaller);
    for (const char* shot : {"call-dialling.png", "call-voice.png", "call-record.png", "call-video-ringing.png", "call-video.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

} // namespace
} // namespace kvr::test

// Calls walked through kestrova against the stand-in service: an incoming voice call answered,
// turned into a video call whose peer's picture the machine's GL stack draws, back into a voice
// call, and hung up; and a voice call started from a chat's more panel.
#include "KestrovaWalk.h"

#include "app/Vender/Category/UIKit/ImagePixels.h"
#include "foundation/Files.h"

#include <filesystem>

namespace kvr::test {
namespace {

/// 小明, signed in by an earlier run.
constexpr char kCallUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小明", "isbind": "1"})";
/// 小雨, whom the stand-in service knows.
constexpr char kCaller[] = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f";

/// Which channels of each bar of the peer's test pattern are lit, left to right: white, yellow,
/// cyan, green, magenta, red, blue, black.
constexpr std::array<std::array<bool, 3>, 8> kLitChannelsOfTheBars{{{true, true, true}, {true, true, false}, {false, true, true},
                                                                   {false, true, false}, {true, false, true}, {true, false, false},
                                                                   {false, false, true}, {false, false, false}}};

/// Checks that `shot` (a whole screen of 375 × 667 points at scale 2) shows the peer's 4:3 test
/// pattern fitted to the width: 281¼ points high from 192⅞ down, its bars over the upper three
/// quarters and a dark-to-light ramp below.
void expectTheTestPattern(const ui::Image& shot)
{
    // Every point below is doubled into a pixel, which holds only for a shot 750 pixels wide. A
    // failure here leaves this helper but not the test that called it.
    ASSERT_EQ(shot.pixelSize().width, 750);
    // Takes points and reads one pixel, cutting the fraction: (187, 150) reads pixel (374, 300).
    const auto at = [&shot](double x, double y) { return pixelAt(shot, static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    for (size_t bar = 0; bar < kLitChannelsOfTheBars.size(); ++bar) {
        // Samples the middle of each bar, away from its blended edges: bar 0 at 23.4 points, bar 7
        // at 351.6. Height 300 is inside the bars, which run from 192⅞ to about 403.8.
        const auto shown = at((static_cast<double>(bar) + 0.5) * 375 / 8, 300);
        // Wide bounds instead of exact values let small colour shifts pass, while swapped channels
        // still fail: with red and blue exchanged the yellow bar would show as cyan.
        for (size_t channel = 0; channel < 3; ++channel) {
            if (kLitChannelsOfTheBars[bar][channel])
                EXPECT_GT(shown[channel], 200) << "bar " << bar << " channel " << channel;
            else
                EXPECT_LT(shown[channel], 60) << "bar " << bar << " channel " << channel;
        }
    }
    // Height 450 lies in the ramp, between about 403.8 and the picture's lower edge at 474⅛. Green
    // alone is read, since the bars have already checked the channels apart from each other.
    EXPECT_LT(at(5, 450)[1], 40) << "the ramp's dark end";
    EXPECT_GT(at(370, 450)[1], 220) << "the ramp's light end";
    // An exact colour is asked for here, because the point lies some 43 points above the picture
    // and no part of the frame should reach it.
    EXPECT_EQ(at(187, 150), (Rgba{0, 0, 0, 255})) << "black above the picture";
}

// One script takes the call through all its states and prints an outline at each: ringing, voice,
// video, voice again, hung up. The checks then find those outlines in the order they were printed,
// each search starting from the one before.
TEST_F(KestrovaTest, AnIncomingVoiceCallTurnsIntoAVideoCallAndBack)
{
    signedInByAnEarlierRun(kCallUser);
    std::filesystem::create_directories(dataRoot() / "shots");
    // The microphone is allowed before the call rings, so no permission alert comes in between.
    // The script waits for "00:0" because it begins the call's clock whatever the second: 00:01
    // and 00:07 both match. The frame is sent only once the video screen's 语音模式 shows, and the
    // snapshot follows it, so that the picture has been drawn by then.
    const auto run = runScript(std::string("wait 20 for tab bar:\n"
                                           "mic allow\n"
                                           "im ring ") +
                               kCaller +
                               " voice\n"
                               "wait 5 for 邀请你语音聊天\n"
                               "outline\n"
                               "snapshot shots/call-ringing.png\n"
                               "tap accept\n"
                               "wait 1\n"
                               "im connect\n"
                               "im level 1\n"
                               "wait 2 for 00:0\n"
                               "outline\n"
                               "snapshot shots/call-voice.png\n"
                               "tap switch to video\n"
                               "im control 6\n"
                               "wait 3 for 语音模式\n"
                               "im preview\n"
                               "im frame 320 240\n"
                               "wait 1\n"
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
    // The result can be passed on as the next start even when nothing was found: a search from
    // npos gives npos again, so the later check fails instead of throwing.
    const auto at = [&run](const std::string& text, size_t from = 0) { return run.output.find(text, from); };
    const auto ringing = at("screen: ZIZEAudioChatViewController");
    ASSERT_NE(ringing, std::string::npos) << run.output;
    for (const char* shown : {"小雨", "邀请你语音聊天", "{accept}", "{refuse}"})
        EXPECT_NE(at(shown, ringing), std::string::npos) << shown;
    // The voice screen has the same heading as the ringing one, so the search starts one character
    // further on; from `ringing` itself it would find the same heading again.
    const auto talking = at("screen: ZIZEAudioChatViewController", ringing + 1);
    ASSERT_NE(talking, std::string::npos) << run.output;
    for (const char* shown : {"00:0", "{mute}", "{speaker}", "挂断", "[netstat_1]"})
        EXPECT_NE(at(shown, talking), std::string::npos) << shown;
    const auto video = at("screen: ZIZEVideoChatViewController", talking);
    ASSERT_NE(video, std::string::npos) << run.output;
    EXPECT_NE(at("语音模式", video), std::string::npos);
    // Compares two positions: the first tab bar printed after the ringing heading, and the first
    // after the home page's heading that follows the video call. A tab bar in one of the call's
    // outlines would come earlier and make them differ.
    EXPECT_EQ(run.output.find("tab bar:", ringing), run.output.find("tab bar:", at("screen: HomePageViewController", video)))
        << "no tab bar over a call screen\n" << run.output;
    // The heading looked for after the video one comes from the outline taken once 语音模式 was
    // tapped.
    EXPECT_NE(at("screen: ZIZEAudioChatViewController", video), std::string::npos) << "back to voice";
    // The script rings with a token only, so the name 小雨 on the call screen has to be looked up;
    // this checks that the lookup was made for the caller's token.
    EXPECT_EQ(lastCall("GetUserSimpleInfo")["user_token"], kCaller);
    for (const char* shot : {"call-ringing.png", "call-voice.png", "call-video.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    const auto videoShot = ui::Image::fromFile(dataRoot() / "shots" / "call-video.png");
    // Stops before the pointer is followed below if the shot could not be loaded.
    ASSERT_NE(videoShot, nullptr);
    expectTheTestPattern(*videoShot);
    // Reads the report of the script's closing `images` command. The line break in the text makes
    // "none" the whole of the answer.
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

// Unlike the walk above, the script gives no microphone answer ahead, so the ringing call itself
// brings up the question. It is answered with the alert's own button, and the call must then go on
// to its invitation.
TEST_F(KestrovaTest, AnIncomingCallOnAFreshDeviceAsksForTheMicrophoneOnScreen)
{
    signedInByAnEarlierRun(kCallUser);
    std::filesystem::create_directories(dataRoot() / "shots");
    const auto run = runScript(std::string("wait 20 for tab bar:\n"
                                           "im ring ") +
                               kCaller +
                               " voice\n"
                               "wait 5 for 想访问您的麦克风\n"
                               "outline\n"
                               "snapshot shots/call-microphone.png\n"
                               "alert 好\n"
                               "wait 5 for 邀请你语音聊天\n"
                               "outline\n"
                               "tap refuse\n"
                               "wait 2\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The whole line is matched, buttons and their numbers included, so a change in their wording
    // or order fails here. The position also splits the output into before and after the question.
    const auto asked = run.output.find("alert: \"“Kestrova”想访问您的麦克风\" [0 不允许] [1 好]");
    ASSERT_NE(asked, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: ZIZEAudioChatViewController"), std::string::npos);
    EXPECT_NE(run.output.find("邀请你语音聊天", asked), std::string::npos) << "the call goes on once allowed\n" << run.output;
    // Starts at the end of the alert's line, because the text looked for is part of that line: a
    // search from `asked` would find the very alert it is meant to skip.
    EXPECT_EQ(run.output.find("想访问您的麦克风", run.output.find('\n', asked)), std::string::npos) << "asked once\n" << run.output;
    EXPECT_TRUE(showsFile("call-microphone.png"));
}

// Runs the same incoming call three times, with the refusal given before the ring, while the
// question is up, or through the question's own button. All three must end in the same alert over
// the call's screen, which closes after it.
TEST_F(KestrovaTest, AMicrophoneRefusedAheadOrOnScreenShowsTheRefusalWhileTheCallRings)
{
    // Script lines put before and after the ring. An empty text adds nothing to the script, so
    // each case fills just one of the two.
    struct Answer {
        const char* ahead;
        const char* onScreen;
    };
    for (const auto& [ahead, onScreen] : {Answer{"mic deny\n", ""}, Answer{"", "wait 5 for 想访问您的麦克风\nmic deny\n"},
                                          Answer{"", "wait 5 for 想访问您的麦克风\nalert 不允许\n"}}) {
        // Names the answer in each failure message, as the three passes share their checks.
        SCOPED_TRACE(std::string(ahead) + onScreen);
        // Each answer on a device of its own: the phone would remember the last one.
        ns::Files::remove(home());
        // Has to follow the removal in each pass, so that the run starts signed in on the emptied
        // home folder.
        signedInByAnEarlierRun(kCallUser);
        const auto run = runScript(std::string("wait 20 for tab bar:\n") + ahead + "im ring " + kCaller + " voice\n" + onScreen +
                                   "wait 2 for 麦克风权限受限\n"
                                   "outline\n"
                                   "alert 确定\n"
                                   "wait 2\n"
                                   "outline\n");
        ASSERT_EQ(run.status, 0) << run.output << run.errors;
        const auto refused = run.output.find("alert: \"麦克风权限受限,无法聊天\" [0 确定]");
        ASSERT_NE(refused, std::string::npos) << run.output;
        // The outline lists the alert in front, then the screen under it.
        const auto below = run.output.find("screen: ", refused);
        // Both searches start at the alert, so equal positions mean that the first screen listed
        // after it is the call's and not another one.
        EXPECT_EQ(run.output.find("screen: ZIZEAudioChatViewController", refused), below)
            << "the refusal shows over the call's screen\n" << run.output;
        // Starting one past the first heading leaves the second outline to search, taken two
        // seconds after 确定. A call screen still open would be listed there.
        EXPECT_EQ(run.output.find("screen: ZIZEAudioChatViewController", below + 1), std::string::npos)
            << "the call's screen closes once the refusal is read\n" << run.output;
    }
}

// Nothing is cleared between the two runs, and the second script gives no microphone answer at
// all. The refusal it meets can thus only come from what the first run left in the data folder.
TEST_F(KestrovaTest, AMicrophoneRefusedInOneRunIsRefusedAtOnceInTheNextOnTheSameDataFolder)
{
    signedInByAnEarlierRun(kCallUser);
    // Both runs ring with the same lines, so they differ only in what the script does after the
    // ring.
    const std::string ring = std::string("wait 20 for tab bar:\n"
                                         "im ring ") +
                             kCaller + " voice\n";
    const auto first = runScript(ring + "wait 5 for 想访问您的麦克风\n"
                                        "outline\n"
                                        "alert 不允许\n"
                                        "wait 2 for 麦克风权限受限\n"
                                        "alert 确定\n"
                                        "wait 2\n");
    ASSERT_EQ(first.status, 0) << first.output << first.errors;
    EXPECT_NE(first.output.find("alert: \"“Kestrova”想访问您的麦克风\""), std::string::npos) << "asked at the first launch\n" << first.output;
    // Waits straight for the refusal. If the question came up again, nothing here would answer it.
    const auto second = runScript(ring + "wait 2 for 麦克风权限受限\n"
                                         "outline\n"
                                         "alert 确定\n"
                                         "wait 2\n");
    ASSERT_EQ(second.status, 0) << second.output << second.errors;
    EXPECT_EQ(second.output.find("想访问您的麦克风"), std::string::npos) << "not asked again\n" << second.output;
    const auto refused = second.output.find("alert: \"麦克风权限受限,无法聊天\" [0 确定]");
    ASSERT_NE(refused, std::string::npos) << second.output;
    // The outline lists the alert in front, then the screen under it.
    EXPECT_EQ(second.output.find("screen: ZIZEAudioChatViewController", refused), second.output.find("screen: ", refused))
        << "refused at once over the ringing call\n" << second.output;
}

// The caller's side of a refusal: a received message gives a chat to open, and the call is chosen
// from its 更多 panel. The alert has a wording of its own here, 没有麦克风权限, different from that of an
// incoming call.
TEST_F(KestrovaTest, AMicrophoneRefusedOnScreenStopsACallStartedFromAChat)
{
    signedInByAnEarlierRun(kCallUser);
    // The last wait is four seconds because a call started from a chat begins three seconds after
    // its screen; a call that went ahead despite the refusal would have had time to show.
    const auto run = runScript(std::string("wait 20 for tab bar:\n"
                                           "im text ") +
                               kCaller +
                               " 晚上开黑吗\n"
                               "tap 消息\n"
                               "wait 5 for 晚上开黑吗\n"
                               "select 0.0\n"
                               "wait 5 for screen: MessageViewController\n"
                               "tap 更多\n"
                               "wait 1\n"
                               "tap 语音通话\n"
                               "wait 5 for 想访问您的麦克风\n"
                               "mic deny\n"
                               "wait 2 for 没有麦克风权限\n"
                               "outline\n"
                               "alert 确定\n"
                               "wait 4\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto refused = run.output.find("alert: \"没有麦克风权限\" [0 确定]");
    ASSERT_NE(refused, std::string::npos) << run.output;
    // Searches the whole output, so neither the outline under the alert nor the one after it may
    // list the call's screen.
    EXPECT_EQ(run.output.find("screen: ZIZEAudioChatViewController"), std::string::npos) << "no call is started\n" << run.output;
    EXPECT_NE(run.output.find("screen: MessageViewController", refused), std::string::npos) << run.output;
}

TEST_F(KestrovaTest, AVoiceCallStartedFromAChatIsAnsweredAndHungUp)
{
    signedInByAnEarlierRun(kCallUser);
    std::filesystem::create_directories(dataRoot() / "shots");
    // The peer's answer is sent only after the four-second wait, when there is a call to accept,
    // and the connection follows the answer. The clock is waited for last, as the sign that the
    // two are talking.
    const auto run = runScript(std::string("wait 20 for tab bar:\n"
                                           "mic allow\n"
                                           "im text ") +
                               kCaller +
                               " 晚上开黑吗\n"
                               "tap 消息\n"
                               "wait 5 for 晚上开黑吗\n"
                               "select 0.0\n"
                               "wait 5 for screen: MessageViewController\n"
                               "tap 更多\n"
                               "wait 1\n"
                               "tap 语音通话\n"
                               "wait 5 for 等待对方接受邀请\n"
                               "outline\n"
                               "snapshot shots/call-outgoing.png\n"
                               "wait 4\n" // the call starts three seconds after its screen
                               "im answer accept\n"
                               "im connect\n"
                               "wait 3 for 00:0\n"
                               "outline\n"
                               "tap hangup\n"
                               "wait 3 for screen: MessageViewController\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto calling = run.output.find("screen: ZIZEAudioChatViewController");
    ASSERT_NE(calling, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("等待对方接受邀请", calling), std::string::npos);
    // Looked for from the calling screen on, so the clock has to come after the invitation. If it
    // is missing, the search for the chat below starts at npos and fails as well.
    const auto talking = run.output.find("00:0", calling);
    EXPECT_NE(talking, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screen: MessageViewController", talking), std::string::npos) << "back in the chat\n" << run.output;
    EXPECT_TRUE(showsFile("call-outgoing.png"));
}

} // namespace
} // namespace kvr::test

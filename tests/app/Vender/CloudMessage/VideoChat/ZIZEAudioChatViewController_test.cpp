/*
 * Follows voice calls through their whole life, from dialling or ringing to hang-up or a switch to
 * video. The fixture's server plays the peer and the call service, while taps on the screen's
 * buttons play the user. Server events take effect when runUntilIdle or advance runs the queue, so
 * a check placed before that sees the state in between. Results are read from the visible
 * elements, the toasts and alerts, the navigation stack, the server's call log and the messages
 * waiting to be sent. The call log and those messages build up over a test, so tests with several
 * calls compare the tail or look for the call's own ID.
 */
#include "app/Vender/CloudMessage/VideoChat/CallScreenTest.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"

#include "support/LogCapture.h"

#include "services/im/MessageObjects.h"
#include "ui/Driver.h"
#include "ui/LayerAnimation.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using svc::im::NetCallStatus;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds two readers to the call fixture, one for the records sent to the chat and one that sums up
// a screen's look in a single string.
class ZIZEAudioChatViewControllerTest : public CallScreenTest {
protected:
    /// The call records the screen sent, as their attachments' "msg".
    static std::vector<std::string> records()
    {
        // Messages without a call attachment are skipped, while an attachment without "msg" still
        // adds an empty text. The list covers the whole test so far, not just the latest call.
        std::vector<std::string> texts;
        for (const auto& message : server().pendingSends()) {
            const auto custom = std::dynamic_pointer_cast<svc::im::CustomObject>(message->messageObject);
            const auto tip = custom ? std::dynamic_pointer_cast<KvrAudioSessionAttachment>(custom->attachment) : nullptr;
            if (tip)
                texts.push_back(tip->ext.value("msg", ""));
        }
        return texts;
    }

    /// Which of the screen's elements show.
    static std::string looks(const ZIZEAudioChatViewController& screen)
    {
        // The names come in the fixed order of the marks below, parted by spaces, so one
        // comparison proves both what shows and what is hidden. The switch to video is not among
        // them and has to be checked by itself.
        std::string shown;
        const auto mark = [&shown](const char* name, const ui::View& view) {
            if (!view.isHidden())
                shown += std::string(shown.empty() ? "" : " ") + name;
        };
        mark("hangup", *screen.hangUpBtn());
        mark("mute", *screen.muteBtn());
        mark("speaker", *screen.speakerBtn());
        mark("duration", *screen.durationLabel());
        mark("accept", *screen.acceptBtn());
        mark("refuse", *screen.refuseBtn());
        mark("avatar", *screen.headImageView());
        mark("tip", *screen.tipLab());
        return shown;
    }
};

TEST_F(ZIZEAudioChatViewControllerTest, EachStepOfACallHasItsLook)
{
    const auto caller = callPeer();
    EXPECT_EQ(looks(*caller), "hangup avatar tip");
    EXPECT_EQ(caller->hangUpLabel()->text(), "取消");
    EXPECT_EQ(caller->connectingLabel()->text(), "小雨");
    EXPECT_EQ(caller->tipLab()->text(), "等待对方接受邀请");
    // Ends the dialling before the peer rings, so that the two sides are looked at one after the
    // other. The clock has not moved, so the caller's 3 s have not passed.
    caller->hangup();
    runUntilIdle();

    const auto callee = peerCalls();
    EXPECT_EQ(looks(*callee), "accept refuse avatar tip");
    EXPECT_EQ(callee->connectingLabel()->text(), "小雨");
    EXPECT_EQ(callee->tipLab()->text(), "邀请你语音聊天");
    EXPECT_TRUE(callee->acceptBtn()->isExclusiveTouch());

    ASSERT_TRUE(callee->acceptBtn()->tap());
    // Read before the queue runs, because the connecting look is only a step on the way: once the
    // queue has run, the in-call look has replaced it.
    EXPECT_EQ(looks(*callee), "hangup tip");
    EXPECT_EQ(callee->hangUpLabel()->text(), "挂断");
    EXPECT_EQ(callee->connectingLabel()->text(), "正在连接对方...请稍后...");

    server().setCallNetLevel(callee->callInfo()->callID, 2);
    runUntilIdle();
    EXPECT_EQ(looks(*callee), "hangup mute speaker duration avatar");
    EXPECT_EQ(callee->connectingLabel()->text(), "小雨") << "the peer of the callee is the caller";
    EXPECT_FALSE(callee->netStatusView()->statusImageView()->isHidden());
    EXPECT_FALSE(callee->switchVideoBtn()->isHidden()) << "no look hides the switch";
}

TEST_F(ZIZEAudioChatViewControllerTest, MuteAndLoudspeakerFlipAndTellTheCallManager)
{
    const auto screen = peerCalls();
    screen->acceptBtn()->tap();
    runUntilIdle();
    // Two taps on mute and one on the loudspeaker show both directions of the toggle: mute ends
    // where it began, and the call manager still hears of each change in order.
    screen->muteBtn()->tap();
    screen->muteBtn()->tap();
    screen->speakerBtn()->tap();
    EXPECT_FALSE(screen->muteBtn()->isSelected());
    EXPECT_TRUE(screen->speakerBtn()->isSelected());
    EXPECT_THAT(std::vector(calls().end() - 3, calls().end()), ElementsAre("mute 1", "mute 0", "speaker 1"));
    EXPECT_EQ(client().mediaManager().audioOutputDevice(), svc::im::AudioOutputDevice::Speaker) << "the output switch is apart";
}

TEST_F(ZIZEAudioChatViewControllerTest, TheCallersChatGetsARecordWhenThePeerHangsUp)
{
    struct Case {
        const char* name;
        bool connect;
        double talk;
        std::vector<std::string> records;
    };
    // 65 s of talk are written as 01:05. In the second case the peer has answered but the call
    // never reaches Connect, so the record says it was not taken, although an answer came.
    for (const auto& ending : {Case{"after 65 s", true, 65, {"通话时长01:05"}}, Case{"while connecting", false, 0, {"未接听"}}}) {
        SCOPED_TRACE(ending.name);
        // Counts the messages but serves below as an index into records(). The two agree as long
        // as each message sent in this test is a call record.
        const auto sentBefore = server().pendingSends().size();
        const auto screen = callPeer();
        const auto callID = startedCall();
        server().answerCall(callID, true);
        runUntilIdle();
        if (ending.connect)
            connectAndTalk(callID, ending.talk);
        server().hangUpCall(callID);
        runUntilIdle();
        EXPECT_FALSE(isOpen(*screen));
        const auto sent = records();
        EXPECT_EQ(std::vector(sent.begin() + static_cast<long>(sentBefore), sent.end()), ending.records);
        const auto& message = server().pendingSends().back();
        EXPECT_EQ(message->session.sessionId, kPeer);
        // The user's own avatar is sent as a path without its host, the peer's as the full address
        // the screen was given.
        EXPECT_EQ(message->remoteExt,
                  (nlohmann::json{{"avatar", "/upload/avatar/me.jpg"}, {"gender", "1"}, {"name", "阿杰"}, {"token", kUserToken},
                                  {"is_admin_send", "1"}, {"nameTo", "小雨"}, {"avatarTo", kPeerAvatar}}));
    }
}

TEST_F(ZIZEAudioChatViewControllerTest, OnlyThePeerHangingUpOnTheCallersSideLeavesARecord)
{
    const LogCapture log;
    const auto caller = callPeer();
    const auto callID = startedCall();
    server().answerCall(callID, true);
    connectAndTalk(callID, 10);
    // Here the caller ends the call, and further down the peer ends one that this side received.
    // Each differs in one point from the case that leaves a record, so both the role and the side
    // that hangs up must count.
    caller->hangup();
    runUntilIdle();

    auto callee = peerCalls();
    callee->acceptBtn()->tap();
    connectAndTalk(callee->callInfo()->callID, 10);
    server().hangUpCall(callee->callInfo()->callID);
    runUntilIdle();
    EXPECT_FALSE(isOpen(*callee));
    EXPECT_THAT(records(), IsEmpty());
    // The test's own pointer would keep the closed screen alive, and the line about its release
    // could not appear. The caller's screen is still held, so that line can only come from this
    // one.
    callee.reset();
    runUntilIdle();
    EXPECT_TRUE(log.contains("vc dealloc info : ZIZEAudioChatViewController"));
    EXPECT_FALSE(log.contains(kPeer) || log.contains(kUserToken)) << "no IM account or token in a log line";
}

TEST_F(ZIZEAudioChatViewControllerTest, ASwitchToVideoWaitsForThePeersConsent)
{
    struct Case {
        const char* name;
        int answer;
    };
    // The refusal comes first and leaves the voice call running, so that branch hangs up before
    // the next round dials again.
    for (const auto& reply : {Case{"refused", netcallcontrol::kVideoRefused}, Case{"agreed", netcallcontrol::kVideoAgreed}}) {
        SCOPED_TRACE(reply.name);
        const auto screen = callPeer();
        const auto callID = startedCall();
        server().answerCall(callID, true);
        connectAndTalk(callID, 5);
        // Muted on purpose before the switch, so that the checks for an unmuted call afterwards
        // show a real reset and not just the starting value.
        screen->muteBtn()->tap();
        screen->switchVideoBtn()->tap();
        EXPECT_THAT(toasts(), Contains("已发送转换请求，请等待对方应答..."));
        EXPECT_TRUE(called("control " + id(callID) + " 5"));
        server().sendCallControl(callID, reply.answer);
        runUntilIdle();
        if (reply.answer == netcallcontrol::kVideoRefused) {
            EXPECT_THAT(toasts(), Contains("对方拒绝切换到视频模式"));
            EXPECT_EQ(navigation->topViewController(), screen);
            screen->hangup();
            runUntilIdle();
            continue;
        }
        const auto video = std::dynamic_pointer_cast<ZIZEVideoChatViewController>(navigation->topViewController());
        ASSERT_NE(video, nullptr);
        EXPECT_FALSE(isOpen(*screen)) << "the voice screen left the stack";
        // Both screens must hold the same record object, not an equal copy. The 5 s talked before
        // the switch therefore count on as 00:05 instead of starting from zero.
        EXPECT_EQ(video->callInfo(), screen->callInfo()) << "one record for the whole call";
        EXPECT_FALSE(video->callInfo()->isMute);
        EXPECT_EQ(video->durationDesc(), "00:05") << "the duration goes on";
        // Taking over resets mute, loudspeaker and camera before the call's type is changed, and
        // nothing may be logged after these four entries.
        EXPECT_THAT(std::vector(calls().end() - 4, calls().end()), ElementsAre("mute 0", "speaker 0", "camera-off 0", "type 2"));
        const auto flip = navigation->view()->animationForKey(ui::LayerAnimation::kTransitionKey);
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(flip->transitionType, "flip");
        EXPECT_DOUBLE_EQ(flip->duration, 0.75);
        EXPECT_FALSE(video->muteBtn()->isHidden()) << "straight into the in-call look";
        EXPECT_FALSE(called("start " + std::string(kPeer) + " 2")) << "it neither dials nor rings again";
    }
}

TEST_F(ZIZEAudioChatViewControllerTest, TheAskedSideAcceptsOrRefusesTheSwitch)
{
    // Refusing comes first because its branch ends the call. The accepted call is left running on
    // the video screen, which is fine only for the last round.
    for (const char* button : {"拒绝", "接受"}) {
        SCOPED_TRACE(button);
        const auto screen = peerCalls();
        const auto callID = screen->callInfo()->callID;
        screen->acceptBtn()->tap();
        connectAndTalk(callID, 1);
        server().sendCallControl(callID, netcallcontrol::kAskToVideo);
        runUntilIdle();
        EXPECT_THAT(alerts(), ElementsAre("|对方请求切换为视频模式"));
        ASSERT_TRUE(ui::Driver().pressAlertButton(button));
        runUntilIdle();
        // The button is turned into a string because comparing two character pointers would
        // compare addresses and not text.
        if (std::string(button) == "拒绝") {
            EXPECT_TRUE(called("control " + id(callID) + " 7"));
            EXPECT_THAT(toasts(), Contains("已拒绝"));
            EXPECT_EQ(navigation->topViewController(), screen);
            screen->hangup();
        } else {
            EXPECT_TRUE(called("control " + id(callID) + " 6"));
            EXPECT_NE(std::dynamic_pointer_cast<ZIZEVideoChatViewController>(navigation->topViewController()), nullptr);
        }
        runUntilIdle();
    }
}

TEST_F(ZIZEAudioChatViewControllerTest, ATakeoverWhosePermissionFailsHangsTheCallUp)
{
    const auto screen = peerCalls();
    const auto callID = screen->callInfo()->callID;
    screen->acceptBtn()->tap();
    connectAndTalk(callID, 1);
    // Denied only once the voice call is running, so the refusal meets the video screen as it
    // takes over and not the start of the call.
    ui::ImagePickerController::setCameraAuthorizationStatus(ui::ImagePickerController::CameraAuthorizationStatus::Denied);
    server().sendCallControl(callID, netcallcontrol::kAskToVideo);
    runUntilIdle();
    ui::Driver().pressAlertButton("接受");
    runUntilIdle();
    EXPECT_THAT(alerts(), ElementsAre("|相机权限受限,无法视频聊天"));
    ui::Driver().pressAlertButton("确定");
    runUntilIdle();
    EXPECT_TRUE(called("hangup " + id(callID)));
    // The call was accepted long before, so it must end with a hang-up and not with a second
    // answer to the ringing.
    EXPECT_FALSE(called("response " + id(callID) + " 0"));
    // The cast finds a call screen of either kind, so neither the voice screen nor the video
    // screen may be left on top.
    EXPECT_EQ(std::dynamic_pointer_cast<ZIZENetChatViewController>(navigation->topViewController()), nullptr)
        << "no call runs on unseen";
}

} // namespace
} // namespace kvr::test

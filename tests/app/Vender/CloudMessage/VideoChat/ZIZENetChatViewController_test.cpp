/*
 * Plays a scripted IM server against the call screen, once as the caller (callPeer, then
 * startedCall) and once as the callee (peerCalls). Both suite names are aliases of one fixture, so
 * they differ in their role and not in their setup. A test moves time with advance(), sends server
 * events, drains pending work with runUntilIdle(), and then reads the screen's state, its toasts
 * and the log of requests that reached the service. The order matters: a server event has its
 * visible effect after the drain, and the time limits count from earlier steps of the same test.
 */
#include "app/Vender/CloudMessage/VideoChat/CallScreenTest.h"

#include "support/LogCapture.h"

#include "ui/Driver.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using svc::im::NetCallStatus;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using ZIZENetChatCallerTest = CallScreenTest;
using ZIZENetChatCalleeTest = CallScreenTest;

TEST_F(ZIZENetChatCallerTest, TheCallStartsAfterThreeSecondsWithTheInvitationsPush)
{
    const auto screen = callPeer();
    EXPECT_EQ(tone(*screen), "video_connect_chat_tip_sender");
    // Stops just short of the three-second delay, so an empty log proves that the start request
    // waits; startedCall() then yields the ID of the call once it exists.
    advance(2.9);
    EXPECT_THAT(calls(), IsEmpty());

    const auto callID = startedCall();
    EXPECT_THAT(calls(), ElementsAre("start " + std::string(kPeer) + " 1"));
    const auto& option = client().netCallManager().lastStartOption();
    ASSERT_TRUE(option.has_value());
    EXPECT_EQ(option->extendMessage, "音视频请求扩展信息");
    EXPECT_FALSE(option->apnsWithPrefix);
    EXPECT_EQ(option->apnsContent, "阿杰：网络通话请求");
    EXPECT_EQ(option->apnsSound, "video_chat_tip_receiver.aac");
    EXPECT_EQ(screen->callInfo()->callID, callID);
    EXPECT_TRUE(screen->callInfo()->isStart);
    // An engaged but empty room means the call is under way with nobody listed yet. It differs
    // from std::nullopt, which the room becomes once the screen has closed.
    EXPECT_THAT(screen->chatRoom(), testing::Optional(IsEmpty()));
}

TEST_F(ZIZENetChatCallerTest, AHangUpInsideThreeSecondsStartsNoCall)
{
    const LogCapture log;
    const auto screen = callPeer();
    advance(1);
    screen->hangup();
    // The ID is 0 because the service has not given the call one yet.
    EXPECT_THAT(calls(), ElementsAre("hangup 0"));
    EXPECT_FALSE(isOpen(*screen));

    // With the first second this makes four, which is past the moment the delayed start fires. The
    // log must still hold the single hang-up.
    advance(3);
    EXPECT_THAT(calls(), ElementsAre("hangup 0")) << "the delayed start sends nothing";
    EXPECT_TRUE(log.contains("Netcall request was cancelled before, ignore it."));
}

TEST_F(ZIZENetChatCallerTest, ACallThatStartsAfterItsScreenClosedIsHungUp)
{
    // The start request goes out at 3 s and its reply comes 5 s later, at 8 s. The screen is
    // popped at 3 s, so the reply finds no screen.
    server().scriptCallStart({.error = std::nullopt, .delay = 5});
    std::weak_ptr<ZIZEAudioChatViewController> gone;
    {
        // The inner scope drops the test's own strong reference. Without it the weak pointer could
        // not expire, and the test would not show that the pending start leaves the screen free to
        // go.
        auto screen = callPeer();
        gone = screen;
        advance(3);
        navigation->popViewController(false);
    }
    runUntilIdle();
    ASSERT_TRUE(gone.expired());
    advance(5);
    const auto callID = server().currentCallID();
    EXPECT_FALSE(callID.has_value()) << "the orphan call ends at the service";
    EXPECT_THAT(calls().back(), testing::StartsWith("hangup "));
    // A hang-up with a non-zero ID shows that the late reply's own call was ended, not the "no
    // call yet" form that a hang-up before the start sends.
    EXPECT_NE(calls().back(), "hangup 0");
}

TEST_F(ZIZENetChatCallerTest, WithoutFeedbackTheCallerRingsAfterTenSecondsAndGivesUpFortyLater)
{
    const auto screen = callPeer();
    const auto callID = startedCall();
    // No feedback code is sent in this stretch, so the ten-second fallback has to switch the tone
    // and put the user into the room by itself.
    advance(10);
    EXPECT_EQ(tone(*screen), "video_chat_tip_sender");
    EXPECT_EQ(screen->player()->numberOfLoops(), 20);
    EXPECT_THAT(screen->chatRoom(), testing::Optional(ElementsAre(kUserToken)));

    // The fallback has already done what a feedback does. Handling it again must not list the user
    // twice.
    server().sendCallControl(callID, netcallcontrol::kFeedback);
    runUntilIdle();
    EXPECT_THAT(screen->chatRoom(), testing::Optional(ElementsAre(kUserToken))) << "a late real feedback changes nothing";

    // The no-answer limit counts from the moment ringing began: 39.9 s leaves the screen open and
    // 0.1 s more completes the 40, which is 50 s after the start.
    advance(39.9);
    EXPECT_TRUE(isOpen(*screen));
    advance(0.1);
    EXPECT_TRUE(called("hangup " + id(callID)));
    EXPECT_THAT(toasts(), Contains("无人接听"));
    EXPECT_EQ(tone(*screen), "video_chat_tip_onTimer");
    EXPECT_FALSE(isOpen(*screen));
    EXPECT_EQ(screen->chatRoom(), std::nullopt);
}

TEST_F(ZIZENetChatCallerTest, TheCalleesAnswerConnectsOrClosesTheCall)
{
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const auto& answer : {Case{"accepted", true}, Case{"refused", false}}) {
        SCOPED_TRACE(answer.name);
        const auto screen = callPeer();
        const auto callID = startedCall();
        // The feedback comes before the answer, so the user is already in the room when the peer
        // joins. That gives the order user, then peer, which ElementsAre checks strictly.
        server().sendCallControl(callID, netcallcontrol::kFeedback);
        runUntilIdle();
        server().answerCall(callID, answer.accepted);
        runUntilIdle();
        if (answer.accepted) {
            EXPECT_FALSE(tonePlays(*screen));
            EXPECT_THAT(screen->chatRoom(), testing::Optional(ElementsAre(kUserToken, kPeer)));
            EXPECT_FALSE(screen->muteBtn()->isHidden()) << "the in-call look";
            // Longer than the 40 s no-answer limit, so a watch that ignored the number of people
            // in the room would have closed the screen by now.
            advance(50);
            EXPECT_TRUE(isOpen(*screen)) << "two parties: the no-answer watch does nothing";
            // Both rounds share one fixture, so the accepted call has to be ended here before the
            // loop places the next one. A refused call closes by itself.
            server().hangUpCall(callID);
            runUntilIdle();
        } else {
            EXPECT_THAT(toasts(), Contains("对方拒绝接听"));
            EXPECT_EQ(tone(*screen), "video_chat_tip_HangUp");
            EXPECT_FALSE(isOpen(*screen));
            // Lets timers left over from the refused call run out; none of them may send a hang-up
            // afterwards.
            advance(50);
            EXPECT_FALSE(called("hangup " + id(callID))) << "the refused call needs no hang-up";
        }
        runUntilIdle();
    }
}

TEST_F(ZIZENetChatCallerTest, ABusyCalleeEndsTheCallAndTheScreenClosesThreeAndAHalfSecondsLater)
{
    const auto screen = callPeer();
    const auto callID = startedCall();
    server().sendCallControl(callID, netcallcontrol::kBusy);
    runUntilIdle();
    EXPECT_EQ(tone(*screen), "video_chat_tip_OnCall");
    EXPECT_TRUE(called("hangup " + id(callID))) << "the busy call does not stay open at the service";
    // Brackets the closing delay: still open at 3.4 s, closed at 3.5 s.
    advance(3.4);
    EXPECT_TRUE(isOpen(*screen));
    advance(0.1);
    EXPECT_FALSE(isOpen(*screen));
    // The busy case is told by its tone alone, unlike a refusal, which also shows a toast.
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(ZIZENetChatCallerTest, AStartThatFailsSaysThePeerIsOffline)
{
    server().scriptCallStart({.error = svc::im::Error{408, "timeout"}, .delay = 1});
    const auto screen = callPeer();
    // Three seconds until the request goes out plus one second of scripted delay, so the error
    // arrives exactly at the end of this step.
    advance(4);
    EXPECT_THAT(toasts(), Contains("对方不在线"));
    EXPECT_FALSE(isOpen(*screen));
}

TEST_F(ZIZENetChatCallerTest, CodesOfAnotherCallOrAnotherSenderAreIgnored)
{
    const auto screen = callPeer();
    const auto callID = startedCall();
    // A second call ringing at the same time supplies a valid ID that is not the one on the
    // screen.
    const auto other = server().ringIn("c0ffee", svc::im::NetCallMediaType::Audio);
    struct Case {
        const char* name;
        uint64_t callID;
        int code;
        const char* from;
    };
    // Each row breaks one condition. The first two carry the wrong call ID with the right sender,
    // the third the right call with the wrong sender, and the last is right in both but answers a
    // request that was not made.
    for (const auto& code : {Case{"busy of another call", other, netcallcontrol::kBusy, kPeer},
                             Case{"recording of another call", other, netcallcontrol::kRecordStarted, kPeer},
                             Case{"busy from a stranger", callID, netcallcontrol::kBusy, "c0ffee"},
                             Case{"an unasked switch to video", callID, netcallcontrol::kVideoAgreed, kPeer}}) {
        SCOPED_TRACE(code.name);
        server().sendCallControl(code.callID, code.code, std::string(code.from));
        runUntilIdle();
        // Four seconds outlast the 3.5 s a busy call takes to close, so a code handled by mistake
        // would show here and not slip past the check.
        advance(4);
        EXPECT_TRUE(isOpen(*screen));
        EXPECT_THAT(toasts(), IsEmpty());
        EXPECT_EQ(navigation->topViewController(), screen);
    }
    server().hangUpCall(other);
    server().answerElsewhere(other, true);
    server().reportCallStatus(other, NetCallStatus::Disconnect);
    runUntilIdle();
    EXPECT_TRUE(isOpen(*screen)) << "answers and hang-ups of another call leave this one alone";
}

TEST_F(ZIZENetChatCalleeTest, TheCalleeRingsTellsTheCallerAndRefusesAfterFortySeconds)
{
    const auto screen = peerCalls();
    const auto callID = screen->callInfo()->callID;
    // The whole log is compared, so the ringing code is the one thing sent so far and no response
    // has gone out before the user decides.
    EXPECT_THAT(calls(), ElementsAre("control " + id(callID) + " 12"));
    EXPECT_EQ(tone(*screen), "video_chat_tip_receiver");
    EXPECT_THAT(screen->chatRoom(), testing::Optional(ElementsAre(kPeer)));
    EXPECT_TRUE(ui::Application::shared().isIdleTimerDisabled());

    advance(40);
    EXPECT_THAT(toasts(), Contains("接听超时"));
    EXPECT_TRUE(called("response " + id(callID) + " 0"));
    EXPECT_FALSE(isOpen(*screen));
    // The screen keeps the device awake while it is open and must give that back on closing, here
    // on the timeout path.
    EXPECT_FALSE(ui::Application::shared().isIdleTimerDisabled());
}

TEST_F(ZIZENetChatCalleeTest, TheAnswerGoesThroughOrFails)
{
    struct Case {
        const char* name;
        std::optional<svc::im::Error> error;
    };
    for (const auto& answer : {Case{"answered", std::nullopt}, Case{"failed", svc::im::Error{500, "gone"}}}) {
        SCOPED_TRACE(answer.name);
        // The half-second delay opens a gap between the tap and the reply, in which the
        // "connecting" text can be read.
        server().scriptCallResponse({.error = answer.error, .delay = 0.5});
        const auto screen = peerCalls();
        const auto callID = screen->callInfo()->callID;
        ASSERT_TRUE(screen->acceptBtn()->tap());
        EXPECT_TRUE(called("response " + id(callID) + " 1"));
        EXPECT_EQ(screen->connectingLabel()->text(), "正在连接对方...请稍后...");
        advance(0.5);
        if (!answer.error) {
            EXPECT_THAT(screen->chatRoom(), testing::Optional(ElementsAre(kPeer, kUserToken)));
            EXPECT_FALSE(screen->muteBtn()->isHidden());
            EXPECT_FALSE(tonePlays(*screen));
            // The 40 s limit began with the ringing, so an answer that left its timer alive would
            // close the screen within this step.
            advance(40);
            EXPECT_TRUE(isOpen(*screen)) << "the answer limit is over once answered";
            screen->hangup();
        } else {
            EXPECT_THAT(toasts(), Contains("对方不在线"));
            EXPECT_FALSE(isOpen(*screen));
        }
        runUntilIdle();
    }
}

TEST_F(ZIZENetChatCalleeTest, ACallAnsweredElsewhereOrDisconnectedCloses)
{
    for (const bool elsewhere : {true, false}) {
        SCOPED_TRACE(elsewhere ? "answered elsewhere" : "disconnected");
        const auto screen = peerCalls();
        const auto callID = screen->callInfo()->callID;
        if (elsewhere)
            server().answerElsewhere(callID, true);
        else
            server().reportCallStatus(callID, NetCallStatus::Disconnect);
        runUntilIdle();
        EXPECT_FALSE(isOpen(*screen));
        // Compares two booleans: the toast must appear exactly once when answered elsewhere, and
        // must not do so after a plain disconnect. It is read from the closed screen's own view,
        // which the local pointer keeps alive.
        EXPECT_EQ(elsewhere, std::ranges::count(toastsOn(*screen->view()), "已在其他端处理") == 1);
    }
}

TEST_F(ZIZENetChatCalleeTest, AMissingPermissionRefusesTheCall)
{
    struct Case {
        const char* name;
        bool microphone;
        ui::ImagePickerController::CameraAuthorizationStatus camera;
        const char* alert;
    };
    using Camera = ui::ImagePickerController::CameraAuthorizationStatus;
    for (const auto& permission : {Case{"microphone refused", false, Camera::Authorized, "|麦克风权限受限,无法聊天"},
                                   Case{"camera denied", true, Camera::Denied, "|相机权限受限,无法视频聊天"},
                                   Case{"camera restricted", true, Camera::Restricted, "|相机权限受限,无法视频聊天"}}) {
        SCOPED_TRACE(permission.name);
        // The session is shared by the whole process, so the reset keeps one row's microphone
        // answer from carrying into the next.
        media::AudioSession::resetSharedInstance();
        media::AudioSession::sharedInstance().answerRecordPermission(permission.microphone);
        ui::ImagePickerController::setCameraAuthorizationStatus(permission.camera);
        const auto screen = peerCalls();
        const auto callID = screen->callInfo()->callID;
        EXPECT_THAT(alerts(), ElementsAre(permission.alert));
        // The refusal is sent after the alert is confirmed, so the button has to be pressed before
        // the log is checked.
        ASSERT_TRUE(ui::Driver().pressAlertButton("确定"));
        runUntilIdle();
        EXPECT_TRUE(called("response " + id(callID) + " 0"));
        EXPECT_FALSE(called("control " + id(callID) + " 12")) << "it never rang";
        EXPECT_FALSE(isOpen(*screen));
    }
}

TEST_F(ZIZENetChatCallerTest, TheDurationCountsWholeSecondsWithUncappedMinutes)
{
    const auto screen = callPeer();
    const auto callID = startedCall();
    EXPECT_EQ(screen->durationDesc(), "");
    // An answer alone does not start the clock. The Connect status further down does, which is why
    // the text stays empty here.
    server().answerCall(callID, true);
    runUntilIdle();
    EXPECT_EQ(screen->durationDesc(), "") << "answered but not yet connected";
    struct Case {
        double after;
        const char* shown;
    };
    server().reportCallStatus(callID, NetCallStatus::Connect);
    runUntilIdle();
    double elapsed = 0;
    // The times are absolute since the connection, so each round advances by the difference: 0,
    // then 65.4, then 4434.6 s. 65.4 s shows as 01:05 because the fraction is dropped, and 4500 s
    // shows as 75:00 because minutes do not roll over into hours.
    for (const auto& moment : {Case{0, "00:00"}, Case{65.4, "01:05"}, Case{75 * 60, "75:00"}}) {
        advance(moment.after - elapsed);
        elapsed = moment.after;
        EXPECT_EQ(screen->durationDesc(), moment.shown);
        EXPECT_EQ(screen->durationLabel()->text(), moment.shown) << "the label follows the tick";
    }
}

} // namespace
} // namespace kvr::test

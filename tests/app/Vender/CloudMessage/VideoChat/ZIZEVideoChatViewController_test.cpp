/*
 * Takes the video call screen through ringing, talking, recording, the switch to voice and hanging
 * up. Most tests begin with inVideoCall(), which answers the peer's call and connects it, and then
 * act through the screen's buttons or through control codes and frames from the server. Results
 * are read from the views, the toasts, the service log and, for recordings, the file on disk. App
 * activity, free space and album permission are process-wide settings, so a test that changes one
 * sets it back before it relies on the normal state.
 */
#include "app/Vender/CloudMessage/VideoChat/CallScreenTest.h"

#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLView.h"

#include "dispatch/SerialThread.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "media/PhotoLibrary.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class ZIZEVideoChatViewControllerTest : public CallScreenTest {
protected:
    /// The peer's video screen, answered and connected.
    std::shared_ptr<ZIZEVideoChatViewController> inVideoCall()
    {
        auto screen = peerVideoCalls();
        // The answer has to come before the connection, as in a real call; a screen that is still
        // ringing has none of the in-call controls.
        screen->acceptBtn()->tap();
        connectAndTalk(screen->callInfo()->callID, 1);
        return screen;
    }

    /// A grey frame of `width` × `height`.
    static svc::im::NetCallFrame greyFrame(unsigned width, unsigned height)
    {
        // The length comes from the overlay's own formula, so the buffer always matches what the
        // drawing code expects for that size.
        return std::make_shared<const std::vector<uint8_t>>(NTESGLVoutOverlay::requiredLength(width, height), uint8_t{128});
    }

    // Delivers a frame and pumps the main thread, so that drawing is finished when it returns. The
    // ASSERT leaves just this helper, not the calling test, though the failure is still recorded.
    void feed(const svc::im::NetCallFrame& frame, unsigned width, unsigned height)
    {
        server().feedCallFrame(frame, width, height);
        ASSERT_TRUE(gcd::SerialThread::pumpMainUntilIdle());
    }

    static std::filesystem::path recording(uint64_t callID)
    {
        // The name is built from the call ID, so two recordings within one call share a path.
        return ns::DataRoot::documents() / ("videochat_record_" + std::to_string(callID) + ".mp4");
    }
};

TEST_F(ZIZEVideoChatViewControllerTest, TheRingingAndInCallLooks)
{
    const auto screen = peerVideoCalls();
    EXPECT_EQ(screen->connectingLabel()->text(), "小雨的来电");
    EXPECT_FALSE(screen->acceptBtn()->isHidden());
    EXPECT_TRUE(screen->hungUpBtn()->isHidden());
    EXPECT_TRUE(screen->muteBtn()->isHidden());

    screen->acceptBtn()->tap();
    EXPECT_EQ(screen->connectingLabel()->text(), "正在连接对方...请稍后...");
    runUntilIdle();
    EXPECT_TRUE(screen->connectingLabel()->isHidden());
    EXPECT_FALSE(screen->switchModelBtn()->isHidden());
    EXPECT_EQ(screen->switchModelBtn()->currentTitle(), "语音模式");
    EXPECT_TRUE(screen->localRecordingView()->isHidden());

    screen->hungUpBtn()->tap();
    EXPECT_FALSE(isOpen(*screen));
}

TEST_F(ZIZEVideoChatViewControllerTest, ThePeersFramesShowOnlyWhileActiveAndItsCameraIsOn)
{
    ui::Screen::main().set({375, 667}, 1); // a small backing keeps the software drawing quick
    // Must come before the call is set up; otherwise the GL view could already exist and the
    // checks for its absence would mean nothing.
    ui::Application::shared().resignActive();
    const auto screen = inVideoCall();
    EXPECT_EQ(screen->remoteGLView(), nullptr) << "no GL view while not active";
    feed(greyFrame(8, 6), 8, 6);
    EXPECT_EQ(screen->remoteGLView(), nullptr) << "frames while not active are dropped";

    ui::Application::shared().becomeActive();
    feed(greyFrame(8, 6), 8, 6);
    ASSERT_NE(screen->remoteGLView(), nullptr) << "made with the first frame while active";
    EXPECT_TRUE(screen->remoteGLView()->isGLSetUp());
    EXPECT_NE(screen->remoteGLView()->layer().contents(), nullptr);

    const auto callID = screen->callInfo()->callID;
    server().sendCallControl(callID, netcallcontrol::kCameraOff);
    ASSERT_TRUE(gcd::SerialThread::pumpMainUntilIdle());
    EXPECT_TRUE(screen->oppositeCloseVideo());
    EXPECT_NE(screen->remoteView()->image(), nullptr) << "the background picture";
    EXPECT_THAT(toasts(), Contains("对方关闭了摄像头"));
    // Remembers the layer's contents after the camera went off. The same value after another frame
    // proves nothing was drawn, and a different one later proves drawing resumed.
    const auto cleared = screen->remoteGLView()->layer().contents();
    feed(greyFrame(8, 6), 8, 6);
    EXPECT_EQ(screen->remoteGLView()->layer().contents(), cleared) << "frames wait for the camera";

    server().sendCallControl(callID, netcallcontrol::kCameraOn);
    runUntilIdle();
    EXPECT_THAT(toasts(), Contains("对方开启了摄像头"));
    feed(greyFrame(8, 6), 8, 6);
    EXPECT_NE(screen->remoteGLView()->layer().contents(), cleared);
}

TEST_F(ZIZEVideoChatViewControllerTest, TheOwnCameraAndMicrophoneSwitches)
{
    const auto screen = inVideoCall();
    const auto callID = screen->callInfo()->callID;
    server().readyLocalPreview();
    runUntilIdle();
    const auto preview = screen->localVideoLayer();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->superview(), screen->localView().get());

    screen->disableCameraBtn()->tap();
    EXPECT_EQ(preview->superview(), nullptr);
    screen->disableCameraBtn()->tap();
    EXPECT_EQ(preview->superview(), screen->localView().get());
    screen->switchCameraBtn()->tap();
    EXPECT_TRUE(screen->switchCameraBtn()->isSelected());
    // The last five entries in order: camera off and code 4 to the peer, camera on and code 3,
    // then the switch to the other camera, which sends the peer no code.
    EXPECT_THAT(std::vector(calls().end() - 5, calls().end()),
                ElementsAre("camera-off 1", "control " + id(callID) + " 4", "camera-off 0", "control " + id(callID) + " 3", "camera 1"));

    // A connected call plays no tone, so one is started by hand to give the mute button something
    // to silence.
    screen->playReceiverRing();
    screen->muteBtn()->tap();
    EXPECT_EQ(screen->player()->volume(), 0) << "muting silences a tone that still plays";
    EXPECT_EQ(calls().back(), "mute 1");
}

TEST_F(ZIZEVideoChatViewControllerTest, ARecordingWatchesTheFreeSpaceAndEndsInTheAlbum)
{
    const auto screen = inVideoCall();
    const auto callID = screen->callInfo()->callID;
    screen->localRecordBtn()->tap();
    runUntilIdle();
    EXPECT_THAT(toasts(), Contains("仅录制你的声音和图像"));
    EXPECT_TRUE(called("control " + id(callID) + " 13"));
    EXPECT_FALSE(screen->localRecordingView()->isHidden());

    struct Case {
        std::uintmax_t free;
        bool low;
    };
    // The limit is 10 × 1024 × 1024 = 10,485,760 bytes. One byte less counts as low, while exactly
    // the limit is still enough. The low row comes first, so the second also shows that the
    // warning goes away again.
    for (const auto& space : {Case{10'485'759, true}, Case{10'485'760, false}}) {
        media::StorageSpace::setFixedFreeSize(space.free);
        // The free space is looked at periodically, so the new value shows after ten seconds and
        // not at once.
        advance(10);
        EXPECT_EQ(screen->lowMemoryView()->isHidden(), !space.low) << space.free;
        EXPECT_EQ(screen->localRecordingView()->isHidden(), space.low) << space.free;
    }
    media::StorageSpace::setFixedFreeSize(std::nullopt);
    advance(10);
    EXPECT_FALSE(screen->localRecordingView()->isHidden()) << "unreadable attributes change nothing";

    screen->localRecordBtn()->tap();
    runUntilIdle();
    EXPECT_TRUE(called("control " + id(callID) + " 14"));
    EXPECT_THAT(toasts(), Contains("录制已结束\n录制文件已保存至系统相册"));
    EXPECT_FALSE(std::filesystem::exists(recording(callID))) << "the album keeps the copy";
    EXPECT_TRUE(screen->localRecordingView()->isHidden());
}

TEST_F(ZIZEVideoChatViewControllerTest, ARecordingStoppedForLackOfSpaceThatTheAlbumRefusesStaysInTheFile)
{
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Denied);
    const auto screen = inVideoCall();
    const auto callID = screen->callInfo()->callID;
    screen->localRecordBtn()->tap();
    runUntilIdle();
    // Ends the recording from the service's side with the lack-of-space error, whose code 25
    // appears in the first toast. The second toast reports the failed save.
    server().endCallRecording(ZIZENetChatViewController::kRecordLackSpaceError);
    runUntilIdle();
    EXPECT_THAT(toasts(), Contains("录制发生错误: 25"));
    EXPECT_THAT(toasts(), Contains("你的手机内存不足，录制已结束\n保存至系统相册失败:-3311"));
    // With the album refusing the copy, this file is the one that remains, so it must not be
    // deleted as it is after a successful save.
    EXPECT_TRUE(std::filesystem::exists(recording(callID)));
    EXPECT_FALSE(screen->callInfo()->localRecording);
    // Allows saving again, so that the second recording tests the delayed closing and not another
    // refusal.
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Authorized);

    screen->localRecordBtn()->tap();
    runUntilIdle();
    screen->hungUpBtn()->tap();
    advance(1.9);
    EXPECT_TRUE(isOpen(*screen)) << "a hang-up while recording closes after 2 s";
    advance(0.1);
    EXPECT_FALSE(isOpen(*screen));
}

TEST_F(ZIZEVideoChatViewControllerTest, VoiceModeTurnsBothSidesBackAtOnce)
{
    for (const bool ownButton : {true, false}) {
        SCOPED_TRACE(ownButton ? "own button" : "the peer's code 8");
        const auto screen = inVideoCall();
        const auto callID = screen->callInfo()->callID;
        if (ownButton)
            screen->switchModelBtn()->tap();
        else
            server().sendCallControl(callID, netcallcontrol::kBackToAudio);
        runUntilIdle();
        const auto voice = std::dynamic_pointer_cast<ZIZEAudioChatViewController>(navigation->topViewController());
        ASSERT_NE(voice, nullptr);
        // The voice screen carries on with the same call info, so the call keeps its ID and state
        // across the switch.
        EXPECT_EQ(voice->callInfo(), screen->callInfo());
        // Code 8 goes out when the user pressed the button. When the peer sent it, echoing it back
        // would be wrong, so the log must not hold it.
        EXPECT_EQ(ownButton, called("control " + id(callID) + " 8"));
        EXPECT_EQ(calls().back(), "type 1");
        // Ends the call on the voice screen, which now owns it, before the loop sets up the next
        // one.
        voice->hangup();
        runUntilIdle();
    }
}

TEST_F(ZIZEVideoChatViewControllerTest, ThePeersHangUpClosesTheVideoScreenWithoutARecord)
{
    const auto screen = inVideoCall();
    server().hangUpCall(screen->callInfo()->callID);
    runUntilIdle();
    EXPECT_FALSE(isOpen(*screen));
    // No message is waiting to be sent, so closing on the peer's hang-up leaves no call record
    // from this side.
    EXPECT_THAT(server().pendingSends(), IsEmpty());
}

} // namespace
} // namespace kvr::test

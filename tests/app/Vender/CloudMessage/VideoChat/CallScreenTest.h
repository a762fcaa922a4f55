#pragma once
// A logged-in user on a navigation stack, with the other side of the IM call service at hand: the
// microphone is granted, the camera not yet asked, and every call screen is pushed over a plain
// screen as the chat and the incoming-call centre push it.
#include "app/Vender/CloudMessage/ChatSessionTest.h"

#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatViewController.h"

#include "dispatch/SerialThread.h"
#include "gl/Context.h"
#include "media/AudioSession.h"
#include "media/StorageSpace.h"
#include "ui/ImagePickerController.h"
#include "ui/Toast.h"

#include <algorithm>

namespace kvr::test {

class CallScreenTest : public ChatSessionTest {
protected:
    static constexpr const char* kPeerAvatar = "http://img.kestrova.test/upload/avatar/xiaoyu.jpg";

    void SetUp() override
    {
        ChatSessionTest::SetUp();
        media::AudioSession::sharedInstance().answerRecordPermission(true);
        ui::ImagePickerController::setCameraAuthorizationStatus(ui::ImagePickerController::CameraAuthorizationStatus::NotDetermined);
        ui::Application::shared().becomeActive();
    }

    void TearDown() override
    {
        if (navigation)
            navigation->setViewControllers({std::make_shared<ui::ViewController>()}, false);
        // Frames still on their way to the video view are drawn before the next test.
        EXPECT_TRUE(gcd::SerialThread::pumpMainUntilIdle());
        media::AudioSession::resetSharedInstance();
        media::StorageSpace::reset();
        gl::Faults::clear();
        ChatSessionTest::TearDown();
    }

    /// A voice call to the peer, dialling.
    std::shared_ptr<ZIZEAudioChatViewController> callPeer()
    {
        auto screen = std::make_shared<ZIZEAudioChatViewController>(kPeer, "小雨", kPeerAvatar);
        pushOnScreen(screen);
        return screen;
    }

    /// A voice call from the peer, ringing.
    std::shared_ptr<ZIZEAudioChatViewController> peerCalls()
    {
        const auto callID = server().ringIn(kPeer, svc::im::NetCallMediaType::Audio);
        auto screen = ZIZEAudioChatViewController::initWithCaller(kPeer, callID, "小雨", kPeerAvatar);
        pushOnScreen(screen);
        return screen;
    }

    /// A video call from the peer, ringing.
    std::shared_ptr<ZIZEVideoChatViewController> peerVideoCalls()
    {
        const auto callID = server().ringIn(kPeer, svc::im::NetCallMediaType::Video);
        auto screen = ZIZEVideoChatViewController::initWithCaller(kPeer, callID, "小雨", kPeerAvatar);
        pushOnScreen(screen);
        return screen;
    }

    /// The call the caller started, after its 3 s.
    uint64_t startedCall()
    {
        advance(3);
        const auto callID = server().currentCallID();
        EXPECT_TRUE(callID.has_value()) << "the call was started";
        return callID.value_or(0);
    }

    /// Both sides are in a call of `seconds` so far.
    void connectAndTalk(uint64_t callID, double seconds)
    {
        server().reportCallStatus(callID, svc::im::NetCallStatus::Connect);
        runUntilIdle();
        advance(seconds);
    }

    static const std::vector<std::string>& calls() { return server().callLog(); }
    static bool called(const std::string& call) { return std::ranges::find(calls(), call) != calls().end(); }
    static std::string id(uint64_t callID) { return std::to_string(callID); }

    bool isOpen(const ui::ViewController& screen) const
    {
        const auto& stack = navigation->viewControllers();
        return std::ranges::any_of(stack, [&screen](const auto& shown) { return shown.get() == &screen; });
    }

    /// The toasts over `host`.
    static std::vector<std::string> toastsOn(const ui::View& host)
    {
        std::vector<std::string> texts;
        for (const auto& view : host.subviews())
            if (const auto toast = std::dynamic_pointer_cast<ui::Toast>(view))
                texts.push_back(toast->text());
        return texts;
    }

    /// The toasts over the navigation controller's view and over the views of the screens on it.
    std::vector<std::string> toasts() const
    {
        auto texts = toastsOn(*navigation->view());
        for (const auto& screen : navigation->viewControllers())
            if (screen->isViewLoaded())
                std::ranges::copy(toastsOn(*screen->view()), std::back_inserter(texts));
        return texts;
    }

    /// The tone last started ("" when none); closing a screen stops it.
    static std::string tone(const ZIZENetChatViewController& screen)
    {
        const auto& player = screen.player();
        return player ? player->file().stem().string() : "";
    }

    static bool tonePlays(const ZIZENetChatViewController& screen) { return screen.player() && screen.player()->isPlaying(); }
};

} // namespace kvr::test

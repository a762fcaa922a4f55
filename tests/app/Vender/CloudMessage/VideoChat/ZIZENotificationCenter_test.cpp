/*
 * Follows an incoming call from the IM server to the screen it opens. The service is started, the
 * tab bar is shown and handed to the app delegate, and then the server rings; the caller's profile
 * is fetched and a voice or video screen is pushed on the selected tab. Other tests cover the ways
 * this stops short: a call already on top, an unknown type, a profile fetch that fails, or no tab
 * bar. The outcome is read from the navigation stack and from the server's log of calls.
 */
#include "app/TabBar/MainTabBarTest.h"

#include "AppDelegate.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZENotificationCenter.h"
#include "support/LogCapture.h"

#include "media/AudioSession.h"
#include "ui/ImagePickerController.h"
#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using svc::im::NetCallMediaType;

constexpr const char* kCenterCaller = "4e07408562bedb8b60ce05c1decfe3ad";

// Adds a logged-in user, call permissions and a profile reply to the tab bar fixture, so that by
// default an incoming call can get as far as its screen. Tests that want it to stop earlier change
// one of these.
class ZIZENotificationCenterTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the login and the scripted reply below build on what it
        // sets up.
        MainTabBarTest::SetUp();
        logIn();
        media::AudioSession::sharedInstance().answerRecordPermission(true);
        ui::ImagePickerController::setCameraAuthorizationStatus(ui::ImagePickerController::CameraAuthorizationStatus::NotDetermined);
        transport->reply("GetUserSimpleInfo", FakeTransport::envelope({{"nickname", "小雨"}, {"avatar", "http://img.test/a.jpg"}}));
    }

    void TearDown() override
    {
        // Drops the granted microphone permission, which lives in a process-wide instance and
        // would otherwise reach later tests.
        media::AudioSession::resetSharedInstance();
        MainTabBarTest::TearDown();
    }

    /// The tab bar on screen as the app delegate's, with the IM service started.
    ui::NavigationController& startedOnTabs()
    {
        KvrZazService::sharedInstance().startService();
        auto& tabs = showTabBar();
        AppDelegate::shared().setMainController(tabBar);
        // Relies on the selected tab holding a navigation controller, since the cast result is
        // used without a check.
        return *dynamic_cast<ui::NavigationController*>(tabs.selectedViewController());
    }

    // Drains the queues before returning, so the profile fetch and the push that follows it are
    // done when the caller gets the ID.
    uint64_t ring(NetCallMediaType type)
    {
        const auto callID = imServer().ringIn(kCenterCaller, type);
        runUntilIdle();
        return callID;
    }

    // Matches a whole log entry, so code and call ID must both be right, as in "control 5 12" for
    // call 5.
    bool sent(const std::string& call) { return std::ranges::find(imServer().callLog(), call) != imServer().callLog().end(); }
};

TEST_F(ZIZENotificationCenterTest, TheServiceStartsTheCentreOnce)
{
    // Has to exist before the service starts, or the setup line would be logged before anyone
    // captures it.
    const LogCapture log;
    KvrZazService::sharedInstance().startService();
    EXPECT_TRUE(log.contains("Notification Center Setup"));
    EXPECT_EQ(&ZIZENotificationCenter::sharedCenter(), &ZIZENotificationCenter::sharedCenter());
}

TEST_F(ZIZENotificationCenterTest, AnIncomingCallOpensItsScreenWithTheServersNameAndAvatar)
{
    struct Case {
        NetCallMediaType type;
        bool voice;
    };
    for (const auto& call : {Case{NetCallMediaType::Audio, true}, Case{NetCallMediaType::Video, false}}) {
        SCOPED_TRACE(call.voice ? "voice" : "video");
        auto& navigation = startedOnTabs();
        // A focused field stands for an open keyboard; losing focus is how the test sees that the
        // call screen dismissed it.
        const auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 100, 30});
        navigation.topViewController()->view()->addSubview(field);
        field->becomeFirstResponder();

        const auto callID = ring(call.type);
        EXPECT_EQ(transport->received().back().route, "GetUserSimpleInfo");
        const auto screen = std::dynamic_pointer_cast<ZIZENetChatViewController>(navigation.topViewController());
        ASSERT_NE(screen, nullptr);
        // Both kinds of screen share the base class cast to above, so a second cast tells them
        // apart: it must succeed for voice and fail for video.
        EXPECT_EQ(call.voice, std::dynamic_pointer_cast<ZIZEAudioChatViewController>(screen) != nullptr);
        EXPECT_EQ(screen->callInfo()->callID, callID);
        EXPECT_EQ(screen->callInfo()->callerName, "小雨");
        EXPECT_EQ(screen->callInfo()->callerAvatar, "http://img.test/a.jpg");
        EXPECT_FALSE(field->isFirstResponder()) << "the keyboard went away";
        EXPECT_TRUE(navigation.isNavigationBarHidden());
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed);
        const auto transition = navigation.view()->animationForKey(ui::LayerAnimation::kTransitionKey);
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->transitionSubtype, "fromTop");
        EXPECT_TRUE(sent("control " + std::to_string(callID) + " 12")) << "it rings";
        // Ends the call before the next round, because a call screen still on top would make the
        // next caller meet busy.
        screen->hangup();
        runUntilIdle();
    }
}

TEST_F(ZIZENotificationCenterTest, ASecondCallerMeetsBusyWhileACallScreenIsOnTop)
{
    auto& navigation = startedOnTabs();
    const auto first = ring(NetCallMediaType::Audio);
    const auto screen = navigation.topViewController();
    const auto second = ring(NetCallMediaType::Video);
    EXPECT_TRUE(sent("control " + std::to_string(second) + " 9"));
    // The second caller gets the busy code alone and not a refusal as well.
    EXPECT_FALSE(sent("response " + std::to_string(second) + " 0"));
    EXPECT_EQ(navigation.topViewController(), screen) << "the first call goes on";
    EXPECT_FALSE(sent("hangup " + std::to_string(first)));
}

TEST_F(ZIZENotificationCenterTest, CallsThatCannotBeShownAreIgnored)
{
    struct Case {
        const char* name;
        std::function<void(FakeTransport&)> arrange;
        NetCallMediaType type;
    };
    // In the first row the profile reply from SetUp still succeeds, so the type is the one
    // obstacle. The other two use a valid type and replace that reply.
    const std::vector<Case> cases{
        {"an unknown call type", [](FakeTransport&) {}, static_cast<NetCallMediaType>(3)},
        {"a refused fetch", [](FakeTransport& replies) { replies.reply("GetUserSimpleInfo", FakeTransport::envelope(nullptr, "8001")); },
         NetCallMediaType::Audio},
        {"a failed fetch", [](FakeTransport& replies) { replies.reply("GetUserSimpleInfo", FakeTransport::failure()); },
         NetCallMediaType::Audio},
    };
    for (const auto& call : cases) {
        SCOPED_TRACE(call.name);
        auto& navigation = startedOnTabs();
        call.arrange(*transport);
        const auto top = navigation.topViewController();
        const auto callID = ring(call.type);
        EXPECT_EQ(navigation.topViewController(), top);
        // Such a call is dropped silently: the caller is not told "busy", since no other call is
        // in progress.
        EXPECT_FALSE(sent("control " + std::to_string(callID) + " 9"));
    }
}

TEST_F(ZIZENotificationCenterTest, WithoutTheTabBarNoCallIsShown)
{
    // The service runs but no main controller is handed over, so there is nowhere to push a screen
    // and the ringing code must not go out.
    KvrZazService::sharedInstance().startService();
    const auto callID = ring(NetCallMediaType::Audio);
    EXPECT_THAT(imServer().callLog(), testing::Not(testing::Contains("control " + std::to_string(callID) + " 12")));
}

} // namespace
} // namespace kvr::test

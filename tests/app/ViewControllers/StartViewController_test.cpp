/*
 * Shows StartViewController in a window with a scripted GetSimpleSetting answer and checks what it
 * presents and when: the login screen without a token, the tab bar for a visitor or a signed-in
 * user. A test sets the session and the answer first and calls start last, because the request
 * goes out as soon as the screen is shown. An answer without delay has taken effect when start
 * returns; a delayed one needs advance.
 */
#include "ViewControllers/StartViewController/StartViewController.h"

#include "MainTabBarController.h"
#include "Navigation/NewSplashScreenNavigationController.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "app/AppTest.h"
#include "foundation/UserDefaults.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class StartViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // The tab bar's own calls once it is on screen play no part here: they all fail.
        transport->replyToUnscripted(FakeTransport::failure());
    }

    // Scripts a successful answer that arrives `delay` seconds after the request. A second call
    // takes the place of the first, which the introduction test relies on.
    void answerSettings(const nlohmann::json& result, gcd::Seconds delay = 0)
    {
        transport->reply("GetSimpleSetting",
                         FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", result}}).after(delay));
    }

    // Builds a new controller and window each time, so one test can go through several launches.
    void start()
    {
        screen = std::make_shared<StartViewController>();
        window = show(screen);
    }

    // False while nothing is presented, and also when the login screen isn't the only controller
    // on the stack.
    bool showsLogin() const
    {
        auto* navigation = dynamic_cast<NewSplashScreenNavigationController*>(screen->presentedViewController());
        return navigation && navigation->viewControllers().size() == 1
            && std::dynamic_pointer_cast<NewSplashScreenViewController>(navigation->viewControllers()[0]);
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<StartViewController> screen;
    std::shared_ptr<ui::Window> window;
};

TEST_F(StartViewControllerTest, WithoutATokenTheLoginScreenOpensInItsTransparentBar)
{
    answerSettings(nlohmann::json::object());
    start();

    ASSERT_EQ(transport->receivedFor("GetSimpleSetting").size(), 1u);
    EXPECT_EQ(transport->receivedFor("GetSimpleSetting")[0].body["v_num"], "35");
    ASSERT_TRUE(showsLogin());
    auto* navigation = dynamic_cast<NewSplashScreenNavigationController*>(screen->presentedViewController());
    EXPECT_EQ(navigation->navigationBar().barTintColor(), ui::Color::clearColor());
    EXPECT_EQ(navigation->preferredStatusBarStyle(), ui::StatusBarStyle::Default);
    EXPECT_EQ(screen->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
}

TEST_F(StartViewControllerTest, AVisitorWithoutNetworkSeesTheLaunchPictureFiveSecondsThenTheTabBar)
{
    MySelfSingleton::touristLogin();
    // The answer is due at 6 seconds, after the limit of five, so the tab bar seen at 5.1 seconds
    // can't be its doing.
    answerSettings(nlohmann::json::object(), 6);
    start();

    advance(4.9);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(screen->imageView()->isHidden());
    EXPECT_EQ(screen->imageView()->image()->name(), ui::Image::canonicalName("launch_ship.jpg"));

    advance(0.2);
    EXPECT_TRUE(dynamic_cast<MainTabBarController*>(screen->presentedViewController()));
}

TEST_F(StartViewControllerTest, ASignedInUserGetsTheTabBarOnTheSettingsAnswer)
{
    MySelfSingleton::sharedInstance().setToken("0123456789abcdef0123456789abcdef");
    MySelfSingleton::sharedInstance().setUser_token("0123456789abcdef0123456789abcdef");
    answerSettings(nlohmann::json::object(), 1);
    start();
    // The answer takes a second, and a signed-in user stays on the launch screen until it comes.
    EXPECT_FALSE(screen->presentedViewController());

    advance(1);
    auto* tabBar = dynamic_cast<MainTabBarController*>(screen->presentedViewController());
    ASSERT_TRUE(tabBar);
    EXPECT_TRUE(tabBar->isVisible());
}

TEST_F(StartViewControllerTest, ANetworkFailureOrAnotherCodeGoesOnAlike)
{
    transport->replyOnce("GetSimpleSetting", FakeTransport::failure());
    start();
    EXPECT_TRUE(showsLogin());

    // A one-time reply is used up by one request, so the second launch needs its own. This one
    // does arrive, but with a code other than 8000.
    transport->replyOnce("GetSimpleSetting", FakeTransport::json({{"code", "8020"}, {"msg", "no"}}));
    start();
    EXPECT_TRUE(showsLogin());
}

TEST_F(StartViewControllerTest, ComingBackOnScreenGoesOnAtOnceWithoutPictureOrRequest)
{
    answerSettings(nlohmann::json::object());
    start();
    ASSERT_TRUE(showsLogin());
    // Kept to tell the login screen presented later from this one.
    auto first = screen->presentedViewController();

    screen->dismissViewController(false);
    runUntilIdle();

    // Still the request of the first appearance: coming back sends no other.
    EXPECT_EQ(transport->receivedFor("GetSimpleSetting").size(), 1u);
    EXPECT_TRUE(screen->imageView()->isHidden());
    EXPECT_TRUE(showsLogin());
    EXPECT_NE(screen->presentedViewController(), first);
}

TEST_F(StartViewControllerTest, TheIntroductionCaseMarksTheUserOnboardedOnce)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    answerSettings({{"is_view_start_page", "0"}});
    start();
    // With "0" the key is left absent, not stored as false.
    EXPECT_FALSE(defaults.hasObjectForKey(kUserHasOnboardedKey));

    answerSettings({{"is_view_start_page", "1"}});
    start();
    EXPECT_TRUE(defaults.boolForKey(kUserHasOnboardedKey));
    EXPECT_TRUE(showsLogin());
}

} // namespace
} // namespace kvr::test

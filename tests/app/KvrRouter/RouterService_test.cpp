/*
 * Follows a link of the app's own scheme from its text to the screen it opens. The query tests
 * call the parsing helpers alone; the others route whole links through a real tab bar with a fake
 * transport and then inspect the navigation stack. The fixture starts with a placeholder screen
 * above the tab's root, so a stack that was popped, replaced or left alone can be told apart.
 * Routing needs both a token and a main controller registered with AppDelegate, and the tests near
 * the end of the routing group take one of them away.
 */
#include "KvrRouter/RouterService.h"

#include "AppDelegate.h"
#include "MainTabBarController.h"
#include "Navigation/OrderNavigationController.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/OrderViewController/OrderViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "foundation/Files.h"
#include "services/SharedServices.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using Items = std::map<std::string, std::string>;

TEST(RouterServiceQuery, PairsCountOnlyAsTwoNonEmptyPartsOfOurScheme)
{
    // In a=1=2&=v&k=&&b=2 the first pair has three parts, the next lacks a key, the next lacks a
    // value and the fourth is empty, so only b survives. A repeated key keeps its last value,
    // percent escapes stay as written, and a fragment does not count as part of the query.
    const std::vector<std::pair<std::string, Items>> cases{
        {"kestrova://open?page_type=user_detail&token=abc", {{"page_type", "user_detail"}, {"token", "abc"}}},
        {"kestrova:?page_type=app_start", {{"page_type", "app_start"}}},
        {"https://example.com/?page_type=app_start", {}},
        {"kestrovax://open?page_type=app_start", {}},
        {"kestrova://open", {}},
        {"kestrova://open?", {}},
        {"kestrova://open?a=1=2&=v&k=&&b=2", {{"b", "2"}}},
        {"kestrova://open?a=1&a=2", {{"a", "2"}}},
        {"kestrova://open?token=a%20b", {{"token", "a%20b"}}},
        {"kestrova://open?a=1#page_type=app_start", {{"a", "1"}}},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(RouterService::queryItemsOfUrl(url), expected) << url;
}

TEST(RouterServiceQuery, PlainIdsAreLettersDigitsUnderscoresAndDashes)
{
    for (const auto* id : {"12345", "5d41402abc4b2a76b9719d911017c592", "group_7-b"})
        EXPECT_TRUE(RouterService::isPlainId(id)) << id;
    const std::string tooLong(65, '1');
    // The list holds C strings, hence c_str(); tooLong is declared outside the loop so that its
    // pointer stays valid. At 65 characters it fails on length alone, as a digit is an allowed
    // character.
    for (const std::string id : {"", "1%27", "../etc", "1 OR 1=1", "a/b", "id\n", "名字", tooLong.c_str()})
        EXPECT_FALSE(RouterService::isPlainId(id)) << id;
}

class RouterServiceTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The screens a link opens load at once; their requests fail on the virtual clock, so none
        // is still on its way when the test ends.
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
        MySelfSingleton::sharedInstance().setToken("0123456789abcdef0123456789abcdef");
        MySelfSingleton::sharedInstance().setUser_token("0123456789abcdef0123456789abcdef");
        tabBar = std::make_shared<MainTabBarController>();
        window = show(tabBar);
        // The router reaches the tabs through AppDelegate, so without this line no link would open
        // a screen.
        AppDelegate::shared().setMainController(tabBar);
        navigation = std::dynamic_pointer_cast<ui::NavigationController>(tabBar->viewControllers().front());
        // Taken before the push below, while the root is still at the front of the stack; the
        // helpers compare against this very object.
        tabRoot = navigation->viewControllers().front();
        // The placeholder makes the stack two deep. Being a plain ViewController, it fails the
        // cast in pushedScreen and is never mistaken for a routed screen.
        navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
        runUntilIdle();
    }

    void TearDown() override
    {
        // These shared objects outlive a single test, so they are reset to keep the state of one
        // test out of the next.
        KvrZazService::resetSharedInstance();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    bool route(const std::string& url)
    {
        // The result is taken before settling, and the stack may be read only afterwards, when the
        // screen changes have run.
        const bool routed = RouterService::routeByUrl(url);
        driver.settle();
        return routed;
    }

    // Returns the screen only if it lies directly on the original root. A leftover screen in
    // between makes the stack three deep and gives null, as does a screen of another type.
    template <typename Screen>
    std::shared_ptr<Screen> pushedScreen() const
    {
        const auto& stack = navigation->viewControllers();
        return stack.size() == 2 && stack[0] == tabRoot ? std::dynamic_pointer_cast<Screen>(stack[1]) : nullptr;
    }

    bool onlyRootLeft() const { return navigation->viewControllers() == std::vector<ui::ViewControllerPtr>{tabRoot}; }

    std::shared_ptr<FakeTransport> transport;
    ui::Driver driver;
    ui::ViewControllerPtr tabRoot;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<MainTabBarController> tabBar;
    std::shared_ptr<ui::Window> window;
};

TEST_F(RouterServiceTest, PageTypesOpenTheirScreenOverTheSelectedTabsRoot)
{
    route("kestrova://open?page_type=user_detail&token=5d41402abc4b2a76b9719d911017c592");
    auto profile = pushedScreen<UserProfileDetailViewController>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userToken(), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_TRUE(profile->hidesBottomBarWhenPushed);

    // The profile from the link before is still open. pushedScreen accepts exactly two entries, so
    // this also proves that a new link pops the old screen instead of stacking on it.
    route("kestrova://open?page_type=dongtai_detail&dongtai_id=881");
    ASSERT_TRUE(pushedScreen<FeedDetailViewController>());
    EXPECT_EQ(pushedScreen<FeedDetailViewController>()->feedId(), "881");

    route("kestrova://open?page_type=group_detail&group_id=42");
    ASSERT_TRUE(pushedScreen<GroupDetailViewController>());
    EXPECT_EQ(pushedScreen<GroupDetailViewController>()->groupId(), "42");
    // The largest unsigned 64-bit number has 20 digits and still has to pass; the refused ids
    // further down start at 21 digits.
    route("kestrova://open?page_type=dongtai_detail&dongtai_id=18446744073709551615");
    ASSERT_TRUE(pushedScreen<FeedDetailViewController>()) << "20 digits";

    EXPECT_TRUE(route("kestrova://open?page_type=app_start"));
    EXPECT_TRUE(onlyRootLeft());
}

TEST_F(RouterServiceTest, AnUnknownPageTypeClosesTheOrderFormAndPopsTheTabOnly)
{
    tabBar->presentViewController(std::make_shared<OrderNavigationController>(std::make_shared<OrderViewController>()), false);
    runUntilIdle();

    // An unknown type is not ignored: the presented form closes and the placeholder is popped, but
    // nothing is pushed in its place.
    route("kestrova://open?page_type=shop_detail&shop_id=1");

    EXPECT_FALSE(tabBar->presentedViewController());
    EXPECT_TRUE(onlyRootLeft());
}

TEST_F(RouterServiceTest, AMissingIdStillOpensTheScreenWithoutOne)
{
    route("kestrova://open?page_type=group_detail");
    ASSERT_TRUE(pushedScreen<GroupDetailViewController>());
    // A missing id differs from a malformed one: here the screen opens with no group id, while a
    // bad id opens nothing at all.
    EXPECT_FALSE(pushedScreen<GroupDetailViewController>()->groupId());
}

TEST_F(RouterServiceTest, LinksThatOpenNothingLeaveTheTabAsItWas)
{
    // A copy, because the stack itself may change while the links are routed.
    const auto before = navigation->viewControllers();
    // The id abc consists of letters that isPlainId accepts, so feed and group ids need the
    // stricter check for digits as well.
    for (const auto* url : {
             "kestrova://open?page_type=user_detail&token=..%2F..%2Fsecret",  // not an id
             "kestrova://open?page_type=group_detail&group_id=1'--",           // not an id
             "kestrova://open?page_type=group_detail&group_id=-42",            // feed and group ids are whole numbers
             "kestrova://open?page_type=group_detail&group_id=4.2",
             "kestrova://open?page_type=group_detail&group_id=abc",
             "kestrova://open?page_type=dongtai_detail&dongtai_id=123456789012345678901", // 21 digits
             "kestrova://open?page_type=dongtai_detail&dongtai_id=12345678901234567890123456789",
             "kestrova://open?token=abc",                                      // no page type
             "kestrova://open?page_type=",                                     // no value
             "https://example.com/?page_type=app_start",                       // another scheme
         }) {
        EXPECT_FALSE(route(url)) << url;
        EXPECT_EQ(navigation->viewControllers(), before) << url;
    }
}

TEST_F(RouterServiceTest, WithoutATokenNothingOpens)
{
    MySelfSingleton::sharedInstance().setToken("");
    EXPECT_FALSE(route("kestrova://open?page_type=group_detail&group_id=42"));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    // The size alone proves little, since a routed screen on the root would also make two entries;
    // this shows that the placeholder is still there.
    EXPECT_FALSE(pushedScreen<GroupDetailViewController>());
}

TEST_F(RouterServiceTest, ThePresentedOrderFormClosesFirst)
{
    auto form = std::make_shared<OrderViewController>();
    tabBar->presentViewController(std::make_shared<OrderNavigationController>(form), false);
    runUntilIdle();

    route("kestrova://open?page_type=group_detail&group_id=42");

    // If the form stayed up, the group screen would be pushed underneath it, out of the user's
    // sight.
    EXPECT_FALSE(tabBar->presentedViewController());
    EXPECT_TRUE(pushedScreen<GroupDetailViewController>());
}

using RouterServiceBeforeTabBarTest = AppTest;

// Uses AppTest directly, because the router fixture would already have registered a main
// controller.
TEST_F(RouterServiceBeforeTabBarTest, ALinkWhileTheStartScreenWaitsOpensNothing)
{
    MySelfSingleton::sharedInstance().setToken("0123456789abcdef0123456789abcdef");
    MySelfSingleton::sharedInstance().setUser_token("0123456789abcdef0123456789abcdef");
    auto start = std::make_shared<ui::ViewController>();
    auto window = show(start);
    // Precondition of the test: a main controller left over from elsewhere would give the link
    // somewhere to go.
    ASSERT_FALSE(AppDelegate::shared().mainController());
    RouterService::routeByUrl("kestrova://open?page_type=group_detail&group_id=42");
    runUntilIdle();
    EXPECT_FALSE(start->presentedViewController());
    EXPECT_EQ(ui::currentViewController(), start.get());
}

TEST_F(RouterServiceTest, CleaningTheCachesAsksFirstAndIgnoresThePageType)
{
    // The link counts as handled as soon as the question is shown, before the user has answered
    // it.
    EXPECT_TRUE(route("kestrova://open?cleanCache=1&page_type=user_detail&token=abc"));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    ASSERT_TRUE(driver.findText("提示"));

    // Cancelling must keep the session, so the token is compared with the one from SetUp.
    EXPECT_TRUE(driver.pressAlertButton("取消"));
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), "0123456789abcdef0123456789abcdef");

    route("kestrova://open?cleanCache=0");
    EXPECT_FALSE(driver.findText("提示"));
}

TEST_F(RouterServiceTest, AgreeingToCleanTheCachesLogsTheUserOut)
{
    KvrZazService::sharedInstance().startService();
    const auto picture = ui::WebImage::diskFolder() / "picture";
    // The picture folder may not exist yet in a fresh data folder.
    std::filesystem::create_directories(picture.parent_path());
    ns::Files::writeAtomically(picture, "bytes");

    route("kestrova://open?cleanCache=1");
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    driver.settle();

    // Logging out does not leave the token empty but puts the guest token in its place.
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), testSettings().guestToken);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

} // namespace
} // namespace kvr::test

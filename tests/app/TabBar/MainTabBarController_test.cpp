/*
 * Drives the main tab bar directly and checks what it selects, presents, opens and marks. Most
 * tests walk a table of cases: the user state is set first, then the bar is shown or asked, and
 * the result is compared with the row. Login state, user defaults and the notify store are shared,
 * so rows set or clear what they depend on before acting. Where hiding is expected, marks are
 * first made visible, otherwise a mark that was hidden all along would pass unnoticed.
 */
#include "MainTabBarTest.h"

#include "KvrUserKeys.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "foundation/UserDefaults.h"
#include "ui/NavigationController.h"
#include "ui/LayerAnimation.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using Entry = MainTabBarController::OrderEntry;

// A refused tab leaves the selection at 0. Visitors are refused 3 and 4, and tab 2 is refused to
// both kinds of user.
TEST_F(MainTabBarTest, VisitorsAreKeptOutOfMessageAndMeAndNobodySelectsTheCentreTab)
{
    struct Case {
        bool visitor;
        long tab;
        long selectedAfter;
    };
    // The rows rely on showTabBar giving a bar that starts at tab 0. The row {false, 2, 0} follows
    // one that ended on tab 4, so a selection carried over would make it fail.
    const Case cases[] = {
        {true, 1, 1}, {true, 0, 0}, {true, 3, 0}, {true, 4, 0}, {true, 2, 0},
        {false, 3, 3}, {false, 4, 4}, {false, 2, 0}, {false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "visitor " << c.visitor << " tab " << c.tab);
        // The user state has to be in place before the bar is shown and the tab is chosen.
        c.visitor ? visit() : logIn();
        auto& bar = showTabBar();
        bar.selectTabByUser(static_cast<size_t>(c.tab));
        runUntilIdle();
        EXPECT_EQ(bar.selectedIndex(), c.selectedAfter);
    }
}

// A web sign-up whose profile is still to be completed meets the profile step at every launch
// (once a launch), over the sign-in screen as signing in gives it; a completed or an app sign-up does not.
TEST_F(MainTabBarTest, AnIncompleteWebSignUpMeetsItsProfileStepAtEachLaunch)
{
    struct Case {
        const char* isSigned;
        const char* source;
        bool offered;
    };
    // The step needs both conditions: is_signed "0" and an h5 source in either letter case. The
    // last two rows each break one of them.
    const Case cases[] = {{"0", "h5", true}, {"0", "H5", true}, {"1", "H5", false}, {"0", "ios", false}};
    transport->reply("GetQiNiuUploadToken", FakeTransport::failure()); // the profile step's avatar upload
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isSigned << " " << c.source);
        logIn();
        auto& session = MySelfSingleton::sharedInstance();
        session.setIs_signed(c.isSigned);
        session.setSource(std::string(c.source));
        auto& bar = showTabBar();
        // The flow is presented after the bar appears, so a second of test time passes before it
        // is looked for.
        advance(1);
        auto* flow = dynamic_cast<ui::NavigationController*>(bar.presentedViewController());
        // One assertion covers both outcomes: a missing flow fails an offered row and an
        // unexpected flow fails the others. After it, flow is non-null exactly when c.offered is
        // true.
        ASSERT_EQ(flow != nullptr, c.offered);
        if (!c.offered)
            continue;
        // Two controllers are expected on the stack, the sign-in screen at the bottom and the
        // profile step on top, so going back from the profile has somewhere to land.
        ASSERT_EQ(flow->viewControllers().size(), 2u);
        EXPECT_TRUE(std::dynamic_pointer_cast<NewSplashScreenViewController>(flow->viewControllers()[0]));
        const auto profile = std::dynamic_pointer_cast<PerfectUserInfoViewController>(flow->topViewController());
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->variant(), PerfectUserInfoViewController::Variant::Html5);
        bar.dismissViewController(false);
        // Gives the bar time to present the step again, which it must not do. The next row shows a
        // bar anew and is offered the step again, so the once-only rule belongs to a launch and
        // not to the user.
        advance(1);
        EXPECT_FALSE(bar.presentedViewController()) << "closed, it waits for the next launch";
    }
}

// Being a visitor outranks everything else: order "88" with the map on still leads to Login. For a
// user, the stored order and the map switch together choose among four entries, so "88" gives
// MapWithGods with the map on and Responses with it off.
TEST_F(MainTabBarTest, TheCentreButtonOpensByStoredOrderAndMapSwitch)
{
    struct Case {
        bool visitor;
        std::optional<std::string> orderId;
        bool map;
        Entry entry;
    };
    const Case cases[] = {
        {true, "88", true, Entry::Login},
        {true, std::nullopt, false, Entry::Login},
        {false, std::nullopt, true, Entry::Map},
        {false, std::nullopt, false, Entry::OrderForm},
        {false, "", false, Entry::OrderForm},  // the empty text is no order
        {false, "", true, Entry::Map},
        {false, "88", true, Entry::MapWithGods},
        {false, "88", false, Entry::Responses},
    };
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "visitor " << c.visitor << " order " << c.orderId.value_or("(none)"));
        c.visitor ? visit() : MySelfSingleton::sharedInstance().setToken(kUserToken);
        c.visitor ? visit() : MySelfSingleton::sharedInstance().setUser_token(kUserToken);
        // The key is built from the token, so it must be computed after the user state is
        // switched, or the order would be stored under the previous row's user.
        const auto key = KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token());
        // A row without an order removes the key, so nothing stays from the row before. An empty
        // text is really stored, which makes it a different case from an absent key.
        c.orderId ? defaults.setObject(*c.orderId, key) : defaults.removeObjectForKey(key);
        defaults.setObject(c.map, MainTabBarController::kUseMapOrderKey);
        // The entry is worked out by a static call from the session and the defaults, so no bar
        // has to be shown here.
        EXPECT_EQ(MainTabBarController::orderEntry(), c.entry);
    }
}

TEST_F(MainTabBarTest, ThePulseRunsOnceAndStopsAtNormalSize)
{
    logIn();
    auto& bar = showTabBar();
    auto& button = *bar.centerButton();
    const double width = ui::Screen::main().bounds().size.width;
    EXPECT_EQ(button.superview(), &bar.tabBar());
    // The button takes 65 percent of one fifth of the width: on a screen 375 wide that is 75 *
    // 0.65 = 48.75.
    EXPECT_DOUBLE_EQ(button.frame().size.width, width / 5 * 0.65);
    EXPECT_DOUBLE_EQ(button.frame().size.height, ui::Screen::tabBarHeight * 0.65);
    // The centre sits 6 points above the middle of the bar.
    EXPECT_DOUBLE_EQ(button.center().y, ui::Screen::tabBarHeight / 2 - 6);
    EXPECT_DOUBLE_EQ(button.center().x, width / 2);

    bar.startOrderEffect();
    const auto first = button.animationForKey(MainTabBarController::kCenterButtonAnimationKey);
    ASSERT_TRUE(first);
    bar.startOrderEffect();
    // A second start must leave the running animation in place. Replacing it would restart the
    // pulse, and adding another would raise the key count checked next.
    EXPECT_EQ(button.animationForKey(MainTabBarController::kCenterButtonAnimationKey), first);
    EXPECT_EQ(button.animationKeys().size(), 1u);
    advance(60);
    EXPECT_TRUE(button.animationForKey(MainTabBarController::kCenterButtonAnimationKey));  // repeats for ever

    bar.stopOrderEffect();
    EXPECT_TRUE(button.animationKeys().empty());
    // Stopping also resets the scale, so the button cannot stay enlarged in the middle of a pulse.
    EXPECT_EQ(button.transform(), ui::Transform::scale(1, 1));
}

TEST_F(MainTabBarTest, CountsShowByTheCountRule)
{
    struct Case {
        long count;
        const char* text;
        double fontSize;
        double width;
    };
    // One digit uses font 11 and width 18, two digits use font 10 and width 24, and anything above
    // 99 reads "99+" at the two-digit size. The rows sit on both sides of each boundary.
    const Case cases[] = {{1, "1", 11, 18}, {9, "9", 11, 18}, {10, "10", 10, 24}, {99, "99", 10, 24},
                          {100, "99+", 10, 24}, {1000, "99+", 10, 24}};
    logIn();
    auto& bar = showTabBar();
    auto& message = *bar.messageCountLabel();
    auto& order = *bar.orderCompleteGodCountLabel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        bar.updateTabBarMessageCount(c.count);
        bar.updateOrderGodCompleteCount(static_cast<unsigned long>(c.count));
        for (auto* label : {&message, &order}) {
            EXPECT_FALSE(label->isHidden());
            EXPECT_EQ(label->text(), c.text);
            EXPECT_EQ(label->font().pointSize, c.fontSize);
            EXPECT_EQ(label->frame().size.width, c.width);
            EXPECT_EQ(label->frame().size.height, 18);
        }
        // The icon badge gets the full number, so a count of 1000 gives 1000 here while the label
        // says "99+".
        EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), c.count);
    }
    const double tab = ui::Screen::main().bounds().size.width / 5;
    // Each label starts 5 points right of the middle of its tab. With tabs 75 wide, the message
    // label of tab 3 starts at 75 * 3.5 + 5 = 267.5.
    EXPECT_EQ(message.frame().origin.x, tab * 3.5 + 5);
    EXPECT_EQ(order.frame().origin.x, tab * 2.5 + 5);

    bar.updateTabBarMessageCount(0);
    bar.updateOrderGodCompleteCount(0);
    EXPECT_TRUE(message.isHidden());
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(order.isHidden());
    // Zero still updates the text before the label is hidden.
    EXPECT_EQ(order.text(), "0");
}

TEST_F(MainTabBarTest, RedPointsFollowTheNotifyCounters)
{
    struct Case {
        NotifyMessageManager::Dictionary counts;
        bool mePoint;
        bool explorationPoint;
        std::optional<std::string> explorationCount;
    };
    // Coupon and peiwan counters light the Me point, while created, activity and favourite
    // counters light the exploration point. A reply count shows as a number and takes the place of
    // that point, even with "notify_dongtai_created" at 4. Zero, negative and non-numeric values
    // count as nothing new.
    const Case cases[] = {
        {{}, false, false, std::nullopt},
        {{{"notify_coupon", "1"}}, true, false, std::nullopt},
        {{{"notify_wanjia_peiwan", "2"}}, true, false, std::nullopt},
        {{{"notify_youshen_peiwan", "1"}, {"notify_dongtai_created", "0"}}, true, false, std::nullopt},
        {{{"notify_dongtai_created", "3"}}, false, true, std::nullopt},
        {{{"created_offical_activity", "1"}}, false, true, std::nullopt},
        {{{"notify_feed_favourite", "1"}}, false, true, std::nullopt},
        {{{"notify_dongtai_replyed", "12"}, {"notify_dongtai_created", "4"}}, false, false, "12"},
        {{{"notify_dongtai_replyed", "-1"}, {"notify_coupon", "x"}}, false, false, std::nullopt},
    };
    logIn();
    auto& bar = showTabBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.counts));
        // each case starts from shown marks, so hiding is seen too
        bar.aboutMeRedPointView()->setHidden(false);
        bar.explorationRedPointView()->setHidden(false);
        bar.explorationRedCountLabel()->setHidden(false);
        // The store outlives a row, so the counters used in the table are removed before the row's
        // own are written.
        for (const char* key : {"notify_coupon", "notify_wanjia_peiwan", "notify_youshen_peiwan", "notify_dongtai_created",
                                "created_offical_activity", "notify_feed_favourite", "notify_dongtai_replyed"})
            NotifyMessageManager::deleteNotifyMessage(key);
        // Without a store the bar leaves its marks alone, and the empty first row would then never
        // see them hidden.
        NotifyMessageManager::updateNotifyMessageInfo("seen", "1");  // the file exists
        for (const auto& [key, value] : c.counts)
            NotifyMessageManager::updateNotifyMessageInfo(key, value);

        bar.updateTabBarBadgeValue();
        EXPECT_EQ(!bar.aboutMeRedPointView()->isHidden(), c.mePoint);
        EXPECT_EQ(!bar.explorationRedCountLabel()->isHidden(), c.explorationCount.has_value());
        if (c.explorationCount) {
            EXPECT_EQ(bar.explorationRedCountLabel()->text(), *c.explorationCount);
        }
        // with nothing new the exploration point is left as it was
        const bool pointUntouched = !c.explorationPoint && !c.explorationCount;
        // In the first row nothing is new, so the point shown above must still be visible. With 12
        // replies the point has to be hidden, because the number stands in for it.
        EXPECT_EQ(!bar.explorationRedPointView()->isHidden(), c.explorationPoint || pointUntouched);
    }
}

TEST_F(MainTabBarTest, VisitorsSeeNoBadgesAndAMissingStoreKeepsThem)
{
    logIn();
    auto& bar = showTabBar();
    bar.aboutMeRedPointView()->setHidden(false);
    bar.updateTabBarBadgeValue();  // no file yet
    EXPECT_FALSE(bar.aboutMeRedPointView()->isHidden());

    // Made visible first, so that the visitor update has something to hide.
    bar.messageCountLabel()->setHidden(false);
    visit();
    bar.updateTabBarBadgeValue();
    for (long tag : {MainTabBarController::kExplorationRedCountTag, MainTabBarController::kExplorationRedPointTag,
                     MainTabBarController::kMessageCountTag, MainTabBarController::kAboutMeRedPointTag,
                     MainTabBarController::kOrderCompleteGodCountTag})
        EXPECT_TRUE(bar.tabBar().viewWithTag(tag)->isHidden()) << tag;
}

TEST_F(MainTabBarTest, ADoubleTapActsOnlyOverHome)
{
    logIn();
    auto& bar = showTabBar();
    int refreshes = 0;
    // The counter is captured by reference and totals the calls over all five taps.
    bar.setGodNavigationControllerTabBarItemDoubleTapActionBlock([&](ui::GestureRecognizer&) { ++refreshes; });
    const double tab = ui::Screen::main().bounds().size.width / 5;
    ui::TapGestureRecognizer gesture;
    for (long index = 0; index < 5; ++index) {
        // The point lies in the middle of each tab, 10 below the top edge of the bar. With tabs 75
        // wide the x values are 37.5, 112.5 and so on.
        gesture.setLocationInWindow({tab * static_cast<double>(index) + tab / 2, bar.tabBar().frame().origin.y + 10});
        bar.tabBarDoubleTapAction(gesture);
    }
    EXPECT_EQ(refreshes, 1);
}

} // namespace
} // namespace kvr::test

/*
 * Drives the exploration page through its table delegate methods and checks its marks, its
 * optional games row and the screens its rows open. The marks come from the notify counters and
 * the games row from the cached application settings, both shared stores that a test writes first.
 * The page does not follow these stores by itself: a change shows only after updateNotifyViews()
 * or viewWillAppear(). Each test therefore goes through write, refresh and check, in that order.
 */
#include "ViewControllers/ExplorationViewController/ExplorationViewController.h"

#include "KvrNestCacheManager.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/BannerListViewController/BannerListViewController.h"
#include "ViewControllers/GamesViewController/GamesViewController.h"
#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <optional>

namespace kvr::test {
namespace {

class ExplorationViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // The rows open real screens that may send requests of their own. An empty list answers
        // whatever no test has scripted.
        transport->replyToUnscripted(FakeTransport::envelope(nlohmann::json::array()));
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    void open()
    {
        screen = std::make_shared<ExplorationViewController>();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
    }

    // Writes all four counters each time, so nothing is left over from an earlier case; the
    // official one goes back to 0 unless given.
    static void counters(long created, long favourite, long replies, long official = 0)
    {
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedCreated, created);
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedFavourite, favourite);
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedReplied, replies);
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kOfficialActivity, official);
    }

    // Replaces this one setting and keeps the rest. An empty optional stands for a setting that
    // has no value, which is different from an empty string.
    static void laba(std::optional<std::string> value)
    {
        auto settings = KvrNestCacheManager::defaultManager().getApplicationSettings();
        settings.is_view_laba = std::move(value);
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ExplorationViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// Replies win over the other counters: any reply shows the number and hides the point, as with 2
// created and 5 replies. Without replies, a created or favourite count shows the point alone. One
// digit gets a square badge with the larger font, two digits a wider one, and from 100 on the text
// is \"99+\".
TEST_F(ExplorationViewControllerTest, TheTimeLineMarksFollowTheCounters)
{
    struct Case {
        long created, favourite, replies;
        bool point;
        std::string badge;  // "" hidden
        double font;
        ui::Size size;
        // Measured from the right edge because the badge is placed from there: the wide one is
        // centred 10 points further left than the square one.
        double centreX;  // from the right edge
    };
    const double width = ui::Screen::main().bounds().width();
    open();
    for (const auto& mark : {Case{0, 0, 0, false, "", 0, {}, 0}, Case{2, 0, 0, true, "", 0, {}, 0}, Case{0, 1, 0, true, "", 0, {}, 0},
                             Case{2, 0, 5, false, "5", 11, {18, 18}, 50}, Case{0, 0, 42, false, "42", 10, {28, 18}, 60},
                             Case{0, 0, 100, false, "99+", 10, {28, 18}, 60}, Case{1, 1, 250, false, "99+", 10, {28, 18}, 60}}) {
        counters(mark.created, mark.favourite, mark.replies);
        screen->updateNotifyViews();
        const auto point = screen->timeLineRedPointView();
        const auto badge = screen->timeLineRedCountLabel();
        const auto label = testing::Message() << mark.created << "/" << mark.favourite << "/" << mark.replies;
        EXPECT_EQ(!point->isHidden(), mark.point) << label;
        EXPECT_EQ(badge->isHidden(), mark.badge.empty()) << label;
        // A hidden badge has no size or text to compare; those columns are only filler in such
        // cases.
        if (mark.badge.empty())
            continue;
        EXPECT_EQ(badge->text(), mark.badge) << label;
        EXPECT_EQ(badge->font().pointSize, mark.font) << label;
        EXPECT_EQ(badge->frame().size, mark.size) << label;
        EXPECT_EQ(badge->center(), (ui::Point{width - mark.centreX, 25})) << label;
    }
    EXPECT_EQ(screen->timeLineRedPointView()->tag(), ExplorationViewController::kTimeLineRedPointTag);
    // The point's middle is at 20 + 5 = 25, the same height as the badge's centre.
    EXPECT_EQ(screen->timeLineRedPointView()->frame(), (ui::Rect{width - 40, 20, 10, 10}));
    EXPECT_EQ(screen->timeLineCell()->viewWithTag(ExplorationViewController::kTimeLineRedCountTag), screen->timeLineRedCountLabel());

    counters(0, 0, 0, 3);
    screen->updateNotifyViews();
    EXPECT_FALSE(screen->officialRedPointView()->isHidden());
    EXPECT_EQ(screen->officialRedPointView()->frame().minY(), 18);
    // Stands in for a visit to the banner list. The mark goes only when the page appears again and
    // reads the counters anew.
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kOfficialActivity);
    screen->viewWillAppear(false);
    EXPECT_TRUE(screen->officialRedPointView()->isHidden()) << "cleared by the banner list";
}

// Only \"1\" shows the row; \"0\", an empty string and no value at all give it height 0. The
// section itself stays, with its header of 18 points.
TEST_F(ExplorationViewControllerTest, TheGamesRowShowsOnlyWhileTheServerAllowsIt)
{
    struct Case {
        std::optional<std::string> value;
        double height;
    };
    laba("1");
    open();
    for (const auto& [value, height] : {Case{"1", 50}, Case{"0", 0}, Case{"", 0}, Case{std::nullopt, 0}}) {
        laba(value);
        // The height is still 50 from the last appearance, although the setting has just changed.
        EXPECT_EQ(screen->heightForRow(*screen->tableView(), {3, 0}), 50) << "read only when the screen shows";
        screen->viewWillAppear(false);
        EXPECT_EQ(screen->heightForRow(*screen->tableView(), {3, 0}), height) << value.value_or("(none)");
        EXPECT_EQ(screen->heightForHeader(*screen->tableView(), 3), 18);
        // Brings the row back, so the next turn again starts from a height of 50.
        laba("1");
        screen->viewWillAppear(false);
    }
    EXPECT_EQ(screen->numberOfSections(*screen->tableView()), 4);
    EXPECT_EQ(screen->nearActivitiesCell()->imageView()->image()->name(), "explor_offical_cativity");
}

TEST_F(ExplorationViewControllerTest, EachRowPushesItsScreenWithoutTheBottomBar)
{
    // Set before the page opens, so the games row is there when it is selected below.
    laba("1");
    open();
    // Selects a row, takes the screen on top and goes back to the root, so that every call starts
    // from the exploration page. The returned pointer keeps the popped screen alive for the type
    // check.
    const auto opens = [&](ui::IndexPath path) {
        screen->didSelectRow(*screen->tableView(), path);
        runUntilIdle();
        auto top = navigation->topViewController();
        EXPECT_TRUE(top->hidesBottomBarWhenPushed);
        navigation->popToRootViewController(false);
        runUntilIdle();
        return top;
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<TimeLineViewController>(opens({0, 0})));
    EXPECT_TRUE(std::dynamic_pointer_cast<NearUsersViewController>(opens({1, 0})));
    EXPECT_TRUE(std::dynamic_pointer_cast<NearGroupsViewController>(opens({1, 1})));
    const auto banners = std::dynamic_pointer_cast<BannerListViewController>(opens({2, 0}));
    ASSERT_TRUE(banners);
    EXPECT_EQ(banners->pagerTabStripTitle(), "官方活动");
    EXPECT_TRUE(std::dynamic_pointer_cast<GamesViewController>(opens({3, 0})));
}

} // namespace
} // namespace kvr::test

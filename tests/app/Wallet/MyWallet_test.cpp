// The wallet: its rows and their figures, the member-account row and the coupon dot that follow
// each reload, the taps, the one-shot follow-up; and the member points with the points mall.
#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"
#include "ViewControllers/SourceViewController/SourceShopViewController.h"
#include "ViewControllers/SourceViewController/SourceViewController.h"

#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "ui/Screen.h"

#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Seeds the shared session with known figures, opens screens on the tab's navigation stack and
// reads back what their cells, labels and pushed screens show. SetUp writes the default figures; a
// test changes the ones it cares about and then calls openWallet, which stores the application
// settings before it builds a new wallet. row() looks into the wallet held by the fixture, so one
// has to be open first. Tests that need fresh rows pop to the root and open again, because some
// figures are fixed when the wallet is built.
class MyWalletTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        auto& session = MySelfSingleton::sharedInstance();
        session.setKvr_balance(std::string("36.8"));
        session.setScore(std::string("1200"));
        session.setCoupon_count(std::string("3"));
        session.setIsbind(std::string("0"));
        session.setCash_balance(std::string("12.5"));
    }

    // The settings are archived before the screen is constructed, so the wallet can find the bonus
    // from the start. Each call overwrites the stored value, so opening without an argument also
    // clears a bonus left by an earlier openWallet("20").
    std::shared_ptr<MyWalletViewController> openWallet(const std::string& bindGiveMoney = "")
    {
        ApplicationSettings settings;
        settings.bind_give_money = bindGiveMoney;
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
        wallet = open(std::make_shared<MyWalletViewController>());
        return wallet;
    }

    // The cast gives null for a cell of another type and callers dereference the result at once,
    // so pass only an index whose row is a WalletOtherCell.
    std::shared_ptr<WalletOtherCell> row(long index)
    {
        return std::dynamic_pointer_cast<WalletOtherCell>(wallet->tableView()->cellForRow({0, index}));
    }

    std::shared_ptr<MyWalletViewController> wallet;
};

TEST_F(MyWalletTest, RowsShowTheirFiguresAndGodsHaveAHiddenIncomeRow)
{
    auto& session = MySelfSingleton::sharedInstance();
    // An empty flag counts as "not a god", just like "0"; only "1" adds the fifth row.
    for (const auto& [isGod, rows] : {std::pair{"0", 4}, std::pair{"", 4}, std::pair{"1", 5}}) {
        session.setIs_god(std::string(isGod));
        openWallet();
        EXPECT_EQ(wallet->title(), localizedString("My wallet"));
        EXPECT_EQ(wallet->tableView()->numberOfRows(0), rows);
        // The income row is part of the row count but has no height, so the count alone would not
        // tell that it is hidden.
        if (rows == 5)
            EXPECT_EQ(wallet->tableView()->rectForRow({0, 4}).height(), 0);
        meTab->popToRootViewController(false);
        driver.settle();
    }
    // The session still has is_god "1" from the last pass of the loop. The income figure is total
    // minus finished, with two decimals: 1260.00 - 860.1 = 399.90.
    auto god = std::make_shared<GodInfo>();
    god->total_income = "1260.00";
    god->finished_income = "860.1";
    session.setGod_model(god);
    openWallet();
    EXPECT_EQ(row(0)->sourceLabel()->text(), "36.80元");
    EXPECT_EQ(row(0)->balanceLabel()->text(), localizedString("KVR Account"));
    EXPECT_EQ(row(2)->sourceLabel()->text(), "1200");
    EXPECT_EQ(row(3)->sourceLabel()->text(), "3张优惠券");
    EXPECT_EQ(wallet->godIncomeCell()->sourceLabel()->text(), "399.90元");

    // The figures stay as first built.
    session.setKvr_balance(std::string("100"));
    // The session now says 100, yet a reload of the same wallet must keep 36.80. This is why the
    // coupon counts below are each checked on a newly opened wallet.
    wallet->updateNotifyViews();
    EXPECT_EQ(row(0)->sourceLabel()->text(), "36.80元");

    for (const auto& [count, figure] : {std::pair{"0", "无"}, std::pair{"", "无"}, std::pair{"7", "7张优惠券"}}) {
        session.setCoupon_count(std::string(count));
        meTab->popToRootViewController(false);
        openWallet();
        EXPECT_EQ(row(3)->sourceLabel()->text(), figure) << count;
    }
}

TEST_F(MyWalletTest, TheMemberAccountRowAndTheCouponDotFollowEachReload)
{
    auto& session = MySelfSingleton::sharedInstance();
    openWallet();
    // The member is not bound and no bonus is configured, so the row has neither a balance nor a
    // dot to show.
    EXPECT_TRUE(row(1)->sourceLabel()->isHidden());
    EXPECT_TRUE(row(1)->redImg()->isHidden());
    meTab->popToRootViewController(false);
    // Still unbound, but now with a bonus of 20: the dot and the bonus label appear together.
    openWallet("20");
    EXPECT_FALSE(row(1)->redImg()->isHidden());
    EXPECT_FALSE(row(1)->cardLabel()->isHidden());
    EXPECT_EQ(row(1)->cardLabel()->text(), "绑定会员卡送20元");
    // The flag changes while the wallet is on screen. Unlike the balance in row 0, this row reads
    // the session again on reload: the dot goes and the cash balance 12.5 appears as 12.50.
    session.setIsbind(std::string("1"));
    wallet->updateNotifyViews();
    EXPECT_TRUE(row(1)->redImg()->isHidden());
    EXPECT_FALSE(row(1)->sourceLabel()->isHidden());
    EXPECT_EQ(row(1)->sourceLabel()->text(), "12.50元");

    // Counts tagged subviews of the cell instead of asking for the dot itself, so a second dot
    // stacked on the first by a repeated reload would be noticed.
    const auto dots = [&] {
        size_t count = 0;
        for (const auto& view : wallet->couponCell()->subviews())
            count += view->tag() == MyWalletViewController::kCouponRedPointTag ? 1 : 0;
        return count;
    };
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kCoupon, 2);
    for (int reload = 0; reload < 3; ++reload)
        wallet->updateNotifyViews();
    EXPECT_EQ(dots(), 1u);
    EXPECT_EQ(wallet->couponRedPointView()->frame().origin.x, ui::Screen::main().bounds().width() - 35);
    // No reload is called by hand this time. Covering the wallet and coming back to it has to be
    // enough to remove the dot.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kCoupon, 0);
    meTab->pushViewController(std::make_shared<ui::ViewController>(), false);
    meTab->popViewController(false);
    driver.settle();
    EXPECT_EQ(dots(), 0u);
}

TEST_F(MyWalletTest, TapsOpenEachAccountAndANewCardIsBoundFirst)
{
    openWallet();
    // Returns whatever screen is on top after the tap, which is the wallet itself when the tap
    // pushed nothing.
    const auto tapped = [&](long index) {
        driver.tap(*row(index)->balanceLabel());
        driver.settle();
        return topScreen();
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<KVRBalanceViewController>(tapped(0)));
    meTab->popToViewController(wallet.get(), false);
    EXPECT_TRUE(std::dynamic_pointer_cast<SourceViewController>(tapped(2)));
    meTab->popToViewController(wallet.get(), false);
    EXPECT_TRUE(std::dynamic_pointer_cast<CouponListViewController>(tapped(3)));
    meTab->popToViewController(wallet.get(), false);
    driver.settle();

    // SetUp left isbind at "0", so the member row raises an alert instead of opening the account.
    EXPECT_EQ(tapped(1), wallet);
    EXPECT_EQ(alerts(), std::vector<std::string>{"去绑卡才能给\nVurn账户充值|"});
    driver.pressAlertButton("取消");
    driver.settle();
    EXPECT_EQ(topScreen(), wallet);
    // Cancelling must not use the alert up: the same row asks again, and this time the other
    // button leads to the card screen.
    tapped(1);
    driver.pressAlertButton("绑卡");
    driver.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ModifyVipViewController>(topScreen()));
    meTab->popToViewController(wallet.get(), false);
    // The wallet was opened while unbound and is not rebuilt here, so the tap has to follow the
    // new flag and skip the alert.
    MySelfSingleton::sharedInstance().setIsbind(std::string("1"));
    const auto recharge = std::dynamic_pointer_cast<AccountBalanceViewController>(tapped(1));
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->title(), localizedString("VURN Account"));
}

TEST_F(MyWalletTest, TheFollowUpRunsAtTheFirstAppearanceOnly)
{
    int runs = 0;
    auto shown = std::make_shared<MyWalletViewController>();
    // The block is set before the screen is opened, because the first appearance happens during
    // open().
    shown->setJumpToAuthorViewControllerBlock([&runs] { ++runs; });
    wallet = open(shown);
    // Pushing a screen over the wallet and popping it makes the wallet appear a second time, which
    // must leave the count at 1.
    meTab->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();
    meTab->popViewController(false);
    driver.settle();
    EXPECT_EQ(runs, 1);
}

TEST_F(MyWalletTest, ThePointsScreenShowsTheStoredPointsByScreenSize)
{
    struct Case {
        ui::Size screen;
        double fontSize;
        double mallWidth;
    };
    // The mall width is the screen width less 12, for example 375 - 12 = 363. The font drops from
    // 45 to 35 only on the 320-point screen.
    for (const auto& c : {Case{{375, 667}, 45, 363}, Case{{414, 736}, 45, 402}, Case{{320, 568}, 35, 308}}) {
        ui::Screen::main().set(c.screen, 2);
        const auto points = open(std::make_shared<SourceViewController>());
        EXPECT_EQ(points->title(), localizedString("Integral"));
        EXPECT_EQ(points->countLabel()->text(), "1200");
        EXPECT_EQ(points->countLabel()->font().pointSize, c.fontSize);
        EXPECT_EQ(points->indicatorImgLeftForDevice(), c.mallWidth);
        EXPECT_TRUE(points->sourceShopButton()->isHidden());
        EXPECT_EQ(points->finshimg()->frame().size, (ui::Size{175, 135}));
        meTab->popToRootViewController(false);
        driver.settle();
    }
    // The screen is shared by the whole process, so the last size would otherwise carry over into
    // later tests.
    ui::Screen::main().reset();
}

TEST_F(MyWalletTest, TheMallPageCarriesTheTokenAsOnePathSegmentAndClosesWhenItFails)
{
    const std::pair<const char*, const char*> tokens[] = {
        {kUserToken, "https://content.test/mobile/mall/store/9f86d081884c7d659a2feaa0c55ad015"},
        {"a/b%c", "https://content.test/mobile/mall/store/a%2Fb%25c"},
    };
    // A slash left as it is would split the token into two path segments, and a bare percent sign
    // would read as the start of an escape. Both are encoded, so a/b%c becomes a%2Fb%25c.
    for (const auto& [token, address] : tokens)
        EXPECT_EQ(SourceShopViewController::mallAddress(token), address);

    // The page is scripted before the screen opens, since opening it starts the load.
    transport->replyOnce("https://content.test/mobile/mall/store/" + std::string(kUserToken),
                         FakeTransport::text("<html><body>积分商城</body></html>", "text/html"));
    const auto mall = open(std::make_shared<SourceShopViewController>());
    EXPECT_EQ(mall->title(), localizedString("Score Shop"));
    EXPECT_EQ(mall->webView()->html(), "<html><body>积分商城</body></html>");

    meTab->popToRootViewController(false);
    driver.settle();
    // No page is scripted for this token, so the load fails. Its slash also gives the log check
    // below a distinctive piece of the address to look for.
    MySelfSingleton::sharedInstance().setToken(std::string("a/b%c"));
    MySelfSingleton::sharedInstance().setUser_token(std::string("a/b%c"));
    testing::internal::CaptureStderr();
    open(std::make_shared<SourceShopViewController>());
    // Buffered log lines have to reach stderr before the capture ends, or the search could pass
    // without having seen them.
    spdlog::default_logger()->flush();
    const auto logged = testing::internal::GetCapturedStderr();
    // The address contains the user's token, so a failed load must not write it to the log.
    EXPECT_EQ(logged.find("a%2Fb"), std::string::npos) << logged;
    EXPECT_EQ(hudTexts(*topScreen()->view()), std::vector<std::string>{localizedString("Load Failed")});
    // The failure message stays up for a moment and the screen then closes by itself, back to the
    // page it was opened from.
    advance(1);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
}

} // namespace
} // namespace kvr::test

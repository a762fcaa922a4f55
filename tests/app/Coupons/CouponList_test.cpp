// My coupons and the coupon history against scripted replies.
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/AllCategoryViewController/AllCategoryViewController.h"
#include "ViewControllers/CardHelpViewController/CardHelpViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "ViewControllers/HistoryCouponsViewController/HistoryCouponsViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "app/TabBar/MainTabBarTest.h"
#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "NotifyMessageManager.h"
#include "foundation/NotificationCenter.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Positions in the tab bar's `viewControllers()`, used both to select a tab and to find its stack,
// so they must follow the order of the tabs.
constexpr long kMessageTab = 3;
constexpr long kMeTab = 4;

// The fixed fields are assigned last and win over equal keys in `more`. Id "a" gets coupon id
// "offer-a"; keeping the two apart lets a test see which of them a request carries.
nlohmann::json listedCoupon(const char* id, const char* type, nlohmann::json more = nlohmann::json::object())
{
    more["id"] = id;
    more["coupon_id"] = std::string("offer-") + id;
    more["coupon_type"] = type;
    more["money"] = "10";
    more["limit_money"] = "0";
    return more;
}

class CouponListTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        // Other screens behind the tab bar send requests too. Whatever a test has not scripted is
        // answered with a failure, so it ends instead of staying open.
        transport->replyToUnscripted(FakeTransport::failure());
        logIn();
        showTabBar();
    }

    /// The coupon list pushed on the stack of `tab`, loaded with `reply`.
    std::shared_ptr<CouponListViewController> openList(const nlohmann::json& reply, long tab = kMeTab)
    {
        // Scripted before the push, because the screen loads once it is shown and would otherwise
        // get the default failure.
        transport->replyOnce("GetUserCouponList", FakeTransport::json(reply));
        tabBar->setSelectedIndex(tab);
        auto list = std::make_shared<CouponListViewController>();
        stackOf(tab).pushViewController(list, false);
        runUntilIdle();
        return list;
    }

    ui::NavigationController& stackOf(long tab)
    {
        // The cast to a reference throws if the tab does not hold a navigation controller, so a
        // wrong index fails at once.
        return dynamic_cast<ui::NavigationController&>(*tabBar->viewControllers()[static_cast<size_t>(tab)]);
    }

    static std::string hudText(const ui::ViewController& screen)
    {
        // The lookup needs a mutable view although the screen is passed as const. With no HUD
        // showing the result is an empty string, which a caller can compare without a null check.
        const auto hud = ui::ProgressHUD::forView(*const_cast<ui::ViewController&>(screen).view());
        return hud ? hud->labelText() : "";
    }

    void tapRow(const CouponListViewController& list, long row)
    {
        list.tableView()->tapRow({0, row});
        // Lets the requests started by the tap be answered before the caller looks at the screen.
        runUntilIdle();
    }
};

TEST_F(CouponListTest, ASuccessfulLoadClearsTheCouponCounterAndEveryOutcomeEndsTheRefresh)
{
    // Raised before the load, so the 0 below is the work of the load and not the starting value.
    NotifyMessageManager::updateNotifyMessage("notify_coupon", 2);
    auto list = openList({{"code", "8000"}, {"result", nlohmann::json::array()}});
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage("notify_coupon"), 0);
    // An empty result leaves no section at all, not one section without rows.
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    const auto sent = transport->receivedFor("GetUserCouponList").back().body;
    EXPECT_EQ(sent["coupon_status"], "1");
    EXPECT_EQ(sent["pageno"], "0");
    EXPECT_EQ(sent["coupon_type"], "");
    EXPECT_EQ(sent["charge_type"], "");

    NotifyMessageManager::updateNotifyMessage("notify_coupon", 1);
    const auto& header = list->tableView()->refreshHeader();
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrRefreshHeader>(header)) << "the app's own pull-to-refresh header";
    // An error code, a failed connection and a success code with a malformed result. The order
    // matters for the counter check after the loop: the last reply has the success code, and that
    // is enough to clear the counter even though its result is no list.
    for (const auto& reply : {FakeTransport::json({{"code", "8001"}, {"msg", "忙"}}), FakeTransport::failure(),
                              FakeTransport::json({{"code", "8000"}, {"result", "not a list"}})}) {
        transport->replyOnce("GetUserCouponList", reply);
        // Starts the load the way a pull does, so the reply has to be scripted first. The header
        // must stop spinning whatever comes back.
        header->beginRefreshing();
        runUntilIdle();
        EXPECT_FALSE(header->isRefreshing());
    }
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage("notify_coupon"), 0) << "cleared by the last, successful load";
}

TEST_F(CouponListTest, TheKeyboardDimsTheListUntilItHides)
{
    auto list = openList({{"code", "8000"}, {"result", {listedCoupon("a", "2")}}});
    auto& center = ns::NotificationCenter::defaultCenter();
    const auto& dim = *list->hideView();
    // Posted directly to the notification center, so no text field has to take focus to bring up
    // the keyboard.
    center.post(ui::Keyboard::WillShowNotification, {}, {{"height", 260.0}});
    EXPECT_EQ(dim.backgroundColor(), ui::Color::blackColor());
    EXPECT_EQ(dim.alpha(), 0.5);
    EXPECT_TRUE(dim.isUserInteractionEnabled()) << "a tap on the dimmed list ends editing";
    center.post(ui::Keyboard::WillHideNotification, {}, {});
    EXPECT_EQ(dim.backgroundColor(), ui::Color::clearColor());
    // Clearing the colour alone would not do: an invisible view that still took touches would keep
    // them from the coupons.
    EXPECT_FALSE(dim.isUserInteractionEnabled());
}

TEST_F(CouponListTest, ARedeemedCodeIsAppendedCountedAndFollowedByARefresh)
{
    // Starts from a known count, so the "1" after redeeming is a real increase.
    MySelfSingleton::sharedInstance().setCoupon_count("0");
    auto list = openList({{"code", "8000"}, {"result", {listedCoupon("a", "2")}}});
    // The field is still empty: the user is prompted for a code and no request goes out.
    list->exchangeButtonAction();
    EXPECT_EQ(hudText(*list), "请输入兑换码");
    EXPECT_TRUE(transport->receivedFor("ExchangeCoupon").empty());
    advance(0.5);

    // A leading space, quotes, an emoji and a thousand digits must reach the server unchanged,
    // neither trimmed nor cut nor broken by JSON escaping.
    const std::string code = std::string(" \"x\" 😀") + std::string(1000, '7');
    list->sendCodeTextField()->setText(code);
    transport->replyOnce("ExchangeCoupon", FakeTransport::json({{"code", "8000"}, {"result", listedCoupon("b", "3")}}));
    // Delayed by a second so that the state between redeeming and refreshing can be seen: the list
    // is a, b after the append and b, a once this reply arrives.
    transport->replyOnce("GetUserCouponList",
                         FakeTransport::json({{"code", "8000"}, {"result", {listedCoupon("b", "3"), listedCoupon("a", "2")}}}).after(1));
    list->exchangeButtonAction();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("ExchangeCoupon").back().body["coupon_code"], code);
    EXPECT_EQ(list->sendCodeTextField()->text(), "");
    // The refresh has not been answered yet, so the second coupon can only come from the append.
    ASSERT_EQ(list->dataSource().size(), 2u);
    EXPECT_EQ(list->dataSource().back()->id, "b");
    EXPECT_EQ(hudText(*list), "兑换成功");
    EXPECT_EQ(MySelfSingleton::sharedInstance().coupon_count(), "1");
    // Drops the instance in memory, so the next read has to come from the archive.
    MySelfSingleton::resetSharedInstance();
    EXPECT_EQ(MySelfSingleton::sharedInstance().coupon_count(), "1") << "archived";
    advance(1);
    // The refresh replaces the list. Adding its two coupons to the two already there would give
    // four.
    ASSERT_EQ(list->dataSource().size(), 2u);
    EXPECT_EQ(list->dataSource().front()->id, "b") << "the server's order after the refresh";

    transport->replyOnce("ExchangeCoupon", FakeTransport::json({{"code", "8000"}}));
    // Two spaces are not treated as an empty code: they are sent as typed, unlike the empty field
    // above, which was stopped before the request.
    list->sendCodeTextField()->setText("  ");
    list->exchangeButtonAction();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("ExchangeCoupon").back().body["coupon_code"], "  ");
    EXPECT_EQ(list->dataSource().size(), 2u) << "a reply without a coupon appends nothing";
}

TEST_F(CouponListTest, ACategoryCouponOpensItsCategoryFromTheCacheOrAFetchedList)
{
    const nlohmann::json categories = {{{"cat_name", "游戏"}, {"sub_cat_list", {{{"cat_id", "7"}, {"cat_name", "王者荣耀"}}}}}};
    // The rows are 0 with an empty category, 1 with category 7, 2 with a category not on offer, 3
    // with no category field and 4 of another kind. Row 1 has type "01", which must still act as a
    // category coupon when tapped.
    auto list = openList({{"code", "8000"},
                          {"result", {listedCoupon("all", "1", {{"limit_cat_id", ""}}), listedCoupon("match", "01", {{"limit_cat_id", "7"}}),
                                      listedCoupon("other", "1", {{"limit_cat_id", "99"}}), listedCoupon("bare", "1"),
                                      listedCoupon("drink", "3")}}});
    auto& stack = stackOf(kMeTab);
    // Counted with the coupon list itself on the stack, so an equal size later means that a tap
    // opened nothing.
    const auto depth = stack.viewControllers().size();
    const auto fetchedBefore = transport->receivedFor("GetCityCategoryList").size(); // the home tab's own

    // Empty cache: the categories are fetched for this tap.
    transport->replyOnce("GetCityCategoryList", FakeTransport::json({{"code", "8000"}, {"result", {{"city_cat_list", categories}}}}));
    tapRow(*list, 1);
    auto god = std::dynamic_pointer_cast<GodZpViewController>(stack.topViewController());
    ASSERT_TRUE(god);
    // Category 7 is nested inside 游戏, so the search has to go into the sub-lists of the fetched
    // categories.
    EXPECT_EQ(god->subCityCategory()->cat_id, "7");
    stack.popViewController(false);
    // The second tap asks the server again, so the list fetched for the first tap is not reused.
    // This reply succeeds but carries no `city_cat_list`.
    transport->replyOnce("GetCityCategoryList", FakeTransport::json({{"code", "8000"}, {"result", {{"nothing", 1}}}}));
    tapRow(*list, 1);
    EXPECT_EQ(stack.viewControllers().size(), depth) << "no categories: nothing more";

    CityCategoryCache cache;
    cache.cityCategoryList = KvrModelMapper::modelsFromJson<CityCategory>(categories);
    // From here on the taps find their categories in the archive and send no request.
    KvrNestCacheManager::defaultManager().archiveCityCategoryCache(cache);
    // An empty category id means no restriction and opens the screen of all categories. A missing
    // id, as in row 3, is refused instead.
    tapRow(*list, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<AllCategoryViewController>(stack.topViewController()));
    stack.popViewController(false);
    // Category 99 is not in the cached list and row 3 has no id to look for; both end in the same
    // message.
    for (long row : {2L, 3L}) {
        tapRow(*list, row);
        EXPECT_EQ(hudText(*list), "该城市无法使用哦");
        advance(1);
    }
    tapRow(*list, 4);
    EXPECT_EQ(stack.viewControllers().size(), depth) << "a drink coupon does nothing";
    // The two fetches belong to the two taps made while the cache was empty.
    EXPECT_EQ(transport->receivedFor("GetCityCategoryList").size(), fetchedBefore + 2);
}

TEST_F(CouponListTest, AMemberCouponNeedsABoundCard)
{
    auto list = openList({{"code", "8000"}, {"result", {listedCoupon("m", "4")}}});
    // "0" means no card is bound: the tap must lead to the alert and then the card screen, without
    // a charge request.
    MySelfSingleton::sharedInstance().setIsbind("0");
    tapRow(*list, 0);
    const auto alert = ui::Driver().findFirst<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "去绑卡才能给\nVurn账户充值");
    ui::Driver().pressAlertButton(1L);
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ModifyVipViewController>(stackOf(kMeTab).topViewController()));
    EXPECT_TRUE(transport->receivedFor("CouponToCharge").empty());
    stackOf(kMeTab).popViewController(false);

    // An empty value does not block the charge as "0" does, so the taps below reach the server.
    MySelfSingleton::sharedInstance().setIsbind("");
    // The server's own message is shown when there is one. A code without a message and a failed
    // connection both fall back to 充值失败.
    for (const auto& [reply, text] : {std::pair{FakeTransport::json({{"code", "8010"}}), "充值失败"},
                                      std::pair{FakeTransport::json({{"code", "8030"}, {"msg", "已过期"}}), "已过期"},
                                      std::pair{FakeTransport::failure(), "充值失败"}}) {
        transport->replyOnce("CouponToCharge", reply);
        tapRow(*list, 0);
        EXPECT_EQ(hudText(*list), text);
        advance(1);
    }
    // The request carries `coupon_id`, here "offer-m", and not the `id` "m" of the listed entry.
    EXPECT_EQ(transport->receivedFor("CouponToCharge").back().body["coupon_id"], "offer-m");
}

TEST_F(CouponListTest, ACashedCouponFromTheMessageTabLeadsToTheMemberAccount)
{
    MySelfSingleton::sharedInstance().setIsbind("1");
    auto& me = stackOf(kMeTab);
    // The Me tab must end with the same three screens whether it was at its root or further in.
    for (const bool meAtRoot : {false, true}) {
        SCOPED_TRACE(meAtRoot ? "the Me tab at its root" : "the Me tab further in");
        // The first pass leaves the wallet and the account on this stack, so the second has to
        // start by going back to the root.
        me.popToRootViewController(false);
        // An unrelated screen on top of the root. If it were not removed on the way to the
        // account, the stack would hold four screens instead of three.
        if (!meAtRoot)
            me.pushViewController(std::make_shared<ui::ViewController>(), false);
        auto list = openList({{"code", "8000"}, {"result", {listedCoupon("m", "4")}}}, kMessageTab);
        transport->replyOnce("CouponToCharge", FakeTransport::json({{"code", "8000"}}));
        tapRow(*list, 0);
        EXPECT_EQ(hudText(*list), "充值成功");
        // The success text stays up for a while before the screens change, so time has to pass
        // before the tabs are checked.
        advance(1);
        runUntilIdle();
        EXPECT_EQ(tabBar->selectedIndex(), kMeTab);
        // The coupon list is gone from the tab it was opened in, which is back at its root.
        EXPECT_EQ(stackOf(kMessageTab).viewControllers().size(), 1u);
        const auto& screens = me.viewControllers();
        // Asserted before the screens are read by index.
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_TRUE(std::dynamic_pointer_cast<AboutMeViewController>(screens[0]));
        EXPECT_TRUE(std::dynamic_pointer_cast<MyWalletViewController>(screens[1]));
        auto account = std::dynamic_pointer_cast<AccountBalanceViewController>(screens[2]);
        ASSERT_TRUE(account);
        EXPECT_FALSE(account->isKVRBalance());
    }
}

TEST_F(CouponListTest, HistoryPagesAdvanceOnEveryArrivedPageAndAFailedFirstPageIsAskedAgain)
{
    tabBar->setSelectedIndex(kMeTab);
    auto& stack = stackOf(kMeTab);
    // Taking a vector keeps the result a JSON array even for an empty page.
    const auto page = [](std::vector<nlohmann::json> coupons) {
        return FakeTransport::json({{"code", "8000"}, {"result", coupons}});
    };
    // The three replies are used up in order: one coupon, an empty page, one coupon.
    transport->replyOnce("GetUserCouponList", page({listedCoupon("h0", "1", {{"status", "2"}})}));
    transport->replyOnce("GetUserCouponList", page({}));
    transport->replyOnce("GetUserCouponList", page({listedCoupon("h2", "2")}));
    auto history = std::make_shared<HistoryCouponsViewController>();
    stack.pushViewController(history, false);
    runUntilIdle();
    EXPECT_FALSE(ui::ProgressHUD::forView(*history->view()));
    // The push has loaded page 0; the two footer loads ask for pages 1 and 2.
    history->tableViewFooterRefresh();
    runUntilIdle();
    history->tableViewFooterRefresh();
    runUntilIdle();
    std::vector<std::string> pages;
    for (const auto& sent : transport->receivedFor("GetUserCouponList")) {
        EXPECT_EQ(sent.body["coupon_status"], "2");
        pages.push_back(sent.body["pageno"]);
    }
    // The empty page 1 still moves the index on. If it did not, the third request would ask for
    // "1" again.
    EXPECT_EQ(pages, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(history->pageIndex(), 2u);
    // One coupon from page 0, none from page 1 and one from page 2: later pages are added to the
    // list, not put in its place.
    ASSERT_EQ(history->dataSource().size(), 2u);

    // A first page that never arrives: the spinner goes, and the next load asks page 0 again.
    transport->replyOnce("GetUserCouponList", FakeTransport::failure());
    auto failed = std::make_shared<HistoryCouponsViewController>();
    stack.pushViewController(failed, false);
    runUntilIdle();
    EXPECT_FALSE(ui::ProgressHUD::forView(*failed->view()));
    transport->replyOnce("GetUserCouponList", page({}));
    failed->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetUserCouponList").back().body["pageno"], "0");
}

TEST_F(CouponListTest, AHelpPageThatFailsToLoadClosesAfterHalfASecond)
{
    tabBar->setSelectedIndex(kMeTab);
    auto& stack = stackOf(kMeTab);
    transport->replyOnce("https://content.test/mobile/help/coupon", FakeTransport::failure());
    auto help = std::make_shared<CardHelpViewController>();
    stack.pushViewController(help, false);
    runUntilIdle();
    // Checked before any time passes, while the failed page is still open with its message.
    EXPECT_EQ(hudText(*help), "加载失败");
    advance(0.5);
    runUntilIdle();
    // Compares the top of the stack, because the test's own pointer keeps the closed screen alive.
    EXPECT_NE(stack.topViewController(), help);

    // The same address now succeeds, and a new screen is used since the first one has closed.
    transport->replyOnce("https://content.test/mobile/help/coupon",
                         FakeTransport::text("<html><title>优惠券说明</title></html>", "text/html"));
    auto shown = std::make_shared<CardHelpViewController>();
    stack.pushViewController(shown, false);
    runUntilIdle();
    EXPECT_EQ(stack.topViewController(), shown);
    EXPECT_EQ(shown->webView()->html(), "<html><title>优惠券说明</title></html>");
}

} // namespace
} // namespace kvr::test

/*
 * Exercises the list of orders a god can grab: paging, orders and expiries that come in by
 * notification, the grab from a row or from the detail, the pulsing rings and the first-use guide.
 * The fixture sets up a god who offers category 3 at 25, answers requests from a fake transport
 * and marks the guide as shown. List and detail share the same order objects, so a test changes an
 * order through one and looks at the other. Delayed replies and ring ticks follow the clock that
 * advance moves.
 */
#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"

#include "AppDelegate.h"
#include "MainTabBarController.h"
#include "Models/KvrModelMapper.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"
#include "ViewControllers/CompeteOrderDetailViewController/CompeteOrderDetailViewController.h"
#include "ViewControllers/CompeteOrderSettingsViewController/CompeteOrderSettingsViewController.h"
#include "Views/CompeteOrderTableViewCell/CompeteOrderTableViewCell.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// The defaults make an open order. Category "3" and 2 hours meet the fixture's price of 25, which
// gives 50; the delivered total of 80 differs on purpose, so a computed total can be told from a
// delivered one.
nlohmann::json competeOrder(const std::string& id, const char* status = "0", const char* requestStatus = "6",
                            const char* created = "2024-05-20 09:50:00")
{
    return {{"play_order_id", id}, {"status", status}, {"request_status", requestStatus}, {"create_time", created},
            {"begin_time", "2024-05-20 20:00:00"}, {"hours", "2"}, {"unit", "局"}, {"play_category", "3"},
            {"play_category_name", "王者荣耀"}, {"play_poi_name", "静安网咖"}, {"distance", "1860"}, {"total_fee", "80"}};
}

FakeTransport::Reply ordersPage(std::vector<nlohmann::json> orders, gcd::Seconds delay = 0)
{
    return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", nlohmann::json(std::move(orders))}}).after(delay);
}

// The call is answered, but with an error code and a message, unlike FakeTransport::failure, which
// stands for a call without an answer.
FakeTransport::Reply refused(const char* message)
{
    return FakeTransport::json({{"code", "8021"}, {"msg", message}, {"result", ""}});
}

class CompeteOrderViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken("t-god");
        session.setUser_token("t-god");
        auto god = std::make_shared<GodInfo>();
        god->god_id = "2001";
        session.setGod_model(god);
        auto mine = std::make_shared<GodCategory>();
        mine->cat_id = "3";
        mine->price = "25";
        mine->is_online = "0";
        session.setCat_list(GodCategories{mine});
        // Without this mark the guide would be laid over the window on the first appearance; only
        // the guide test removes it.
        ns::UserDefaults::standardUserDefaults().setBool(true, CompeteOrderViewController::kGuideShownKey);
    }

    void open()
    {
        screen = std::make_shared<CompeteOrderViewController>();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        runUntilIdle();
    }

    // A missing data source and an empty one both give an empty list here; a test that needs the
    // difference asks dataSource itself.
    std::vector<std::string> ids() const
    {
        std::vector<std::string> listed;
        for (const auto& order : screen->dataSource().value_or(CompeteOrderViewController::Orders{}))
            listed.push_back(order->play_order_id.value_or(""));
        return listed;
    }

    std::vector<std::string> askedPages() const
    {
        std::vector<std::string> pages;
        for (const auto& sent : transport->receivedFor("GodGetRequestList"))
            pages.push_back(sent.body.value("pageno", ""));
        return pages;
    }

    // The cell is looked up afresh on each call, because a live order arriving on top shifts the
    // rows below it.
    std::shared_ptr<CompeteOrderTableViewCell> row(long index) const
    {
        return std::dynamic_pointer_cast<CompeteOrderTableViewCell>(screen->tableView()->cellForRow({0, index}));
    }

    void post(const char* name, nlohmann::json object) { ns::NotificationCenter::defaultCenter().post(name, std::move(object)); }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<CompeteOrderViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// The row and the detail button each derive their state from status and request_status. Of these
// pairs only "0" with "6" or "7" is open. A request_status of "8" reads as lost for status "0" but
// as grabbed for "1". For "2" with "11" the two differ: the row says cancelled while the detail
// still says won.
TEST_F(CompeteOrderViewControllerTest, RowsAndTheDetailShowEachStandingOnAnOrder)
{
    const struct {
        const char* status;
        const char* requestStatus;
        const char* word;
        ui::Color colour;
        bool open;
        const char* detailTitle;
    } cases[] = {
        {"0", "6", "抢", ui::Color::redColor(), true, "抢TA"},
        {"0", "7", "抢", ui::Color::redColor(), true, "抢TA"},
        {"0", "10", "已取消", ui::Color::white(0.608), false, "已取消"},
        {"0", "11", "已被抢", ui::Color::white(0.608), false, "已被抢"},
        {"0", "8", "已被抢", ui::Color::white(0.608), false, "已被抢"},
        {"1", "8", "已抢单", ui::Color::rgb(0, 185, 239), false, "已抢单"},
        {"1", "11", "已取消", ui::Color::white(0.608), false, "已取消"},
        {"2", "10", "抢单\n成功", ui::Color::redColor(), false, "抢单成功"},
        {"2", "11", "已取消", ui::Color::white(0.608), false, "抢单成功"},
        {"", "6", "已被抢", ui::Color::white(0.608), false, "已被抢"},
        {"3", "6", "已被抢", ui::Color::white(0.608), false, "已被抢"},
    };
    for (const auto& c : cases) {
        // Only the two deciding fields are set, so the state has to come out without a price, time
        // or place.
        CompeteOrder order;
        order.status = c.status;
        order.request_status = c.requestStatus;
        const auto row = CompeteOrderRowState::of(order);
        EXPECT_EQ(row.word, c.word) << c.status << "/" << c.requestStatus;
        EXPECT_EQ(row.colour, c.colour) << c.status << "/" << c.requestStatus;
        EXPECT_EQ(row.isComplete, c.open) << c.status << "/" << c.requestStatus;
        const auto button = CompeteButtonState::of(order);
        EXPECT_EQ(button.title, c.detailTitle) << c.status << "/" << c.requestStatus;
        EXPECT_EQ(button.enabled, c.open) << c.status << "/" << c.requestStatus;
    }
}

// One cell is configured three times with the same order as its fields change, so each call must
// also undo what the one before it showed.
TEST_F(CompeteOrderViewControllerTest, ARowShowsItsOrderAndGivesTheTimeWayBeforeTheDistance)
{
    const auto made = std::make_shared<CompeteOrderTableViewCell>();
    auto& cell = *made;
    cell.setFrame({0, 0, 375, 120});
    auto order = KvrModelMapper::modelFromJson<CompeteOrder>(competeOrder("1"));
    order->total_fee = "";
    cell.configureWithCompeteOrder(*order, "");
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.dateTimeLabel()->text(), kvrtimeformat::convertToCompeteOrderFormat("2024-05-20 09:50:00"));
    EXPECT_EQ(cell.priceLabel()->text(), "元") << "an open free order";
    // A distance of 1860 is shown as 1.9km. The separator belongs to the distance label and goes
    // away when no place name stands before it, as checked below.
    EXPECT_EQ(cell.distanceLabel()->text(), " | 1.9km");
    EXPECT_EQ(cell.storeLabel()->text(), "静安网咖");
    EXPECT_FALSE(cell.competeProgressView()->isHidden());
    EXPECT_EQ(cell.competeProgressView()->frame().size, (ui::Size{50, 50}));
    EXPECT_EQ(cell.containerView()->subviews().back(), cell.competeProgressView()) << "the ring takes the taps";
    // The time label has to end where the distance begins, and the distance 9 points before the
    // ring; 0.01 allows for rounding in the layout.
    EXPECT_LE(cell.timeLabel()->frame().maxX(), cell.distanceLabel()->frame().x() + 0.01);
    EXPECT_LE(cell.distanceLabel()->frame().maxX(), cell.competeProgressView()->frame().x() - 9 + 0.01);

    order->play_poi_name = "";
    order->create_time = "not a time";
    order->status = "1";
    cell.configureWithCompeteOrder(*order, "2024-05-20 09:49:00");
    EXPECT_EQ(cell.dateTimeLabel()->text(), "") << "an unreadable time is within three minutes";
    EXPECT_EQ(cell.storeLabel()->text(), " ");
    EXPECT_EQ(cell.distanceLabel()->text(), "1.9km");
    EXPECT_TRUE(cell.competeProgressView()->isHidden());
    EXPECT_TRUE(cell.priceLabel()->isHidden());

    // An online order shows no place even though the name is filled in again.
    order->is_online = "1";
    order->play_poi_name = "静安网咖";
    order->distance = "";
    cell.configureWithCompeteOrder(*order, "");
    EXPECT_EQ(cell.storeLabel()->text(), "");
    EXPECT_EQ(cell.distanceLabel()->text(), "");
    EXPECT_EQ(cell.dateTimeLabel()->text(), "") << "an unreadable time gives no date line";
}

// A row is 15 points taller when it has its own date line, which it gets when it is at least four
// minutes older than the row above. Minutes count whole: 239 seconds are still three, 240 are
// four. A row newer than the one above, or one with an unreadable time, gets no line.
TEST_F(CompeteOrderViewControllerTest, RowsUnderTheThreeMinuteTestAreShorter)
{
    const char* above = "2024-05-20 09:50:00";
    const struct {
        const char* created;
        const char* last;
        double height;
    } cases[] = {
        {"2024-05-20 09:46:01", above, 105}, // 3:59 before
        {"2024-05-20 09:46:00", above, 120}, // 4:00 before
        {"2024-05-20 09:52:00", above, 105}, // after the row above
        {"nonsense", above, 105},
        {"2024-05-20 09:46:01", "", 120}, // the first row
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompeteOrderViewController::rowHeight(c.created, c.last), c.height) << c.created << " under " << c.last;
}

// A page counts once it has arrived, even if empty, so page 2 is asked for again after the refusal
// and the failure. Orders are matched by id within a page and across pages: the second "1" and the
// later "2" are dropped, and "3" is added.
TEST_F(CompeteOrderViewControllerTest, PagesMoveOnOnlyWhenTheyArriveAndAStaleReplyIsDropped)
{
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("1"), competeOrder("2"), competeOrder("1")}));
    transport->replyOnce("GodGetRequestList", ordersPage({}));                       // ordersPage 1, empty
    transport->replyOnce("GodGetRequestList", refused("稍后再试"));            // ordersPage 2, refused
    transport->replyOnce("GodGetRequestList", FakeTransport::failure());       // ordersPage 2, failed
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("3"), competeOrder("2")})); // ordersPage 2
    open();
    EXPECT_THAT(ids(), ElementsAre("1", "2")) << "an order is listed once";
    EXPECT_EQ(ids().size(), static_cast<size_t>(screen->tableView()->numberOfRows(0)));
    for (int i = 0; i < 4; ++i) {
        screen->tableViewFooterRefresh();
        EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing()) << "the footer ends at once";
        runUntilIdle();
    }
    EXPECT_THAT(askedPages(), ElementsAre("0", "1", "2", "2", "2"));
    EXPECT_THAT(ids(), ElementsAre("1", "2", "3"));
    EXPECT_EQ(screen->pageNumber(), 2);
    EXPECT_EQ(transport->receivedFor("GodGetRequestList").back().body["pagesize"], "10");
    EXPECT_EQ(transport->receivedFor("GodGetRequestList").back().body["god_id"], "2001");

    // Page 3 is slow; a refresh replaces it.
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("9")}, 5));
    // Replies are taken in sending order, so the footer load gets the slow page and the refresh
    // gets this one.
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("4")}));
    screen->tableViewFooterRefresh();
    screen->tableViewHeaderRefresh();
    advance(6);
    EXPECT_THAT(ids(), ElementsAre("4")) << "the stale ordersPage 3 is dropped";
    EXPECT_EQ(screen->pageNumber(), 0);
}

// A refused first page leaves the data source unset, not empty, and live orders are dropped in
// that state.
TEST_F(CompeteOrderViewControllerTest, LiveOrdersWaitForTheFirstPageAndExpiriesChangeTheirRow)
{
    transport->replyOnce("GodGetRequestList", refused("系统繁忙"));
    open();
    post(MainTabBarController::kGrabOrderNotice, competeOrder("7"));
    EXPECT_FALSE(screen->dataSource()) << "nothing is kept before a first page";

    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("1")}));
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    AppDelegate::shared().setLocationCoordinate2D({31.2304, 121.4737});
    auto live = competeOrder("7");
    live["play_poi_lat"] = "31.2281";
    live["play_poi_lng"] = "121.4550";
    post(MainTabBarController::kGrabOrderNotice, live);
    post(MainTabBarController::kGrabOrderNotice, competeOrder("1"));
    post(MainTabBarController::kGrabOrderNotice, nlohmann::json::array({1, 2}));
    // Posted without the helper, which would wrap the text as a JSON value; here the payload is a
    // std::string.
    ns::NotificationCenter::defaultCenter().post(MainTabBarController::kGrabOrderNotice, std::string("not json"));
    EXPECT_THAT(ids(), ElementsAre("7", "1")) << "an order already listed is not listed again";
    const auto& top = screen->dataSource()->front();
    // The god's price of 25 times 2 hours replaces the delivered total of 80.
    EXPECT_EQ(top->total_fee, "50");
    EXPECT_FALSE(top->distance.value_or("").empty());

    // The request_id is matched against the listed play_order_id. The second notice names an order
    // that is not listed, so it has no row to change.
    post("notify_request_exprised", {{"request_id", "1"}, {"request_status", "8"}});
    post("notify_request_exprised", {{"request_id", "404"}, {"status", "1"}});
    const auto& expired = screen->dataSource()->back();
    EXPECT_EQ(expired->status, "") << "a missing status empties it";
    EXPECT_EQ(expired->request_status, "8");
    EXPECT_EQ(row(1)->competeLabel()->text(), "已被抢");
    EXPECT_EQ(MySelfSingleton::sharedInstance().god_model()->is_silence, "0");
}

// The reply belongs to the order, not to a row index: order "2" is tapped at row 1, order "5"
// arrives on top, and the new status lands at index 2. The result comes as the number 1 and is
// stored as the text "1".
TEST_F(CompeteOrderViewControllerTest, ARingGrabsItsOrderAndARefusalOnlyTellsWhy)
{
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("1"), competeOrder("2")}));
    open();
    transport->replyOnce("GodConfrirmRequst", FakeTransport::json({{"code", "8000"}, {"result", 1}}).after(1));
    row(1)->competeProgressViewTapAction();
    EXPECT_TRUE(ui::ProgressHUD::forView(*screen->view())) << "the spinner blocks the screen";
    post(MainTabBarController::kGrabOrderNotice, competeOrder("5"));
    advance(1);
    EXPECT_FALSE(ui::ProgressHUD::forView(*screen->view()));
    EXPECT_EQ(transport->receivedFor("GodConfrirmRequst").back().body["play_order_id"], "2");
    EXPECT_EQ(screen->dataSource()->at(2)->status, "1") << "the grabbed order, wherever its row has moved";
    EXPECT_EQ(row(2)->competeLabel()->text(), "已抢单");

    // The code reports success but the result is an object, so there is no status to take over.
    transport->replyOnce("GodConfrirmRequst", FakeTransport::json({{"code", "8000"}, {"result", {{"status", 1}}}}));
    transport->replyOnce("GodConfrirmRequst", refused("手慢了"));
    row(1)->competeProgressViewTapAction();
    runUntilIdle();
    EXPECT_EQ(screen->dataSource()->at(1)->status, "0") << "a result that is no scalar changes nothing";
    row(1)->competeProgressViewTapAction();
    runUntilIdle();
    EXPECT_EQ(screen->dataSource()->at(1)->status, "0");
    EXPECT_TRUE(row(1)->isComplete());
}

// The list hands its own order object to the detail, so a grab there changes the listed order even
// after a live order has moved the rows. In the refusal part the clock separates the steps: the
// refresh is sent at once, the detail is gone within 1.5 seconds, and the refreshed page arrives
// after 3.
TEST_F(CompeteOrderViewControllerTest, TheDetailWorksOnTheListedOrderAndReportsBack)
{
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("1"), competeOrder("2")}));
    open();
    screen->didSelectRow(*screen->tableView(), {0, 1});
    runUntilIdle();
    auto detail = std::dynamic_pointer_cast<CompeteOrderDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "抢单详情");
    EXPECT_EQ(detail->competeOrder(), screen->dataSource()->at(1)) << "the same object";
    EXPECT_EQ(detail->competeOrder()->price, "25元");

    post(MainTabBarController::kGrabOrderNotice, competeOrder("5"));
    transport->replyOnce("GodConfrirmRequst", FakeTransport::json({{"code", "8000"}, {"result", 1}}));
    detail->clickCompeteButton();
    runUntilIdle();
    // Order "2" has moved to index 2; index 1 now holds order "1", which must stay open.
    EXPECT_EQ(screen->dataSource()->at(2)->status, "1");
    EXPECT_EQ(screen->dataSource()->at(1)->status, "0");
    EXPECT_EQ(detail->competeButton()->currentTitle(), "已抢单");
    EXPECT_FALSE(detail->competeButton()->isEnabled());

    // A refusal: the list refreshes first, then the message shows, then the detail goes.
    navigation->popViewController(false);
    screen->didSelectRow(*screen->tableView(), {0, 0});
    runUntilIdle();
    detail = std::dynamic_pointer_cast<CompeteOrderDetailViewController>(navigation->topViewController());
    transport->replyOnce("GodConfrirmRequst", refused("订单已关闭"));
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("8")}, 3));
    detail->clickCompeteButton();
    runUntilIdle();
    EXPECT_EQ(askedPages().size(), 2u) << "the refresh started";
    EXPECT_EQ(navigation->topViewController(), detail) << "the message shows first";
    advance(1.5);
    EXPECT_EQ(navigation->topViewController(), screen);
    // Together with the 1.5 seconds before, this passes the page's 3-second delay.
    advance(3);
    EXPECT_THAT(ids(), ElementsAre("8"));
}

// The value climbs by 5 to 60, rests, falls to 0 and rests again. It is 60 on ticks 12 to 14 and 0
// on ticks 26 to 28, and tick 30 shows the 10 of tick 2, one cycle of 28 later.
TEST_F(CompeteOrderViewControllerTest, OpenRingsPulseInOneTwentyEightStepCycle)
{
    transport->replyOnce("GodGetRequestList", ordersPage({competeOrder("1"), competeOrder("2", "1")}));
    open();
    const auto ring = row(0)->competeProgressView();
    // The first tick came with the appearance, before the row: the row joins at the next one.
    std::vector<double> values;
    std::vector<bool> mirrored;
    for (int tick = 2; tick <= 30; ++tick) {
        advance(CompeteOrderViewController::kPulseInterval);
        values.push_back(ring->value());
        mirrored.push_back(ring->transform().a < 0);
    }
    const std::vector<double> expected{10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60, 60, 55, 50,
                                       45, 40, 35, 30, 25, 20, 15, 10, 5,  0,  0,  0,  5,  10};
    EXPECT_EQ(values, expected);
    // Sample 12 is tick 14, the last at 60, and sample 25 is tick 27, the middle one at 0. The
    // ring is turned over during the rests, not while its value is moving.
    for (size_t i = 0; i < mirrored.size(); ++i)
        EXPECT_EQ(mirrored[i], i >= 12 && i <= 25) << "tick " << i + 2;
    EXPECT_EQ(row(1)->competeProgressView()->value(), 0) << "a closed row does not pulse";

    // A pulse outlives no screen.
    transport->reply("GodGetRequestList", ordersPage({}));
    auto lone = std::make_shared<CompeteOrderViewController>();
    // Loading the view and reporting its appearance by hand starts the screen's work without a
    // window. None of that work may own the screen, or the reset below would not free it.
    lone->view();
    lone->viewDidAppear(false);
    const std::weak_ptr<CompeteOrderViewController> gone = lone;
    lone.reset();
    EXPECT_TRUE(gone.expired());
    advance(1); // ticks after the screen has gone do nothing
}

// A mark in UserDefaults decides whether the guide shows, and it is set when the guide appears,
// not when it is dismissed.
TEST_F(CompeteOrderViewControllerTest, TheGuideShowsOnceOverTheSettingsButton)
{
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(CompeteOrderViewController::kGuideShownKey);
    transport->replyOnce("GodGetRequestList", ordersPage({}));
    open();
    const auto guide = screen->messageShieldGuideView();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->superview(), window.get());
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().boolForKey(CompeteOrderViewController::kGuideShownKey));
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    guide->layoutIfNeeded();
    // Picture and hole share their right edge: 250 + 115 and 335 + 30 are both 365. The picture
    // starts 10 points below the hole, which ends at 57.
    EXPECT_EQ(guide->imageView()->frame(), (ui::Rect{250, 67, 115, 104.5}));
    EXPECT_EQ(guide->holeRect(), (ui::Rect{335, 27, 30, 30}));
    // The margin right of the 30-point hole varies: 414 - 371 - 30 leaves 13, while 375 - 335 - 30
    // leaves 10. Without a size class, width 414 gives the same place as the 5.5-inch class.
    EXPECT_EQ(MessageShieldGuideView::holeLeft(414, ui::DeviceSizeClass::Inch5_5), 371);
    EXPECT_EQ(MessageShieldGuideView::holeLeft(414, ui::DeviceSizeClass::None), 371);
    EXPECT_EQ(MessageShieldGuideView::holeLeft(375, ui::DeviceSizeClass::Inch4_7), 335);
    screen->messageShieldGuideViewTapAction();
    EXPECT_FALSE(guide->superview());

    screen->viewDidAppear(false);
    EXPECT_FALSE(guide->superview()) << "never again";
}

// The tap goes through the driver instead of a direct handler call, so the button's connection to
// its action is covered too.
TEST_F(CompeteOrderViewControllerTest, TheSettingsButtonOpensTheGrabSettings)
{
    transport->replyOnce("GodGetRequestList", ordersPage({}));
    open();
    const auto settings = screen->navigationItem().rightBarButtonItem()->customView();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(ui::Driver().tap(*settings));
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<CompeteOrderSettingsViewController>(navigation->topViewController()));
}

} // namespace
} // namespace kvr::test

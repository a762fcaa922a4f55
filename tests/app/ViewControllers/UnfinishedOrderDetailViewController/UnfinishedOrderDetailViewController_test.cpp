// The buyer's order detail: the layout by state, the rows, the fetch, completing, appealing,
// cancelling, chatting and going back.
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "AppDelegate.h"
#include "KvrUserKeys.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/UserDefaults.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// The test's now is 2017-07-14 10:40:00 in Shanghai.
nlohmann::json detailOrder(nlohmann::json changes = nlohmann::json::object())
{
    // Numbers travel as strings, as in the other fields. The defaults describe an order that
    // starts at 12:00, 80 minutes after the test's now, so with status "2" it is still to be
    // served. Its price works out as 30 x 2 hours = 60, less 10, which is the 50.00元 the rows test
    // expects.
    nlohmann::json order{{"id", "5001"},
                         {"status", "2"},
                         {"begin_time", "2017-07-14 12:00:00"},
                         {"hours", "2"},
                         {"unit", "小时"},
                         {"price", "30"},
                         {"reduce_money", "10"},
                         {"play_category_name", "英雄联盟"},
                         {"play_poi_name", "星空网咖"},
                         {"play_poi_address", "南京西路1号"},
                         {"play_poi_lat", "31.2"},
                         {"play_poi_lng", "121.4"},
                         {"order_status_desc", "待服务"},
                         {"is_can_cancel", "1"},
                         {"is_can_shenshu", "1"},
                         {"god_model", {{"nickname", "小鹿"}, {"user_token", "god-token"}, {"avatar", ""}, {"comment_rate", "4.5"}}}};
    // The update is shallow: a key in `changes` replaces the whole value, so passing a "god_model"
    // would drop the default nickname, token and rate rather than merge with them.
    order.update(changes);
    return order;
}

// Goes through the same JSON mapping as a fetched order, so a bad value in `changes` reaches the
// screen in its mapped form.
std::shared_ptr<PlayOrderViewModel> unfinishedOrderViewModel(const nlohmann::json& order)
{
    return std::make_shared<PlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(order), true, true);
}

// Each test drives one detail screen on a real navigation stack. Network answers come from
// `transport`: `reply` sets the standing answer for a request, and `replyOnce` puts a single
// answer in front of it.
class UnfinishedOrderDetailTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // The standing answer for tests that build the screen from an id without setting their
        // own. A later `reply` for the same name takes its place.
        transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(detailOrder())));
    }

    // Fixture members outlive TearDown, so the screens are released by hand here, before the base
    // class takes down what they were running on.
    void TearDown() override
    {
        detail.reset();
        navigation.reset();
        MainTabBarTest::TearDown();
    }

    /// `screen` on top of a stack of `below` plain screens.
    void open(std::shared_ptr<UnfinishedOrderDetailViewController> screen, int below = 1)
    {
        detail = std::move(screen);
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        // The root already counts as one screen, so the loop starts at 1. With `below` = 3 it
        // pushes two more, and the detail becomes the fourth controller on the stack.
        for (int added = 1; added < below; ++added)
            navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
        navigation->pushViewController(detail, false);
        // A screen built from an id has its answer by the time this returns, so callers can look
        // at the rows at once.
        runUntilIdle();
    }

    // The changed order becomes the standing answer, not a single one: any later fetch in the same
    // test gets this order again, whatever the screen has changed locally since. It must be set
    // before the screen opens and asks.
    void openFetched(nlohmann::json changes = nlohmann::json::object(), std::string type = "orderCenter")
    {
        transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(detailOrder(std::move(changes)))));
        open(std::make_shared<UnfinishedOrderDetailViewController>("5001", std::move(type)));
    }

    /// The reason screen, opened through the bar's menu.
    std::shared_ptr<CancelOrderViewController> openReasons()
    {
        detail->moreButtonAction();
        advance(1);
        // The sheet is pressed by row position, so the cancel entry has to stay at index 1 of the
        // menu for every test that cancels.
        pressSheetRow(1);
        runUntilIdle();
        // Null when something other than the reason screen is on top. The helper returns a value,
        // so it can't use ASSERT itself, and callers check the pointer.
        return std::dynamic_pointer_cast<CancelOrderViewController>(navigation->topViewController());
    }

    /// Cancels through the bar's menu and the reason screen, confirming `reason`.
    void cancelWith(const std::string& reason)
    {
        const auto reasons = openReasons();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a `cancelWith` still run.
        ASSERT_TRUE(reasons);
        // Choosing a reason only raises a question; the request goes out after "确定". A test that
        // wants to skip the question calls `cancelOrderActionBlock` instead.
        reasons->cancelOrder(reason);
        EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
        runUntilIdle();
    }

    // Buttons are found by tag, counted up from `kCancelTag`, so index 1 is the button tagged
    // `kCancelTag` + 1. The handler is called directly instead of through a tap, and the time that
    // passes afterwards lets the sheet finish before the caller looks at the stack.
    void pressSheetRow(long index)
    {
        const auto sheet = ui::Driver().findFirst<KvrActionSheet>();
        ASSERT_TRUE(sheet);
        sheet->selectedButtons(*std::dynamic_pointer_cast<ui::Button>(ui::Driver().findTag(KvrActionSheet::kCancelTag + index)));
        advance(1);
    }

    // The words the screen hands to its `setDone` callback, in order. Tests that reuse the fixture
    // in a loop clear it at the start of each round.
    std::vector<std::string> words;
    std::shared_ptr<UnfinishedOrderDetailViewController> detail;
    std::shared_ptr<ui::NavigationController> navigation;
};

// The expected layout depends on the status first, then on whether the begin time has passed, with
// an appeal overriding both where the cases combine them.
TEST_F(UnfinishedOrderDetailTest, TheLayoutFollowsStatusBeginTimeAndTheAppealFlags)
{
    struct Case {
        nlohmann::json changes;
        UnfinishedOrderDetailViewController::LayoutCode code;
        // `finish` and `appeal` say which bottom buttons show, `statusLine` whether the
        // description text shows, and `halfWidth` whether the finish button shares its row with
        // the appeal button.
        bool finish, appeal, statusLine, halfWidth;
    };
    using L = UnfinishedOrderDetailViewController;
    // With now at 10:40, a status "2" order beginning at 10:41 is to be served and one beginning
    // at 10:39 is in progress, with or without seconds in the text. A time that can't be read in
    // full, such as "明天下午" or one with trailing words, counts as already begun. An appeal wins
    // over status "2" and "3", and a status that is no number ends up closed like "0". The appeal
    // button needs both an order in progress and its flag: the 10:41 order carries the flag too,
    // yet shows no button.
    const std::vector<Case> cases{
        {{{"status", "1"}}, L::kWaitingForGod, false, false, true, false},
        {{{"begin_time", "2017-07-14 10:41:00"}}, L::kToBeServed, true, false, true, false},
        {{{"begin_time", "2017-07-14 10:41"}}, L::kToBeServed, true, false, true, false},
        {{{"begin_time", "2017-07-14 10:39:00"}}, L::kInProgress, true, true, false, true},
        {{{"begin_time", "2017-07-14 10:39"}, {"is_can_shenshu", "0"}}, L::kInProgress, true, false, false, false},
        {{{"begin_time", "明天下午"}}, L::kInProgress, true, true, false, true},
        {{{"begin_time", "2017-07-14 10:41:00 extra"}}, L::kInProgress, true, true, false, true},
        {{{"begin_time", "2017-07-14 10:41:00"}, {"is_shensu", "1"}}, L::kAppealed, false, false, true, false},
        {{{"status", "3"}}, L::kFinished, false, false, false, false},
        {{{"status", "3"}, {"is_rate", "1"}}, L::kRated, false, false, false, false},
        {{{"status", "3"}, {"is_shensu", "1"}}, L::kAppealed, false, false, true, false},
        {{{"status", "0"}}, L::kClosed, false, false, true, false},
        {{{"status", "4"}, {"pre_status", "13"}}, L::kClosed, false, false, true, false},
        {{{"status", "5"}}, L::kOverdue, false, false, true, false},
        {{{"status", "abc"}}, L::kClosed, false, false, true, false},
    };
    for (const auto& c : cases) {
        // Each round gets a new screen and a new stack, so no hidden state is carried from one
        // layout to the next.
        open(std::make_shared<UnfinishedOrderDetailViewController>(unfinishedOrderViewModel(detailOrder(c.changes))));
        // The frames compared below are only right after a layout pass.
        detail->view()->layoutIfNeeded();
        // The changes serve as the failure message, since all the cases share the same
        // expectations.
        const auto context = c.changes.dump();
        EXPECT_EQ(detail->layoutCode(), c.code) << context;
        EXPECT_EQ(!detail->finishButton()->isHidden(), c.finish) << context;
        EXPECT_EQ(!detail->shensuButton()->isHidden(), c.appeal) << context;
        EXPECT_EQ(!detail->orderStatusLabel()->isHidden(), c.statusLine) << context;
        if (c.statusLine)
            EXPECT_EQ(detail->orderStatusLabel()->text(), "待服务") << context;
        // The table gives up 50 points at the bottom for the button row, and reaches the view's
        // edge when there is no finish button.
        const double bottom = detail->view()->bounds().height() - (c.finish ? 50 : 0);
        EXPECT_DOUBLE_EQ(detail->tableView()->frame().maxY(), bottom) << context;
        // The view is 375 wide. Alone, the finish button takes all of it; next to the appeal
        // button it takes half, 187.5.
        if (c.finish)
            EXPECT_DOUBLE_EQ(detail->finishButton()->frame().width(), c.halfWidth ? 187.5 : 375) << context;
        // The menu item is there for every layout when the screen opens with a model, finished
        // orders included. It is missing after a failed fetch and after completing on this screen.
        EXPECT_TRUE(detail->navigationItem().rightBarButtonItem()) << context;
    }
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").size(), 0u); // a given model is never fetched
}

TEST_F(UnfinishedOrderDetailTest, TheRowsShowTheOrderAndHideWhatDoesNotApply)
{
    openFetched();
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").back().body["play_order_id"], "5001");
    EXPECT_EQ(detail->title(), "订单详情");
    auto& table = *detail->tableView();
    // Rows are addressed as section and row: section 1 holds what was ordered, section 2 the
    // money.
    const auto detailText = [&](long section, long row) { return table.cellForRow({section, row})->detailTextLabel(); };
    EXPECT_EQ(detailText(1, 0)->text(), "英雄联盟");
    // The begin time loses its year and seconds, and the hours and unit are joined on behind it.
    EXPECT_EQ(detailText(1, 1)->text(), "07月14日 12:00 2小时");
    EXPECT_EQ(detailText(1, 2)->text(), "星空网咖");
    EXPECT_EQ(detailText(2, 1)->text(), "-10.00元");
    EXPECT_EQ(detailText(2, 2)->attributedText()->string(), "支付: 50.00元");
    // The plain string can't show the colour, so the last run of the attributed text is checked
    // for it.
    EXPECT_EQ(detailText(2, 2)->attributedText()->runs.back().color, ui::Color::rgb(0, 185, 239));
    EXPECT_TRUE(table.cellForRow({1, 2})->accessoryView());
    EXPECT_EQ(detail->playDetailsTableViewCell()->nameLabel->text(), "小鹿");
    EXPECT_EQ(*table.delegate().lock()->heightForRow(table, {2, 1}), 48);

    struct Case {
        nlohmann::json changes;
        // Rows that don't apply stay in the table with height 0, so row numbers are the same for
        // every kind of order.
        double placeHeight, feeHeight, couponHeight, totalHeight;
        bool arrow;
    };
    // Taken from the unchanged order's own model instead of a fixed number, so the cases hold
    // whatever height that model works out, as long as the changes leave it alone.
    const double fee = unfinishedOrderViewModel(detailOrder())->feeForOrderCellHeight;
    // A free order folds all three money rows. A reduction of "0" and one that can't be read both
    // count as none and fold only the coupon row. An online order folds the place row, while its
    // cell still has the arrow; order type "3" keeps the row and loses the arrow.
    const std::vector<Case> cases{
        {{{"is_free", "1"}}, 48, 0, 0, 0, true},
        {{{"reduce_money", "0"}}, 48, fee, 0, 48, true},
        {{{"reduce_money", "abc"}}, 48, fee, 0, 48, true},
        {{{"is_online", "1"}}, 0, fee, 48, 48, true},
        {{{"order_type", "3"}}, 48, fee, 48, 48, false},
    };
    for (const auto& c : cases) {
        open(std::make_shared<UnfinishedOrderDetailViewController>(unfinishedOrderViewModel(detailOrder(c.changes))));
        auto& shown = *detail->tableView();
        auto& delegate = *shown.delegate().lock();
        const auto context = c.changes.dump();
        EXPECT_DOUBLE_EQ(*delegate.heightForRow(shown, {1, 2}), c.placeHeight) << context;
        EXPECT_DOUBLE_EQ(*delegate.heightForRow(shown, {2, 0}), c.feeHeight) << context;
        EXPECT_DOUBLE_EQ(*delegate.heightForRow(shown, {2, 1}), c.couponHeight) << context;
        EXPECT_DOUBLE_EQ(*delegate.heightForRow(shown, {2, 2}), c.totalHeight) << context;
        // The data source is asked directly, which yields a cell even for a row of height 0, as in
        // the online case.
        EXPECT_EQ(shown.dataSource().lock()->cellForRow(shown, {1, 2})->accessoryView() != nullptr, c.arrow) << context;
    }
    EXPECT_EQ(detail->title(), "订单详情");
    open(std::make_shared<UnfinishedOrderDetailViewController>(unfinishedOrderViewModel(detailOrder({{"is_free", "1"}}))));
    EXPECT_EQ(detail->title(), "邀约详情");

    // The place opens the map also without its arrow.
    open(std::make_shared<UnfinishedOrderDetailViewController>(unfinishedOrderViewModel(detailOrder({{"order_type", "3"}}))));
    ui::Driver().selectRow(*detail->tableView(), {1, 2});
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleMapViewController>(navigation->topViewController()));
}

// Separates a fetch that fails, which leaves no rows at all, from one that succeeds with an
// unusable order, which still builds the table.
TEST_F(UnfinishedOrderDetailTest, AFailedOrBadFetchLeavesAnEmptyScreen)
{
    // A refusal with a message: the server's text is shown, and without a model there are no
    // sections, no finish button and no menu.
    transport->reply("GetPlayOrderDetail", FakeTransport::json({{"code", "8001"}, {"msg", "订单不存在"}}));
    open(std::make_shared<UnfinishedOrderDetailViewController>("5001", "pay"));
    EXPECT_TRUE(ui::Driver().findText("订单不存在"));
    EXPECT_EQ(detail->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(detail->finishButton()->isHidden());
    EXPECT_FALSE(detail->navigationItem().rightBarButtonItem());
    // The way back has to work even without an order. This item belongs to the "pay" type;
    // "orderCenter" relies on the system's back item.
    EXPECT_TRUE(detail->navigationItem().leftBarButtonItem());
    EXPECT_TRUE(ui::ProgressHUD::allForView(*detail->view()).size() <= 1);
    // The message goes away by itself once enough time has passed.
    advance(2);
    EXPECT_TRUE(ui::ProgressHUD::allForView(*detail->view()).empty());

    // These answers carry a success code, so the screen builds an order out of whatever they hold.
    // Missing or wrongly typed fields become empty text, and the missing status falls into the
    // closed layout, so all three sections exist.
    for (const auto& reply : {FakeTransport::json(ok("not an order")), FakeTransport::json(ok(nullptr)),
                              FakeTransport::json(ok({{"status", nullptr}, {"god_model", "x"}}))}) {
        transport->reply("GetPlayOrderDetail", reply);
        open(std::make_shared<UnfinishedOrderDetailViewController>("5001", ""));
        EXPECT_EQ(detail->tableView()->numberOfSections(), 3);
        EXPECT_EQ(detail->playDetailsTableViewCell()->nameLabel->text(), "");
        EXPECT_EQ(detail->layoutCode(), UnfinishedOrderDetailViewController::kClosed);
    }
    // A transport failure brings no server text, so unlike the refusal it leaves no HUD behind,
    // not even for a moment after the reply.
    transport->reply("GetPlayOrderDetail", FakeTransport::failure());
    open(std::make_shared<UnfinishedOrderDetailViewController>("5001", ""));
    EXPECT_EQ(detail->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(ui::ProgressHUD::allForView(*detail->view()).empty());
}

TEST_F(UnfinishedOrderDetailTest, CompletingOpensTheRatingWhoseResultFetchesTheOrderAgain)
{
    // Begun 40 minutes before now, so the order is in progress and the finish button can be
    // tapped.
    openFetched({{"begin_time", "2017-07-14 10:00:00"}});
    detail->setDone([this](const std::string& word) { words.push_back(word); });
    // The refusal comes first: it must leave the status alone and send no word, so that the same
    // screen can be used for the second try.
    transport->replyOnce("BuyerConfirmPlayOrder", FakeTransport::json({{"code", "8001"}, {"msg", "无法完成"}}));
    ui::Driver driver;
    EXPECT_TRUE(driver.tap(*detail->finishButton()));
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    runUntilIdle();
    EXPECT_TRUE(driver.findText("无法完成"));
    EXPECT_EQ(detail->playOrderViewModel()->status, "2");
    EXPECT_TRUE(words.empty());
    advance(2); // the message HUD takes the screen's touches while it shows

    transport->replyOnce("BuyerConfirmPlayOrder", FakeTransport::json(ok(nullptr)));
    driver.tap(*detail->finishButton());
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("BuyerConfirmPlayOrder").back().body["play_order_id"], "5001");
    // The accepting reply holds no order and the standing order still says "2", so this "3" was
    // set by the screen itself, without a new fetch.
    EXPECT_EQ(detail->playOrderViewModel()->status, "3");
    EXPECT_EQ(detail->layoutCode(), UnfinishedOrderDetailViewController::kFinished);
    EXPECT_FALSE(detail->navigationItem().rightBarButtonItem());
    EXPECT_EQ(words, std::vector<std::string>{"orderComplete"});
    const auto rating = std::dynamic_pointer_cast<BuyerRateGodViewController>(navigation->topViewController());
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->playOrderId(), "5001");

    // Counted here because opening the screen has already fetched once; what matters is the one
    // extra request.
    const auto fetches = transport->receivedFor("GetPlayOrderDetail").size();
    // Stands in for the rating screen finishing, by calling the callback the detail gave it. The
    // fetch that follows gets the standing order, still with status "2", so only the count and the
    // words are checked.
    rating->done(false, rating->playOrderViewModel());
    runUntilIdle();
    EXPECT_EQ(words, (std::vector<std::string>{"orderComplete", "orderRate"}));
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").size(), fetches + 1);

    // "取消" in the question sends nothing.
    navigation->popToViewController(detail.get(), false);
    // A fresh screen with the finish button back, so that the question can be asked again.
    openFetched({{"begin_time", "2017-07-14 10:00:00"}});
    driver.tap(*detail->finishButton());
    EXPECT_TRUE(driver.pressAlertButton("取消"));
    runUntilIdle();
    // The two requests are the refused and the accepted one from above.
    EXPECT_EQ(transport->receivedFor("BuyerConfirmPlayOrder").size(), 2u);
}

// The appeal screen reports success through a block set by the detail, which then changes its own
// order and layout.
TEST_F(UnfinishedOrderDetailTest, AnAcceptedAppealShowsTheOrderAsAppealed)
{
    openFetched({{"begin_time", "2017-07-14 10:00:00"}});
    detail->setDone([this](const std::string& word) { words.push_back(word); });
    ui::Driver().tap(*detail->shensuButton());
    runUntilIdle();
    const auto appeal = std::dynamic_pointer_cast<PlayOrderShensuViewController>(navigation->topViewController());
    ASSERT_TRUE(appeal);
    // Called directly, as the appeal screen would after its request. The expectations follow
    // without waiting, so the block has to do its work synchronously.
    appeal->shensuSuccessBlock();
    EXPECT_EQ(words, std::vector<std::string>{"orderShensu"});
    EXPECT_EQ(detail->layoutCode(), UnfinishedOrderDetailViewController::kAppealed);
    // The fetched description was "待服务", so the new text comes from the screen and not from the
    // server.
    EXPECT_EQ(detail->orderStatusLabel()->text(), "已申诉");
}

TEST_F(UnfinishedOrderDetailTest, ACancelTurnsTheStatusForgetsThePendingRequestAndLeaves)
{
    struct Case {
        const char* status;
        // `placed` marks an order opened straight after it was placed. It decides how far the
        // screen goes back after a cancel and whether it reports a word.
        bool placed;
        const char* after;
    };
    // A cancelled order turns from "2" to "4" and from "1" to "0", the same for both ways of
    // opening.
    for (const Case& c : std::vector<Case>{{"2", false, "4"}, {"1", false, "0"}, {"2", true, "4"}, {"1", true, "0"}}) {
        // Filled anew in each round, because the accepted cancel at the end of the round before
        // has emptied every one of these keys.
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        for (const auto& key : KvrUserKeys::pendingRequestKeys(kUserToken))
            defaults.setString("pending", key);
        words.clear();
        transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(detailOrder({{"status", c.status}}))));
        auto screen = std::make_shared<UnfinishedOrderDetailViewController>("5001", "ridiro");
        screen->setIsFromPlaceOrder(c.placed);
        screen->setDone([this](const std::string& word) { words.push_back(word); });
        // Three screens below give four controllers, enough to tell going back one step (3 left)
        // from going back to the root (1 left).
        open(screen, 3);
        const auto context = std::string(c.status) + (c.placed ? " placed" : "");

        transport->replyOnce("CancelPlayOrder", FakeTransport::json({{"code", "8001"}, {"msg", "不能取消"}}));
        cancelWith("我临时有事");
        // The reason screen is gone after a refusal as well, and the detail stays with its status
        // and the pending keys untouched.
        EXPECT_EQ(navigation->topViewController(), detail) << context;
        EXPECT_EQ(detail->playOrderViewModel()->status, c.status) << context;
        EXPECT_EQ(defaults.stringForKey(KvrUserKeys::playOrderId(kUserToken)), "pending") << context;
        // Lets the refusal's message go before the menu is opened again.
        advance(2);

        transport->replyOnce("CancelPlayOrder", FakeTransport::json(ok(nullptr)));
        cancelWith("我临时有事");
        EXPECT_EQ(transport->receivedFor("CancelPlayOrder").back().body["cancel_reason"], "我临时有事") << context;
        EXPECT_EQ(detail->playOrderViewModel()->status, c.after) << context;
        for (const auto& key : KvrUserKeys::pendingRequestKeys(kUserToken))
            EXPECT_EQ(defaults.stringForKey(key), "") << context;
        // The message is shown while the screen is still there; leaving takes a little more time,
        // which is why the stack is checked only after the next step.
        EXPECT_TRUE(ui::Driver().findText("订单已取消")) << context;
        advance(1);
        // A freshly placed order goes back to the root and tells nobody. Otherwise one screen is
        // popped and "orderCancel" is reported. The fixture still holds `detail`, so its state can
        // be read after the pop.
        if (c.placed) {
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << context;
            EXPECT_TRUE(words.empty()) << context;
        } else {
            EXPECT_EQ(navigation->viewControllers().size(), 3u) << context;
            EXPECT_EQ(words, std::vector<std::string>{"orderCancel"}) << context;
            EXPECT_EQ(detail->stateString(), "orderCancel") << context;
        }
    }
}

// The pending request owns the screen, so the clean-up and the callback happen even when nothing
// else refers to it any more.
TEST_F(UnfinishedOrderDetailTest, ARequestKeepsTheScreenUntilItsReplyArrived)
{
    openFetched({{"status", "1"}});
    detail->setDone([this](const std::string& word) { words.push_back(word); });
    transport->replyOnce("CancelPlayOrder", FakeTransport::json(ok(nullptr)));
    const auto reasons = openReasons();
    ASSERT_TRUE(reasons);
    // The request starts at once, without the question that `cancelOrder` raises, and its reply
    // has not been handled yet.
    reasons->cancelOrderActionBlock("我临时有事");
    // The user leaves before the reply: the reply is still handled.
    navigation->popToRootViewController(false);
    // Gives up the fixture's own reference while the request is under way, so the screen's life
    // now depends on the request.
    const std::weak_ptr<UnfinishedOrderDetailViewController> weak = std::exchange(detail, nullptr);
    runUntilIdle();
    advance(1);
    EXPECT_EQ(words, std::vector<std::string>{"orderCancel"});
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(KvrUserKeys::playOrderId(kUserToken)), "");
    // `reasons` is still held here, so this also shows that the reason screen's block doesn't keep
    // the detail alive, and that the request lets go of it after the reply.
    EXPECT_TRUE(weak.expired());
}

TEST_F(UnfinishedOrderDetailTest, TheChatOpensByOpenerAndStack)
{
    auto& tabs = showTabBar();
    // Needed for the last part, where the chat is reached through the application's main tab bar
    // instead of the screen's own stack.
    AppDelegate::shared().setMainController(tabBar);
    // Null when the Message tab's top screen is something other than a chat, which is why it is
    // asserted before use.
    const auto chatTop = [&tabs] {
        auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[MainTabBarController::kMessageTab]);
        return std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
    };

    // From the home tab: the chat opens in the Message tab, and the home stack goes back to its root.
    auto home = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[MainTabBarController::kHomeTab]);
    auto fromHome = std::make_shared<UnfinishedOrderDetailViewController>("5001", "orderCenter");
    home->pushViewController(fromHome, false);
    // The god's data arrives with the order, so the fetch has to be done before the chat is asked
    // for.
    runUntilIdle();
    fromHome->chatWithGod();
    runUntilIdle();
    EXPECT_EQ(home->viewControllers().size(), 1u);
    ASSERT_TRUE(chatTop());
    EXPECT_EQ(tabs.selectedIndex(), MainTabBarController::kMessageTab);

    // From a chat: back to that chat.
    auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[MainTabBarController::kMessageTab]);
    const auto chat = chatTop();
    auto fromChat = UnfinishedOrderDetailViewController::initWithOrderId("5001", true);
    messages->pushViewController(fromChat, false);
    runUntilIdle();
    fromChat->chatWithGod();
    runUntilIdle();
    // Compared by identity: going back must reveal the very chat that was open, not a new one with
    // the same person.
    EXPECT_EQ(messages->topViewController(), chat);
    EXPECT_TRUE(fromChat->isFromChat());

    // In the Message tab's own stack: its root first, then the chat.
    auto inMessages = std::make_shared<UnfinishedOrderDetailViewController>("5001", "");
    messages->pushViewController(inMessages, false);
    runUntilIdle();
    inMessages->chatWithGod();
    runUntilIdle();
    // The stack was root, chat and detail. Going to the root first and then pushing the chat
    // leaves two; pushing straight on would have made four.
    EXPECT_EQ(messages->viewControllers().size(), 2u);
    EXPECT_TRUE(chatTop());

    // "ridiro": the presented order flow closes, then the chat opens through the main tab bar.
    tabs.setSelectedIndex(MainTabBarController::kHomeTab);
    // Removes the earlier chat, so the one found at the end must have been opened by the order
    // flow.
    messages->popToRootViewController(false);
    auto flow = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    tabs.presentViewController(flow, false);
    auto placed = std::make_shared<UnfinishedOrderDetailViewController>("5001", "ridiro");
    flow->pushViewController(placed, false);
    runUntilIdle();
    placed->chatWithGod();
    runUntilIdle();
    EXPECT_FALSE(tabs.presentedViewController());
    ASSERT_TRUE(chatTop());
    // The chat's title is the nickname from the fetched order.
    EXPECT_EQ(chatTop()->title(), "小鹿");
}

// How far back leads depends on how the screen was opened: several screens for "pay", the whole
// presented flow for "ridiro", and the system's own back for "orderCenter".
TEST_F(UnfinishedOrderDetailTest, GoingBackSkipsThePayingScreensOfEachRecharge)
{
    struct Case {
        unsigned recharges;
        int below; // screens under the detail
        std::size_t left;
    };
    // Without a recharge, back goes to the root. With n recharges 2n + 2 screens come off, the
    // detail included: n = 1 over 6 screens is 7 - 4 = 3 left, and n = 2 over 8 is 9 - 6 = 3. When
    // the stack is too short, as for n = 2 over 4 (5 - 6), it ends at the root instead of running
    // past it.
    for (const Case& c : std::vector<Case>{{0, 4, 1}, {1, 6, 3}, {2, 8, 3}, {1, 3, 1}, {2, 4, 1}}) {
        auto screen = std::make_shared<UnfinishedOrderDetailViewController>("5001", "pay");
        screen->setRechargeCount(c.recharges);
        open(screen, c.below);
        ASSERT_TRUE(detail->navigationItem().leftBarButtonItem());
        detail->backButtonAction();
        runUntilIdle();
        EXPECT_EQ(navigation->viewControllers().size(), c.left) << c.recharges << " " << c.below;
    }

    auto flow = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    auto host = std::make_shared<ui::ViewController>();
    window = show(host);
    // The host has to be on screen before it can present the flow. Back then closes the presented
    // stack as a whole instead of popping within it.
    host->presentViewController(flow, false);
    detail = std::make_shared<UnfinishedOrderDetailViewController>("5001", "ridiro");
    flow->pushViewController(detail, false);
    runUntilIdle();
    detail->backButtonAction();
    runUntilIdle();
    EXPECT_FALSE(host->presentedViewController());

    openFetched();
    // Only the opening of the profile matters here, so its own request may fail.
    transport->reply("GetUserProfile", FakeTransport::failure());
    EXPECT_FALSE(detail->navigationItem().leftBarButtonItem()); // the system back item
    detail->playDetailsTableViewCell()->jumpUserProfileAction();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController()));
}

} // namespace
} // namespace kvr::test

// The god's order detail: the state table, the rows, accepting, refusing and the buyer's ratings.
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"

#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"
#include "ViewControllers/RateDetailViewController/RateDetailViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// These tests drive a real detail screen inside a navigation stack, answer its requests from a
// fake transport and press its buttons through the UI driver. The callbacks the screen fires are
// gathered in one list of words, so a test can check both which ones ran and in what order. open()
// replaces the screen and wires the callbacks, openWaiting() gives the undecided order most
// decisions start from, and refuseWith() walks through the reason screen. Virtual time is moved by
// hand, because leaving the screen after a decision is delayed.
class GodOrderDetailTest : public GodOrderTest {
protected:
    // The callbacks are attached before the push, so nothing fired while the screen loads is
    // missed. The first two carry no argument and get a fixed word, while done passes on its own,
    // so one decision leaves two entries, such as "jieDan" and then "orderComplete".
    void open(std::shared_ptr<UnfinishedGodOrderDetailViewController> screen)
    {
        reset();
        detail = std::move(screen);
        detail->setJieDanBlock([this] { words.push_back("jieDan"); });
        detail->setRejectOrderBlock([this] { words.push_back("reject"); });
        detail->setDone([this](const std::string& word) { words.push_back(word); });
        push(detail);
    }

    // Relies on godOrder() without changes being an order still to be decided, the state in which
    // the accept and refuse buttons show.
    void openWaiting() { open(std::make_shared<UnfinishedGodOrderDetailViewController>(godViewModel(godOrder()))); }

    /// Refuses through the reason screen.
    void refuseWith(const std::string& reason)
    {
        // The tap only pushes the reason screen, and the queue has to run before that screen is
        // found on top of the stack.
        ui::Driver().tap(*detail->rejectButton());
        runUntilIdle();
        const auto reasons = std::dynamic_pointer_cast<GodCancelOrderViewController>(navigation->topViewController());
        // A failed ASSERT returns from this helper only, so the calling test goes on and reports
        // its own failures as well.
        ASSERT_TRUE(reasons);
        reasons->cancelOrder(reason);
        // Choosing a reason raises one more question, and the refusal goes out after its "确定" is
        // pressed.
        EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
        runUntilIdle();
    }

    // Shared with the navigation stack, so the screen's model and labels can still be read after
    // it has been popped.
    std::shared_ptr<UnfinishedGodOrderDetailViewController> detail;
};

// A fresh screen is opened for each row of the table, so no button or footer can be left over from
// the row before.
TEST_F(GodOrderDetailTest, TheStateDecidesTheButtonsAndTheStatusLine)
{
    // An empty `line` means that the table has no footer at all, which is different from a footer
    // with empty text.
    struct Case {
        nlohmann::json changes;
        bool buttons;
        std::optional<std::string> line;
    };
    // An accepted order (status 2) reads "待服务" while its begin time lies ahead, with or without
    // seconds, and "进行中" once it has passed. The test clock therefore stands between 10:39 and
    // 10:41. Text that is not exactly a time, such as "明天" or one with a tail, counts as in
    // progress. Status 4 is split by pre_status: 13 gives "已作废" and 12 gives "已取消". The unknown
    // status 9 gives neither buttons nor a line.
    const std::vector<Case> cases{
        {{{"status", "1"}}, true, std::nullopt},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:41:00"}}, false, "待服务"},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:41"}}, false, "待服务"},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:39:00"}}, false, "进行中"},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:41:00 extra"}}, false, "进行中"},
        {{{"status", "2"}, {"begin_time", "明天"}}, false, "进行中"},
        {{{"status", "0"}}, false, "已取消"},
        {{{"status", "3"}}, false, std::nullopt},
        {{{"status", "4"}, {"pre_status", "13"}}, false, "已作废"},
        {{{"status", "4"}, {"pre_status", "12"}}, false, "已取消"},
        {{{"status", "5"}}, false, "已过期"},
        {{{"status", "9"}}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        open(std::make_shared<UnfinishedGodOrderDetailViewController>(godViewModel(godOrder(c.changes))));
        // The frames compared below are settled by a layout pass, which has not necessarily run
        // right after the push.
        detail->view()->layoutIfNeeded();
        const auto context = c.changes.dump();
        EXPECT_EQ(detail->title(), "接单详情") << context;
        EXPECT_EQ(!detail->finishButton()->isHidden(), c.buttons) << context;
        EXPECT_EQ(!detail->rejectButton()->isHidden(), c.buttons) << context;
        EXPECT_EQ(detail->toConfirmOrderStatus(), c.buttons) << context;
        const auto footer = detail->tableView()->tableFooterView();
        // The label is read only when a footer exists, and a missing footer becomes nullopt so
        // that it can be compared with the expected line directly.
        EXPECT_EQ(footer ? std::optional(detail->statusLabel()->text()) : std::nullopt, c.line) << context;
        // With buttons the table stops 50 points above the bottom, which is exactly the height of
        // the buttons, and without them it takes that room back.
        EXPECT_DOUBLE_EQ(detail->tableView()->frame().maxY(), detail->view()->bounds().height() - (c.buttons ? 50 : 0)) << context;
        if (c.buttons) {
            EXPECT_EQ(detail->rejectButton()->currentTitle(), "拒绝");
            EXPECT_EQ(detail->finishButton()->currentTitle(), "确认");
            // Half of a width of 375, so the two buttons can share one line.
            EXPECT_DOUBLE_EQ(detail->finishButton()->frame().width(), 187.5);
            EXPECT_DOUBLE_EQ(detail->finishButton()->frame().height(), 50);
        }
    }
    EXPECT_TRUE(transport->receivedFor("GetPlayOrderDetail").empty()); // a given model is never fetched
}

// Covers both ways in: a screen given an id fetches the order itself, while a screen given a model
// shows that model.
TEST_F(GodOrderDetailTest, TheRowsShowTheOrderAndLeaveOutWhatDoesNotApply)
{
    transport->reply("GetPlayOrderDetail", FakeTransport::json(ok(godOrder({{"status", "2"}}))));
    open(std::make_shared<UnfinishedGodOrderDetailViewController>("6001"));
    EXPECT_EQ(transport->receivedFor("GetPlayOrderDetail").at(0).body["play_order_id"], "6001");
    auto& table = *detail->tableView();
    // The table holds its data source weakly, so lock() gives an owning pointer for the call. The
    // cell is asked for directly, which works whether or not the row is on screen.
    EXPECT_EQ(table.dataSource().lock()->cellForRow(table, {1, 0})->detailTextLabel()->text(), "英雄联盟");
    EXPECT_EQ(table.dataSource().lock()->cellForRow(table, {1, 1})->detailTextLabel()->text(), "07月14日 12:00 2小时");
    EXPECT_EQ(table.dataSource().lock()->cellForRow(table, {1, 2})->detailTextLabel()->text(), "星空网咖");
    EXPECT_EQ(table.dataSource().lock()->cellForRow(table, {1, 2})->textLabel()->text(), "地址");
    EXPECT_EQ(detail->playDetailsTableViewCell()->nameLabel->text(), "阿杰");
    EXPECT_EQ(table.numberOfRows(2), 1);

    // placeHeight is 0 when the place does not apply. The row keeps its index and only collapses,
    // so {1, 2} stays valid in every case.
    struct Case {
        nlohmann::json changes;
        long feeRows;
        double placeHeight;
        bool arrow;
        std::string category;
    };
    // A free order loses its fee row, an online one collapses the place, and order type 3 drops
    // the arrow. A null category is read as an empty string instead of failing the mapping.
    for (const auto& c : std::vector<Case>{{{{"is_free", "1"}}, 0, 48, true, "英雄联盟"},
                                           {{{"is_online", "1"}}, 1, 0, true, "英雄联盟"},
                                           {{{"order_type", "3"}}, 1, 48, false, "英雄联盟"},
                                           {{{"play_category_name", nullptr}}, 1, 48, true, ""}}) {
        open(std::make_shared<UnfinishedGodOrderDetailViewController>(godViewModel(godOrder(c.changes))));
        auto& shown = *detail->tableView();
        const auto context = c.changes.dump();
        EXPECT_EQ(shown.numberOfRows(2), c.feeRows) << context;
        // The delegate answers with an optional height, and this row is expected to have one,
        // hence the dereference.
        EXPECT_DOUBLE_EQ(*shown.delegate().lock()->heightForRow(shown, {1, 2}), c.placeHeight) << context;
        EXPECT_EQ(shown.dataSource().lock()->cellForRow(shown, {1, 2})->accessoryView() != nullptr, c.arrow) << context;
        EXPECT_EQ(detail->godPlayOrderViewModel()->playOrder()->play_category_name, c.category) << context;
    }
    // The place opens the map also without its arrow.
    ui::Driver().selectRow(*detail->tableView(), {1, 2});
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleMapViewController>(navigation->topViewController()));

    transport->reply("GetPlayOrderDetail", FakeTransport::json({{"code", "8020"}, {"msg", "订单不存在"}}));
    open(std::make_shared<UnfinishedGodOrderDetailViewController>("6001"));
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"订单不存在"});
    // A refused load leaves the table without rows; the server's message is all the user sees.
    EXPECT_EQ(detail->tableView()->numberOfRows(0), 0);
}

// Follows one order through a declined question and then a confirmed one, so the single request
// found at the end must come from the second.
TEST_F(GodOrderDetailTest, AcceptingAsksThenReportsShowsTheWordAndLeaves)
{
    openWaiting();
    ui::Driver driver;
    driver.tap(*detail->finishButton());
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|确定接单?"});
    EXPECT_TRUE(driver.pressAlertButton("取消"));
    runUntilIdle();
    // Pressing "取消" must leave no trace, since at(0) below would otherwise pick up the wrong
    // request.
    EXPECT_TRUE(transport->receivedFor("ApprovePlayOrder").empty());

    transport->replyOnce("ApprovePlayOrder", FakeTransport::json(ok(nullptr)));
    driver.tap(*detail->finishButton());
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    runUntilIdle();
    const auto sent = transport->receivedFor("ApprovePlayOrder").at(0).body;
    EXPECT_EQ(sent["agree"], "1");
    EXPECT_EQ(sent["play_order_id"], "6001");
    // The key is missing altogether when accepting, not sent as an empty reason.
    EXPECT_FALSE(sent.contains("cancel_reason"));
    EXPECT_EQ(words, (std::vector<std::string>{"jieDan", "orderComplete"}));
    // The answer carried a null result, so the new status was set by the screen itself and not
    // read from the server.
    EXPECT_EQ(detail->godPlayOrderViewModel()->status, "2");
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"订单已确定"});
    // The screen stays long enough for the text to be read: it is still there after 0.4 seconds
    // and gone after 0.6, so the delay lies between the two.
    advance(0.4);
    EXPECT_EQ(navigation->topViewController(), detail);
    advance(0.2);
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), detail);
}

// Three attempts run on the same screen, a failed refusal, a failed acceptance and a refusal that
// succeeds, so anything remembered from one attempt would show in the next.
TEST_F(GodOrderDetailTest, RefusingGoesThroughTheReasonsAndAnAcceptanceAfterAFailedRefusalCarriesNoReason)
{
    openWaiting();
    // Back from the reasons without confirming sends nothing.
    ui::Driver().tap(*detail->rejectButton());
    runUntilIdle();
    // Leaves the way the back button does, without a reason having been chosen.
    navigation->popViewController(false);
    runUntilIdle();
    EXPECT_TRUE(transport->receivedFor("ApprovePlayOrder").empty());

    transport->replyOnce("ApprovePlayOrder", FakeTransport::json({{"code", "9003"}, {"msg", "订单状态已变化"}}));
    refuseWith("时间冲突");
    // After the failure the reason screen is gone but the detail stays, so the god can decide
    // again.
    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_EQ(transport->receivedFor("ApprovePlayOrder").at(0).body["cancel_reason"], "时间冲突");
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"订单状态已变化"});
    // The callbacks report only decisions the server took, so a failed one adds no word.
    EXPECT_TRUE(words.empty());
    // Lets the failure's text run out, because later checks expect exactly one text on the screen.
    advance(1);

    // This one fails as well, which keeps the order open for the third attempt.
    transport->replyOnce("ApprovePlayOrder", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    ui::Driver().tap(*detail->finishButton());
    EXPECT_TRUE(ui::Driver().pressAlertButton("确定"));
    runUntilIdle();
    // Requests are numbered over the whole test, so index 1 is the acceptance. The reason "时间冲突"
    // from request 0 must not travel with it.
    EXPECT_FALSE(transport->receivedFor("ApprovePlayOrder").at(1).body.contains("cancel_reason"));
    advance(1);

    transport->replyOnce("ApprovePlayOrder", FakeTransport::json(ok(nullptr)));
    refuseWith("临时有事");
    EXPECT_EQ(transport->receivedFor("ApprovePlayOrder").at(2).body["agree"], "0");
    // The exact list also proves that the two failed attempts before it reported nothing.
    EXPECT_EQ(words, (std::vector<std::string>{"reject", "orderCancel"}));
    EXPECT_EQ(detail->godPlayOrderViewModel()->status, "0");
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"订单已拒绝"});
    advance(0.6);
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), detail);
}

// The same tap on the rating view is tried with a buyer who has ratings and with one who has none,
// and then both decisions are tried on an accepted order.
TEST_F(GodOrderDetailTest, TheBuyersRatingsOpenOnlyWhileTheOrderWaitsAndTheBuyerHasRatings)
{
    openWaiting();
    ui::Driver().tap(*detail->playDetailsTableViewCell()->rateView);
    runUntilIdle();
    const auto ratings = std::dynamic_pointer_cast<RateDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(ratings);
    // The default order's buyer supplies both values, which the ratings screen receives from the
    // order without a request of its own being set up here.
    EXPECT_EQ(ratings->userId(), "77");
    EXPECT_EQ(ratings->rateScore(), "4.5");

    // A rating count of "0" is what turns the shortcut off, although the order itself still waits.
    open(std::make_shared<UnfinishedGodOrderDetailViewController>(
        godViewModel(godOrder({{"buyer_model", {{"nickname", "阿杰"}, {"customer_rate_count", "0"}}}}))));
    ui::Driver().tap(*detail->playDetailsTableViewCell()->rateView);
    runUntilIdle();
    // The tap falls through to the row, which opens the buyer's profile.
    EXPECT_FALSE(std::dynamic_pointer_cast<RateDetailViewController>(navigation->topViewController()));
    // Nothing is decided on an order that no longer waits.
    open(std::make_shared<UnfinishedGodOrderDetailViewController>(godViewModel(godOrder({{"status", "2"}}))));
    // Called directly because the buttons are hidden in this state. On a waiting order "1" would
    // raise the question and "0" would push the reasons, so an empty alert list and an unchanged
    // top screen cover both.
    detail->makeSureAction("1");
    detail->makeSureAction("0");
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(navigation->topViewController(), detail);
}

} // namespace
} // namespace kvr::test

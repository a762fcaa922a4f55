// The order list row of both sides: status, colours, caption, amount, buttons, stars, and the
// callback each button's title chooses.
#include "Views/OrderViews/OrderCenterTableViewCell.h"

#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "app/AppTest.h"

#include "ui/ConstraintMaker.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const ui::Color kTheme = ui::Color::rgb(0, 185, 239);
// The two sides use different greys for finished and cancelled orders: this one on the buyer's
// row, the system grey on the god's.
const ui::Color kGrey = ui::Color::rgb(155, 155, 155);
const ui::Color kSystemGrey = ui::Color::grayColor();

/// The test's now is 2017-07-14 10:40:00 in Shanghai.
nlohmann::json rowOrder(nlohmann::json changes)
{
    // An ordinary order that is waiting to start, with a named counterpart and a fee. `changes`
    // replaces single fields, so each case below reads as a difference from this one.
    nlohmann::json order{{"id", "1"},          {"status", "2"},        {"order_type", "1"},
                         {"begin_time", "2017-07-14 12:00:00"},        {"hours", "2"},
                         {"unit", "小时"},      {"pay_fee", "50"},      {"total_fee", "60"},
                         {"rate_money", "6"},   {"play_poi_name", "星空网咖"}, {"cat_icon", "http://127.0.0.1/c.png"},
                         {"nickname", "小鹿"},  {"is_free", "0"}};
    order.update(changes);
    return order;
}

// Wraps the order for the buyer's side. The flag passed last is true here and false for the god's
// row; the underlying record is the same type.
std::shared_ptr<PlayOrderViewModel> buyerRow(const nlohmann::json& changes)
{
    return std::make_shared<PlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(rowOrder(changes)), true);
}

std::shared_ptr<GodPlayOrderViewModel> godRow(const nlohmann::json& changes)
{
    return std::make_shared<GodPlayOrderViewModel>(KvrModelMapper::modelFromJson<PlayOrder>(rowOrder(changes)), false);
}

/// The visible buttons' titles, left then right.
std::string buttons(const OrderCenterTableViewCell& cell)
{
    // Hidden buttons are skipped, so the result is empty, one title, or two joined by a bar. A
    // leftover title on a hidden button does not count.
    std::string shown;
    for (const auto& button : {cell.shensuOrAgainOrderButton, cell.finishOrderOrRateButton})
        if (!button->isHidden())
            shown += (shown.empty() ? "" : "|") + button->currentTitle();
    return shown;
}

/// What a row shows for an order with `changes`; texts that are keys read through the string table.
struct RowCase {
    // `changes` is both the input and the message printed when a check fails.
    nlohmann::json changes;
    std::string status;
    ui::Color colour;
    std::string caption;
    std::string amount;
    std::string buttons;
};

// The status and the caption are looked up before comparing, so a case can name a key such as
// "Canceled" or give the shown text itself. Amount and button titles are compared as they are.
void expectRow(const OrderCenterTableViewCell& cell, const RowCase& c)
{
    EXPECT_EQ(cell.statusLabel->text(), localizedString(c.status)) << c.changes;
    EXPECT_EQ(cell.statusLabel->textColor(), c.colour) << c.changes;
    EXPECT_EQ(cell.feiyong->text(), localizedString(c.caption)) << c.changes;
    EXPECT_EQ(cell.fee->text(), c.amount) << c.changes;
    EXPECT_EQ(buttons(cell), c.buttons) << c.changes;
}

class OrderCenterTableViewCellTest : public AppTest {
protected:
    // The width is fixed at 375 because the expected positions in the tests are counted from that
    // right edge.
    void laidOut(OrderCenterTableViewCell& cell, double height)
    {
        cell.setFrame({0, 0, 375, height});
        cell.layoutIfNeeded();
    }
};

TEST_F(OrderCenterTableViewCellTest, BuyerRowsFollowTypeStatusAndFlags)
{
    const nlohmann::json complete = {{"is_show_complete", "1"}};
    // A waiting order turns to "on the march" by the clock alone: with now at 10:40, a start at
    // 10:39 has passed and one at 10:41 has not. Cancelled, voided and overdue orders change the
    // caption to a refund, unless no god took the order. Status "4" depends on the one before it:
    // "13" reads as voided, "12" as cancelled. An unknown status gives an empty text in the theme
    // colour. The fee is rounded to cents, 12.345 to 12.35.
    const std::vector<RowCase> cases{
        {{{"status", "6"}}, "To Be Chosen", kTheme, "Payed", "50.00元", ""},
        {{{"status", "7"}, {"nickname", ""}}, "To Be Chosen", kTheme, "", "", ""},
        {{{"status", "1"}}, "To Be Determined", kTheme, "Payed", "50.00元", ""},
        {{{"status", "2"}, {"is_show_complete", "1"}}, "待服务", kTheme, "Payed", "50.00元", "完成订单"},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:39:00"}}, "on the march", kTheme, "Payed", "50.00元", ""},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:41:00"}}, "待服务", kTheme, "Payed", "50.00元", ""},
        {{{"status", "3"}, {"is_show_rate", "1"}, {"is_can_shenshu", "1"}}, "To Be Evaluated", kTheme, "Payed", "50.00元", "申诉订单|评价大神"},
        {{{"status", "3"}, {"is_rate", "1"}, {"is_show_again", "1"}}, "Finshed", kGrey, "Payed", "50.00元", "再次下单"},
        {{{"status", "0"}}, "Canceled", kGrey, "已退款:", "50.00元", ""},
        {{{"status", "8"}, {"nickname", ""}}, "Canceled", kGrey, "", "", ""},
        {{{"status", "4"}, {"pre_status", "13"}}, "已作废", kGrey, "已退款:", "50.00元", ""},
        {{{"status", "4"}, {"pre_status", "12"}}, "Canceled", kGrey, "已退款:", "50.00元", ""},
        {{{"status", "5"}}, "Overdue", kGrey, "已退款:", "50.00元", ""},
        {{{"status", "9"}}, "", kTheme, "Payed", "50.00元", ""},
        // The fee line belongs to orders with a god that are not free; the flags cannot add it.
        {{{"status", "3"}, {"nickname", ""}, {"is_show_rate", "1"}}, "To Be Evaluated", kTheme, "", "", ""},
        {{{"status", "3"}, {"is_free", "1"}, {"is_show_rate", "1"}}, "To Be Evaluated", kTheme, "", "", ""},
        // No floor for an ordinary order; types 3 and "4" floor at one cent and keep their status.
        {{{"status", "1"}, {"pay_fee", "0"}}, "To Be Determined", kTheme, "Payed", "0.00元", ""},
        {{{"order_type", "3"}, {"pay_fee", "0"}, {"is_shensu", "1"}}, "Finshed", kGrey, "Fee", "0.01元", ""},
        {{{"order_type", "3"}, {"is_free", "1"}}, "Finshed", kGrey, "", "", ""},
        {{{"order_type", "4"}, {"pay_fee", "0"}, {"is_show_again", "1"}}, "Finshed", kGrey, "Payed", "0.01元", "再次下单"},
        {{{"order_type", "4"}, {"pay_fee", "12.345"}, {"is_shensu", "1"}}, "Finshed", kGrey, "Payed", "12.35元", ""},
        // An appeal overrides an ordinary order's status and buttons.
        {{{"status", "2"}, {"is_shensu", "1"}, {"is_show_complete", "1"}}, "已申诉", kGrey, "Payed", "50.00元", ""},
    };
    for (const auto& c : cases) {
        // A new cell for each case keeps these checks apart from reuse, which has a test of its
        // own below.
        OrderCenterTableViewCell cell;
        cell.configWithPlayOrderViewModel(buyerRow(c.changes));
        expectRow(cell, c);
    }
}

TEST_F(OrderCenterTableViewCellTest, BuyerTimeLineAndCategoryIcon)
{
    OrderCenterTableViewCell cell;
    cell.configWithPlayOrderViewModel(buyerRow({{"begin_time", "2017-07-15 14:00:00"}}));
    EXPECT_EQ(cell.timeLabel->text(), "07月15日 14:00 2小时");
    EXPECT_FALSE(cell.modeImg->isHidden());
    // Same cell, same start. A `vip_title` field, even an empty one, drops the duration from the
    // line, and an empty icon address hides the image.
    cell.configWithPlayOrderViewModel(buyerRow({{"begin_time", "2017-07-15 14:00:00"}, {"vip_title", ""}, {"cat_icon", ""}}));
    EXPECT_EQ(cell.timeLabel->text(), "07月15日 14:00");
    EXPECT_TRUE(cell.modeImg->isHidden());
}

TEST_F(OrderCenterTableViewCellTest, GodRowsFollowStatusAndTheBuyersName)
{
    // The god sees the total less the cut: 60 − 6 = 54. The result is not held at zero, so 10 − 20
    // shows as -10.00. A start exactly at now already counts as under way. A free order or one
    // without a buyer's name loses the fee, and with status "1" also both buttons.
    const std::vector<RowCase> cases{
        {{{"status", "1"}}, "To Be Determined", kTheme, "费用:", "54.00元", "拒绝订单|确定订单"},
        {{{"status", "1"}, {"is_free", "1"}}, "To Be Determined", kTheme, "", "", ""},
        {{{"status", "1"}, {"nickname", ""}}, "To Be Determined", kTheme, "", "", ""},
        {{{"status", "2"}}, "待服务", kTheme, "费用:", "54.00元", ""},
        {{{"status", "2"}, {"begin_time", "2017-07-14 10:40:00"}}, "on the march", kTheme, "费用:", "54.00元", ""},
        {{{"status", "3"}}, "To Be Evaluated", kTheme, "已到账:", "54.00元", "评价用户"},
        {{{"status", "3"}, {"god_is_rate", "1"}, {"god_rate_score", "3"}}, "Finshed", kSystemGrey, "已到账:", "54.00元", ""},
        {{{"status", "0"}}, "Canceled", kSystemGrey, "", "", ""},
        {{{"status", "4"}, {"pre_status", "13"}}, "已作废", kSystemGrey, "", "", ""},
        {{{"status", "5"}}, "Overdue", kSystemGrey, "", "", ""},
        {{{"status", "7"}}, "", kTheme, "费用:", "54.00元", ""},
        {{{"status", "2"}, {"total_fee", "10"}, {"rate_money", "20"}}, "待服务", kTheme, "费用:", "-10.00元", ""},
    };
    for (const auto& c : cases) {
        OrderCenterTableViewCell cell;
        cell.configWithGodPlayOrderViewModel(godRow(c.changes));
        expectRow(cell, c);
        // The icon stays visible in every case, since none of them clears its address.
        EXPECT_FALSE(cell.modeImg->isHidden());
    }
}

TEST_F(OrderCenterTableViewCellTest, StarsAreTheScoreRoundedUpTwentyPointsEach)
{
    // Scores are rounded up to whole stars: 4.2 gives five, which is 100 points wide. A score of 0
    // gives a view of no width that still counts as shown.
    for (const auto& [score, stars] : std::vector<std::pair<const char*, double>>{{"4.2", 5}, {"3", 3}, {"0", 0}}) {
        const auto cell = std::make_shared<OrderCenterTableViewCell>();
        cell->configWithPlayOrderViewModel(buyerRow({{"status", "3"}, {"is_rate", "1"}, {"rate_score", score}}));
        // Frames are only worth reading after layout, as the width depends on the score just
        // configured.
        laidOut(*cell, 160);
        EXPECT_FALSE(cell->rtStarRating->isHidden()) << score;
        EXPECT_EQ(cell->rtStarRating->rating(), stars) << score;
        EXPECT_EQ(cell->rtStarRating->frame().width(), 20 * stars) << score;
        // The right edge stays at 361 for every score, so the stars grow to the left.
        EXPECT_EQ(cell->rtStarRating->frame().maxX(), 375 - 14) << score;
    }
}

TEST_F(OrderCenterTableViewCellTest, AReusedRowKeepsNothingOfItsLastOrder)
{
    OrderCenterTableViewCell cell;
    // The row first gets stars and an order-again button, then an appeal, and then a status it
    // does not know. That last one sets the least itself, so anything left from the first two
    // would show.
    cell.configWithPlayOrderViewModel(buyerRow({{"status", "3"}, {"is_rate", "1"}, {"rate_score", "4"}, {"is_show_again", "1"}}));
    cell.configWithPlayOrderViewModel(buyerRow({{"status", "2"}, {"is_shensu", "1"}}));
    cell.configWithPlayOrderViewModel(buyerRow({{"status", "9"}, {"cat_icon", ""}}));
    EXPECT_EQ(cell.statusLabel->text(), "");
    // An unknown status empties the label but does not hide it.
    EXPECT_FALSE(cell.statusLabel->isHidden());
    EXPECT_TRUE(cell.rtStarRating->isHidden());
    EXPECT_EQ(buttons(cell), "");
    cell.configWithPlayOrderViewModel(buyerRow({{"status", "2"}, {"play_poi_name", "新地方"}}));
    EXPECT_EQ(cell.addressLabel->text(), "新地方");
    // The icon hidden by the previous order has to come back, not only go away.
    EXPECT_FALSE(cell.modeImg->isHidden());
}

TEST_F(OrderCenterTableViewCellTest, OrderAgainAloneStandsAtTheRightEdgeAndMovesBack)
{
    const auto shared = std::make_shared<OrderCenterTableViewCell>();
    // One row is used throughout, so the button has to move in both directions and old constraints
    // must not linger.
    auto& cell = *shared;
    // The row is 375 wide with a margin of 14 and buttons of 70, so the right-hand button starts
    // at 291. With 10 points between them the left-hand one starts at 211.
    const double rightButtonX = 375 - 14 - 70;
    // Order-again moves to the right edge when no second button shows, whatever the order type. As
    // soon as the finish or rate button appears, the left button returns to its own place.
    for (const auto& [changes, leftX] : std::vector<std::pair<nlohmann::json, double>>{
             {{{"status", "3"}, {"is_rate", "1"}, {"is_show_again", "1"}}, rightButtonX},
             {{{"status", "2"}, {"is_show_again", "1"}, {"is_show_complete", "1"}}, rightButtonX - 10 - 70},
             {{{"order_type", "3"}, {"is_show_again", "1"}}, rightButtonX},
             {{{"order_type", "4"}, {"is_show_again", "1"}}, rightButtonX},
             {{{"status", "3"}, {"is_can_shenshu", "1"}, {"is_show_rate", "1"}}, rightButtonX - 10 - 70}}) {
        cell.configWithPlayOrderViewModel(buyerRow(changes));
        laidOut(cell, 160);
        EXPECT_EQ(cell.shensuOrAgainOrderButton->frame().minX(), leftX) << changes;
    }
}

TEST_F(OrderCenterTableViewCellTest, AButtonTapGoesToTheCallbackItsTitleNames)
{
    // The order of entries matters, since it shows which button sent which call.
    std::vector<std::string> heard;
    OrderCenterTableViewCell cell;
    cell.setShensuOrderActionBlock([&] { heard.push_back("shensu"); });
    cell.setAgainOrderActionBlock([&] { heard.push_back("again"); });
    cell.setFinishOrderActionBlock([&] { heard.push_back("finish"); });
    cell.setRateOrderActionBlock([&] { heard.push_back("rate"); });
    // Sends the tap to both buttons directly, left one first, without needing the row on a window.
    const auto tapBoth = [&] {
        cell.shensuOrAgainOrderButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        cell.finishOrderOrRateButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    };
    cell.configWithPlayOrderViewModel(buyerRow({{"status", "3"}, {"is_can_shenshu", "1"}, {"is_show_rate", "1"}}));
    tapBoth();
    // The same two buttons now carry other titles, so the same taps must reach the other two
    // callbacks. The callbacks are set once and outlast the reconfiguring.
    cell.configWithPlayOrderViewModel(buyerRow({{"status", "2"}, {"is_show_again", "1"}, {"is_show_complete", "1"}}));
    tapBoth();
    EXPECT_EQ(heard, (std::vector<std::string>{"shensu", "rate", "again", "finish"}));

    // The god's row reports the tapped button; a title without a callback does nothing.
    OrderCenterTableViewCell god;
    // These callbacks receive the button that was tapped, so the recorded title shows that each
    // got its own button and not the other's.
    std::vector<std::string> godHeard;
    god.setRejectOrderActionBlock([&](ui::Button& button) { godHeard.push_back("reject " + button.currentTitle()); });
    god.setConfirmOrderActionBlock([&](ui::Button& button) { godHeard.push_back("confirm " + button.currentTitle()); });
    god.configWithGodPlayOrderViewModel(godRow({{"status", "1"}}));
    god.shensuOrAgainOrderButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    god.finishOrderOrRateButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // The rate button's callback is not set on this row, so its tap adds nothing and the list ends
    // with the two earlier entries.
    god.configWithGodPlayOrderViewModel(godRow({{"status", "3"}}));
    god.finishOrderOrRateButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(godHeard, (std::vector<std::string>{"reject 拒绝订单", "confirm 确定订单"}));
}

} // namespace
} // namespace kvr::test

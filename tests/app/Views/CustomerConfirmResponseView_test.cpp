// The confirm-and-pay sheet: the fee and its coupon, the pay methods and their order, the panel's
// height, the confirmation it sends and how it closes.
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"

#include "KvrNestCacheManager.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseAvatarTableViewCell.h"
#include "Views/PayModeTableViewCell/PayModeTableViewCell.h"
#include "app/TabBar/MainTabBarTest.h"

#include "services/social/MessengerAppClient.h"
#include "ui/Driver.h"
#include "ui/GestureRecognizer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The amounts are texts, as in the service's JSON. limit is the fee an order has to reach before
// the coupon can be used.
nlohmann::json coupon(const std::string& id, const std::string& money, const std::string& limit)
{
    return {{"id", id}, {"money", money}, {"limit_money", limit}, {"coupon_type", "1"}};
}

// Price and hours are texts, so a case can pass one that is no number. The city and the category
// set here come back in the coupon request as limit_city_name and limit_cat_id.
std::shared_ptr<ResponseGod> response(const std::string& price, const std::string& hours)
{
    auto god = std::make_shared<ResponseGod>();
    god->response_id = "r-7";
    god->hours = hours;
    god->play_category = "201";
    god->god_info_in_response = std::make_shared<GodInfoInResponseInfo>();
    god->god_info_in_response->cat_price = price;
    god->god_info_in_response->city_name = "上海";
    god->god_info_in_response->nickname = "小鹿";
    god->god_info_in_response->gender = "1";
    god->god_info_in_response->god_token = "god-token";
    return god;
}

// Sets up a logged-in user and canned replies, then lets each test build its own sheet with open.
// The tests read the sheet's rows and totals directly and look in the fake transport for what was
// really sent.
class CustomerConfirmResponseViewTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // The messenger is there, so its pay row asks the service.
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
        transport->reply("GetKvrToVurnaRate", FakeTransport::json(ok({{"promotion_title", "1元=1.2元"}})));
        // Fails by default so that the balance given to open stays the session's balance; the last
        // test replaces this with a real answer.
        transport->reply("GetMemberInfo", FakeTransport::failure());
        transport->reply("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8020"}, {"msg", "已被选"}}));
        owner = std::make_shared<ui::ViewController>();
        window = show(owner);
    }

    // The views are released here because members would otherwise live until the fixture is
    // destroyed, after the base has already torn its own set-up down.
    void TearDown() override
    {
        sheet.reset();
        owner.reset();
        MainTabBarTest::TearDown();
    }

    /// A sheet of `price` x `hours` over the owner, with `balance` and these coupons, built.
    void open(const std::string& price, const std::string& hours, const std::string& balance,
              const nlohmann::json& coupons = nlohmann::json::array())
    {
        // The balance and the coupon reply have to be in place before the sheet exists, since it
        // builds its rows from the one and requests the other. Running until idle then lets the
        // replies arrive before a test reads anything.
        MySelfSingleton::sharedInstance().setKvr_balance(balance);
        transport->reply("GetUserCouponList", FakeTransport::json(ok(coupons)));
        sheet = CustomerConfirmResponseView::initWithResponseGod(response(price, hours));
        sheet->setFrame(owner->view()->bounds());
        owner->view()->addSubview(sheet);
        runUntilIdle();
        ui::Driver().settle();
    }

    // The pay methods are section 1. The result is null when the table has no such cell or it is
    // of another type, so callers must allow for that.
    std::shared_ptr<PayModeTableViewCell> payRow(long row) const
    {
        return std::dynamic_pointer_cast<PayModeTableViewCell>(sheet->tableView()->cellForRow({1, row}));
    }

    std::vector<std::string> rowIcons() const { return sheet->dataSource.icons; }

    // A row counts as ticked only when its indicator is visible and also shows the tick image; a
    // missing cell counts as unticked.
    std::vector<bool> ticks() const
    {
        std::vector<bool> shown;
        for (long row = 0; row < 3; ++row) {
            const auto cell = payRow(row);
            shown.push_back(cell && !cell->indicatorImg->isHidden() &&
                            cell->indicatorImg->image() == ui::Image::named(PayModeTableViewCell::kTickImage));
        }
        return shown;
    }

    // Really confirms, so each call adds a request to the transport; the last one is the one just
    // made. An empty result means that no confirmation was ever sent.
    std::string sentPayType()
    {
        sheet->clickConfirmButton();
        runUntilIdle();
        const auto sent = transport->receivedFor("CustomerConfirmResponseV3");
        return sent.empty() ? "" : sent.back().body.value("pay_type", "");
    }

    std::shared_ptr<ui::ViewController> owner;
    std::shared_ptr<CustomerConfirmResponseView> sheet;
};

// The two possible orders: the balance leads when it covers the fee and drops to the end when it
// does not.
const std::vector<std::string> kBalanceFirst{PayModeTableViewCell::kBalanceIcon, "wechat", "iconfont-alipay"};
const std::vector<std::string> kBalanceLast{"wechat", "iconfont-alipay", PayModeTableViewCell::kBalanceIcon};

TEST_F(CustomerConfirmResponseViewTest, TheFeeTheRowsAndThePanelFollowTheBalanceAndTheCoupons)
{
    struct Case {
        std::string price, hours, balance;
        nlohmann::json coupons;
        std::string total, title;
        std::vector<std::string> icons;
        double height;
        std::string couponText;
        std::string payType;
    };
    // 25 x 2 = 50, so a balance of 100 leads (pay type 3) and one of 20 goes last, leaving row 0
    // to wechat (4). In the third case the minimums 0 and 30 are within 50 but 100 is not, and the
    // plain text among the coupons is skipped, which leaves 2. A balance of 37.5 against a fee of
    // 37.5 is enough: equal counts as covered. In the last case the balance also reads as 0, which
    // is below the floor of 0.01, so it goes last.
    const std::vector<Case> cases{
        {"25", "2", "100", nlohmann::json::array(), "50", "支付 50元", kBalanceFirst, 352, "无可用优惠券", "3"},
        {"25", "2", "20", nlohmann::json::array(), "50", "支付 50元", kBalanceLast, 352, "无可用优惠券", "4"},
        {"25", "2", "100", nlohmann::json::array({coupon("c1", "10", "0"), "not a coupon", coupon("c2", "5", "30"), coupon("c3", "20", "100")}), "50",
         "支付 50元", kBalanceFirst, 408, "有2张优惠券", "3"},
        // 37.5 reaches a minimum of 37 but not 38: whole-number parts are compared.
        {"12.5", "3", "100", nlohmann::json::array({coupon("c1", "5", "37"), coupon("c2", "5", "38")}), "37.5", "支付 37.5元", kBalanceFirst,
         408, "有1张优惠券", "3"},
        // Only unusable coupons: the row still shows, greyed.
        {"12.5", "3", "37.5", nlohmann::json::array({coupon("c2", "5", "38")}), "37.5", "支付 37.5元", kBalanceFirst, 408, "无可用优惠券", "3"},
        // Money that is no number reads as 0: the fee falls to its floor.
        {"abc", "2", "x", nlohmann::json::array(), "0.01", "支付 0.01元", kBalanceLast, 352, "无可用优惠券", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price + " x " + c.hours + " with " + c.balance);
        open(c.price, c.hours, c.balance, c.coupons);
        EXPECT_EQ(sheet->totalPrice, c.total);
        EXPECT_EQ(sheet->confirmButton()->currentTitle(), c.title);
        EXPECT_EQ(rowIcons(), c.icons);
        EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false}));
        // The panel grows by 56, from 352 to 408, as soon as the user has a coupon at all, usable
        // or not.
        EXPECT_EQ(sheet->panelHeight(), c.height);
        EXPECT_EQ(sheet->tableView()->frame().height(), c.height);
        const auto couponRow = sheet->cellForRow(*sheet->tableView(), {0, 1});
        ASSERT_TRUE(couponRow);
        EXPECT_EQ(couponRow->detailTextLabel()->text(), c.couponText);
        // The text is grey without a usable coupon and blue with one, judged by the usable count
        // and not by how many coupons came back.
        EXPECT_EQ(couponRow->detailTextLabel()->textColor(),
                  sheet->orderCouponCount < 1 ? ui::Color::white(0.608) : ui::Color::rgb(0, 185, 239));
        EXPECT_EQ(sentPayType(), c.payType);
        // Requests pile up over the cases, so the newest is the one that belongs to this sheet.
        const auto sent = transport->receivedFor("GetUserCouponList").back().body;
        EXPECT_EQ(sent, (nlohmann::json{{"token", kUserToken}, {"coupon_type", "1"}, {"coupon_status", "1"},
                                        {"pageno", "0"}, {"limit_city_name", "上海"}, {"limit_cat_id", "201"},
                                        {"charge_type", ""}, {"v_num", "35"}}));
        // Takes this sheet off the owner's view before the next case adds its own.
        sheet->close();
    }
}

TEST_F(CustomerConfirmResponseViewTest, TheGreyedBalanceTakesNoTapAndEachRowHasItsPayType)
{
    open("25", "2", "20");
    // Row 2 is the balance here, as 20 does not cover 50. The tap is refused by the sheet's own
    // handler and the selection stays on row 0.
    sheet->didSelectRow(*sheet->tableView(), {1, 2});
    EXPECT_EQ(sheet->selectedIndex, 0);
    const auto balance = payRow(2);
    EXPECT_TRUE(balance->indicatorImg->isHidden());
    // The promotion text comes from the GetKvrToVurnaRate reply in SetUp.
    EXPECT_EQ(balance->balanceDetailLabel->text(), "1元=1.2元");
    EXPECT_EQ(balance->selectionStyle, ui::TableViewCellSelectionStyle::None);
    ASSERT_TRUE(balance->payName->attributedText());
    EXPECT_EQ(balance->payName->attributedText()->runs.back().text, "  (余额20元)");
    EXPECT_EQ(balance->payName->attributedText()->runs.back().color, ui::Color::white(0.608));

    sheet->didSelectRow(*sheet->tableView(), {1, 1});
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sentPayType(), "5");

    // A pay type belongs to the method and not to the row: 3 is the balance, 4 wechat, 5 Alipay.
    // With the balance first, rows 0 to 2 give 3, 4, 5; with it last they give 4, 5, 3. Changing
    // the row order without this mapping would charge the wrong method.
    for (long row = 0; row < 3; ++row) {
        EXPECT_EQ(CustomerConfirmResponseView::payTypeForRow(row, true), std::to_string(row + 3));
        EXPECT_EQ(CustomerConfirmResponseView::payTypeForRow(row, false), row == 2 ? "3" : std::to_string(row + 4));
    }
}

TEST_F(CustomerConfirmResponseViewTest, ACouponComesOffTheFeeNeverBelowACent)
{
    open("25", "2", "100", nlohmann::json::array({coupon("c1", "10", "0")}));
    // The coupon arrives as its display text, sign and unit included: 50 - 10 = 40. The total is
    // then kept with two decimals while the button drops the zeros. An empty text means no coupon
    // and restores the full fee, now written "50.00" and not "50" as on opening. With 60 off, 50 -
    // 60 would be negative, so the floor of 0.01 applies.
    sheet->couponPrice("-10元");
    EXPECT_EQ(sheet->totalPrice, "40.00");
    EXPECT_EQ(sheet->confirmButton()->currentTitle(), "支付 40元");
    sheet->couponPrice("");
    EXPECT_EQ(sheet->totalPrice, "50.00");
    EXPECT_EQ(sheet->confirmButton()->currentTitle(), "支付 50元");
    sheet->couponPrice("-60元");
    EXPECT_EQ(sheet->totalPrice, "0.01");
    EXPECT_EQ(sheet->confirmButton()->currentTitle(), "支付 0.01元");
}

TEST_F(CustomerConfirmResponseViewTest, ASelectionOnTheBalanceLeavesItWhenTheBalanceNoLongerCovers)
{
    // 50 against a balance of 45: short until a coupon of 10 makes it 40.
    open("25", "2", "45", nlohmann::json::array({coupon("c1", "10", "0")}));
    EXPECT_EQ(rowIcons(), kBalanceLast);
    // The fee of 40 is now within the balance of 45, so the rows are put in the other order under
    // an unchanged selection.
    sheet->couponPrice("-10元");
    EXPECT_EQ(rowIcons(), kBalanceFirst);
    EXPECT_EQ(sheet->selectedIndex, 0); // the number stays: it names the balance now
    sheet->didSelectRow(*sheet->tableView(), {1, 2});
    EXPECT_EQ(sheet->selectedIndex, 2); // Alipay

    // Dropping the coupon puts the greyed balance on row 2: the selection moves to row 0.
    sheet->couponPrice("");
    EXPECT_EQ(rowIcons(), kBalanceLast);
    EXPECT_EQ(sheet->selectedIndex, 0);
    // Row 0 is wechat again in this order, so the type sent is 4 and not the 3 of the balance.
    EXPECT_EQ(sentPayType(), "4");
}

TEST_F(CustomerConfirmResponseViewTest, TheConfirmationSendsTheUnitPriceAndReachesTheOwnerAfterTheSheetClosed)
{
    open("12.5", "1.5", "100");
    sheet->setCouponId("c9");
    std::vector<std::string> heard;
    sheet->setRequest([&](const std::shared_ptr<net::Request>&, const std::shared_ptr<ResponseGod>& god,
                          const std::string& payType) { heard.push_back(god->response_id.value_or("") + "/" + payType); });
    // The answer is held back for one second, so the sheet is closed and let go while the request
    // is still under way.
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8050"}}).after(1));
    sheet->clickConfirmButton();
    sheet->close();
    // Watches the sheet without keeping it alive. The pending request may hold on to it, but once
    // the answer has been delivered nothing may, or closed sheets would pile up.
    std::weak_ptr<CustomerConfirmResponseView> closed = sheet;
    sheet.reset();
    advance(1);
    runUntilIdle();
    // The owner hears of an answer whose code is 8050. The type is 3 because the balance of 100
    // covers 12.5 x 1.5 = 18.75.
    EXPECT_EQ(heard, (std::vector<std::string>{"r-7/3"}));
    const auto body = transport->receivedFor("CustomerConfirmResponseV3").back().body;
    // The price per hour goes out, not the 18.75 total; the hours travel in a field of their own.
    EXPECT_EQ(body["god_price"], "12.5");
    EXPECT_EQ(body["hours"], "1.5");
    EXPECT_EQ(body["response_id"], "r-7");
    EXPECT_EQ(body["coupon_id"], "c9");
    EXPECT_TRUE(closed.expired());

    // An HTTP failure reaches nobody.
    open("12.5", "1.5", "100");
    heard.clear();
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::failure());
    sheet->clickConfirmButton();
    runUntilIdle();
    EXPECT_TRUE(heard.empty());
}

TEST_F(CustomerConfirmResponseViewTest, ATouchOnTheDimClosesTheSheetAndOneOnThePanelDoesNot)
{
    open("25", "2", "100");
    // Relies on the sheet's first recognizer being the one for the dim. It covers the whole sheet,
    // so its handler has to tell the panel from the rest by the touch's location.
    auto& backdrop = *sheet->gestureRecognizers().front();
    backdrop.setLocationInWindow({100, 500}); // on the panel
    backdrop.recognize();
    EXPECT_TRUE(sheet->superview());
    backdrop.setLocationInWindow({100, 100});
    backdrop.recognize();
    EXPECT_FALSE(sheet->superview());

    // The god row's close button closes it too.
    open("25", "2", "100");
    auto god = std::dynamic_pointer_cast<CustomerConfirmResponseAvatarTableViewCell>(sheet->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(god);
    EXPECT_EQ(god->nameLabel->text(), "小鹿");
    god->clickCancleButton();
    EXPECT_FALSE(sheet->superview());
}

TEST_F(CustomerConfirmResponseViewTest, TheTotalPriceSheetHandsTheRowBack)
{
    // Set by hand because this sheet is not made through open; 10 is short of 30, which puts the
    // balance last.
    MySelfSingleton::sharedInstance().setKvr_balance("10");
    sheet = CustomerConfirmResponseView::initWithTotalPrice("30.00", true, false);
    sheet->setFrame(owner->view()->bounds());
    owner->view()->addSubview(sheet);
    runUntilIdle();
    ui::Driver().settle();
    std::vector<long> rows;
    sheet->setCreateOrder([&](long row) { rows.push_back(row); });
    EXPECT_EQ(sheet->panelHeight(), 261);
    // The god and coupon rows still exist in the table but are given no height, so row and section
    // numbers stay the same for both kinds of sheet.
    EXPECT_EQ(sheet->heightForRow(*sheet->tableView(), {0, 0}), 0);
    EXPECT_EQ(sheet->heightForRow(*sheet->tableView(), {0, 1}), 0);
    EXPECT_EQ(rowIcons(), kBalanceLast);
    // The total is shown just as it was passed in, zeros included, unlike a fee the sheet works
    // out itself.
    EXPECT_EQ(sheet->confirmButton()->currentTitle(), "支付 30.00元");
    sheet->clickConfirmButton();
    // The owner gets the row number, not a pay type, and sends the order itself: the sheet makes
    // neither a coupon request nor a confirmation.
    EXPECT_EQ(rows, (std::vector<long>{0}));
    EXPECT_TRUE(transport->receivedFor("GetUserCouponList").empty());
    EXPECT_TRUE(transport->receivedFor("CustomerConfirmResponseV3").empty());
    // The god row with its close button has no height here, so the sheet is closed by the control
    // that carries this label.
    ui::Driver().tapAccessibilityLabel("关闭");
    EXPECT_FALSE(sheet->superview());
}

TEST_F(CustomerConfirmResponseViewTest, MemberInfoUpdatesTheSessionButNotTheRows)
{
    // Has to replace the failing reply before open, which is when the sheet asks.
    transport->reply("GetMemberInfo", FakeTransport::json(ok({{"kvr_balance", "500"}, {"nickname", "买家"}})));
    open("25", "2", "20");
    EXPECT_EQ(MySelfSingleton::sharedInstance().kvr_balance(), "500");
    // 500 would cover the fee of 50, but the rows were built from the 20 known at the start and
    // stay that way, in their order as well as in the amount shown.
    EXPECT_EQ(rowIcons(), kBalanceLast);
    EXPECT_EQ(sheet->dataSource.names.back(), "余额支付  (余额20元)");
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getMyself());
}

} // namespace
} // namespace kvr::test

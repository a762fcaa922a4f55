// The recharge screen against scripted replies: preselection from an order's shortfall, amounts,
// pay methods, coupons and the recharge request.
#include "AppDelegate.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "Views/PayModeTableViewCell/PayModeTableViewCell.h"
#include "Views/PreferentialTableViewCell/PreferentialTableViewCell.h"

#include "app/AppTest.h"
#include "foundation/UserDefaults.h"
#include "services/SharedServices.h"
#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"
#include "support/FakeTransport.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {


// Wraps a payload in the reply envelope, where the code "8000" marks success. The tests script a
// refusal by hand instead, with another code such as "8020" and a "msg".
nlohmann::json ok(nlohmann::json result) { return {{"code", "8000"}, {"result", std::move(result)}}; }

// Amounts are strings because the screen has to parse them, fractions included: "5.5" off from a
// minimum of "50". The fixed type "2" and merchant "kvr" are the same values the screen asks for
// as coupon_type and charge_type.
nlohmann::json rechargeCoupon(const char* id, const char* money, const char* minimum)
{
    return {{"id", id}, {"money", money}, {"limit_money", minimum}, {"coupon_type", "2"}, {"limit_merchant", "kvr"}};
}

// Opens the recharge screen in a navigation stack over scripted replies. SetUp answers the three
// requests behind the screen's opening state, so a test scripts only what it changes, and does so
// before open(), because open() already consumes the replies.
class AccountBalanceTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The messenger and wallet clients are shared by the whole process. They are reset here
        // and again in TearDown so that state from one test does not reach the next.
        svc::resetSharedServices();
        transport = FakeTransport::install();
        transport->reply("GetRechargePromotionV2", FakeTransport::json(ok({{"recharge_titles", {"充100送10", "充500送80"}}})));
        transport->reply("GetKvrToVurnaRate", FakeTransport::json(ok({{"kvr_to_vn", "1"}})));
        // The empty list is spelled out because bare braces would build a JSON null, not an array.
        transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array())));
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(kSignedInUserToken);
        session.setUser_token(kSignedInUserToken);
        // A zero balance covers no preset, so tests that need the balance as a pay method raise it
        // themselves.
        session.setKvr_balance("0");
        // The messenger is there, so a recharge through it asks the service.
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    // Runs the loop until the opening requests are answered, so the caller gets a screen with
    // promotions, rate and coupons settled. Each call replaces the stack and the window, and stack
    // then refers to the latest screen only.
    std::shared_ptr<AccountBalanceViewController> open(std::shared_ptr<AccountBalanceViewController> screen)
    {
        stack = std::make_shared<ui::NavigationController>(screen);
        window = show(stack);
        runUntilIdle();
        return screen;
    }

    // Section 1 holds the pay methods: row 0 is WeChat Pay, row 1 Alipay, row 2 the balance where
    // it is offered. The screen is asked directly for the cell and the cast is unchecked, so the
    // row has to exist.
    std::shared_ptr<PayModeTableViewCell> payRow(AccountBalanceViewController& screen, long row)
    {
        return std::static_pointer_cast<PayModeTableViewCell>(screen.cellForRow(*screen.tableView(), {1, row}));
    }

    // Section 0 has the coupon row. Its label has three forms: a count such as "2张", the chosen
    // reduction such as "-5.5元", or the text for no usable coupon.
    std::string couponRowText(AccountBalanceViewController& screen)
    {
        auto cell = std::static_pointer_cast<PreferentialTableViewCell>(screen.cellForRow(*screen.tableView(), {0, 0}));
        return cell->chargeLabel->text();
    }

    void pay(AccountBalanceViewController& screen)
    {
        screen.rechargeButton()->tap();
        runUntilIdle();
    }

    // Needs at least one request to have been sent for the method, since back() on an empty list
    // is undefined. The body is returned by value and so does not depend on the list it came from.
    nlohmann::json lastBody(const char* method) const { return transport->receivedFor(method).back().body; }

    std::shared_ptr<FakeTransport> transport;
    // Kept so a test can see which screen was pushed on top: the coupon chooser or the success
    // page.
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::Window> window;
};

TEST_F(AccountBalanceTest, AnOrdersShortfallPreselectsTheCoveringPresetAndDisablesSmallerOnes)
{
    struct Case {
        const char* price;
        const char* balance;
        const char* money;
        size_t disabled;
    };
    // The shortfall is price minus balance. 120 - 100 = 20 rules out no preset, and the default of
    // 100 stays. 50 is met exactly by the second preset, so only the first is disabled. 50.01 is
    // one cent too much for it, so two are disabled and 100 is picked. 650 leaves only the sixth
    // preset, 1000.
    const Case cases[] = {{"120", "100", "100", 0}, {"150", "100", "50", 1}, {"150.01", "100", "100", 2},
                          {"650", "0", "1000", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // The balance must be in the session before the screen is built, because the preselection
        // is worked out from it while opening.
        MySelfSingleton::sharedInstance().setKvr_balance(c.balance);
        auto screen = open(AccountBalanceViewController::initWithOrder(true, c.price, "SelectGod"));
        EXPECT_EQ(screen->money, c.money);
        // The coupons' count after the promotions refreshes the title in its "%.2f" form.
        EXPECT_EQ(screen->rechargeButton()->currentTitle(), "支付 " + std::string(c.money) + ".00元");
        // The presets ascend, so the disabled ones form a prefix: with disabled = 2, indexes 0 and
        // 1 are off and the rest are on.
        for (size_t index = 0; index < screen->presetButtons().size(); ++index)
            EXPECT_EQ(screen->presetButtons()[index]->isEnabled(), index >= c.disabled) << index;
        EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("PayFail"), "1");
    }
    // Opening without an order writes "0" over the "1" that the loop left in the defaults, so the
    // flag tells the two ways of opening apart.
    open(std::make_shared<AccountBalanceViewController>(true));
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("PayFail"), "0");
}

TEST_F(AccountBalanceTest, APresetTheBalanceDoesNotCoverFallsBackToWeChatPay)
{
    // 60 covers the presets 30 and 50 but not 100, which is the one tapped below.
    MySelfSingleton::sharedInstance().setKvr_balance("60");
    auto screen = open(std::make_shared<AccountBalanceViewController>(true));
    screen->tableView()->tapRow({1, 1});
    EXPECT_EQ(screen->payType, "alipay");
    // Tapping the preset triggers the fallback even though 100 was already the amount: Alipay,
    // chosen just before, gives way to row 0.
    screen->presetButtons()[2]->tap(); // 100 > 60
    EXPECT_EQ(screen->selectedIndex, 0u);
    // A refusal ends the recharge at its message, so the request can be examined without a payment
    // being handed to another app.
    transport->reply("KvrLocalAccountRecharge", FakeTransport::json({{"code", "8020"}, {"msg", "稍后再试"}}));
    pay(*screen);
    // The whole body is compared, so an extra or missing key fails too. With no coupon chosen,
    // reduce_money and coupon_id are sent as empty strings and not left out.
    EXPECT_EQ(lastBody("KvrLocalAccountRecharge"),
              (nlohmann::json{{"token", kSignedInUserToken}, {"money", "100"}, {"zsmoney", "0"}, {"paytype", "weixin"},
                              {"reduce_money", ""}, {"coupon_id", ""}, {"v_num", "35"}}));
    const auto hud = ui::ProgressHUD::forView(*screen->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "稍后再试");
}

TEST_F(AccountBalanceTest, ATypedAmountIsSentAsTypedAndAnEmptyOneFallsBack)
{
    auto screen = open(std::make_shared<AccountBalanceViewController>(true));
    auto& field = *screen->chargeInputCashTextView()->textfield;
    field.becomeFirstResponder();
    // Digits go in one at a time, as from the number keyboard. The leading zeros survive in money
    // and in the request as "0050", while the button title shows the parsed value, 50.00.
    for (int digit : {0, 0, 5, 0})
        screen->numberKeyBoardInput(digit);
    screen->numberKeyBoardFinish();
    EXPECT_EQ(screen->money, "0050");
    // A typed amount takes the selection away from the presets, so no preset index remains.
    EXPECT_EQ(screen->selectedMoneyIndex, AccountBalanceViewController::kNotFound);
    EXPECT_EQ(screen->rechargeButton()->currentTitle(), "支付 50.00元");
    transport->reply("KvrLocalAccountRecharge", FakeTransport::json({{"code", "8020"}, {"msg", "x"}}));
    pay(*screen);
    EXPECT_EQ(lastBody("KvrLocalAccountRecharge")["money"], "0050");

    field.becomeFirstResponder();
    field.setText("");
    // Six nines run into both limits: five of them would make 99999, which is over the maximum and
    // becomes 50000, and a sixth character does not fit.
    for (int digit : {9, 9, 9, 9, 9, 9})
        screen->numberKeyBoardInput(digit);
    EXPECT_EQ(field.text(), "50000") << "five characters, at most 50000";
    // Tapping outside the keyboard gives up the entry. The amount returns to the preset 100, but
    // the text in the field is left as it was, unlike after a refused amount.
    screen->rechargeViewTapAction(); // abandoned
    EXPECT_EQ(screen->money, "100");
    EXPECT_EQ(field.text(), "50000");

    field.becomeFirstResponder();
    // Zero is no chargeable amount, so finishing falls back to 100 and selects its preset button
    // again.
    field.setText("0");
    screen->numberKeyBoardFinish();
    EXPECT_EQ(screen->money, "100");
    EXPECT_TRUE(screen->presetButtons()[2]->isSelected());
}

TEST_F(AccountBalanceTest, ATypedAmountThatCannotBeChargedIsSaidAndTheButtonNamesWhatIsPaid)
{
    auto screen = open(std::make_shared<AccountBalanceViewController>(true));
    auto& field = *screen->chargeInputCashTextView()->textfield;
    transport->reply("KvrLocalAccountRecharge", FakeTransport::json({{"code", "8020"}, {"msg", "x"}}));
    // Each entry fails for its own reason: zero, negative, no number, a number with letters behind
    // it, a four-byte character, a sum above 50000, a third decimal, and a string far too long for
    // an amount. insertText is used because the number keyboard could not produce most of them.
    for (const std::string& typed : std::vector<std::string>{"0", "-5", "abc", "12abc", "\xF0\x9F\x98\x80", "60000", "33.339", std::string(60, '9')}) {
        SCOPED_TRACE(typed);
        field.becomeFirstResponder();
        field.setText("");
        field.insertText(typed);
        screen->numberKeyBoardFinish();
        // Comparing the full list shows that exactly one message is up.
        EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{AccountBalanceViewController::kNotChargeableText});
        EXPECT_EQ(screen->money, "100");
        EXPECT_EQ(screen->rechargeButton()->currentTitle(), "支付 100.00元");
        EXPECT_EQ(field.text(), "") << "no sum left in the field beside the preset's";
        // Lets the message disappear, otherwise the next round would find the old one beside its
        // own.
        advance(2);
    }
    field.becomeFirstResponder();
    field.setText("");
    // A valid amount after eight refused ones shows that the earlier fallbacks leave nothing
    // behind that blocks typing.
    field.insertText("30");
    screen->numberKeyBoardFinish();
    EXPECT_EQ(screen->rechargeButton()->currentTitle(), "支付 30.00元");
    pay(*screen);
    EXPECT_EQ(lastBody("KvrLocalAccountRecharge")["money"], "30");
}

TEST_F(AccountBalanceTest, TheBalanceRowShowsWhatIsMissingOrWhatItPaysAndCarriesNothingOver)
{
    MySelfSingleton::sharedInstance().setKvr_balance("0");
    // Opened with false, the screen offers the balance as a third pay method and sends "Recharge".
    // The tests that open it with true see "KvrLocalAccountRecharge" instead.
    auto screen = open(std::make_shared<AccountBalanceViewController>(false));
    auto balance = payRow(*screen, 2);
    // With a rate of 1 and a balance of 0, the default amount of 100 is missing in full: 100 - 0 =
    // 100.00.
    EXPECT_EQ(balance->balanceDetailLabel->text(), "(余额0.00元, 比率1:1, 还差100.00元)");
    // A balance that does not cover the amount is shown as unavailable in three ways: no
    // indicator, a grey name and no selection highlight.
    EXPECT_TRUE(balance->indicatorImg->isHidden());
    EXPECT_EQ(balance->payName->textColor(), ui::Color::white(0.608));
    EXPECT_EQ(balance->selectionStyle, ui::TableViewCellSelectionStyle::None);
    screen->tableView()->tapRow({1, 2});
    EXPECT_EQ(screen->selectedIndex, 0u) << "a balance that does not cover cannot be chosen";

    // The same cell filled again as a plain row keeps nothing of the balance row.
    balance->setPlainState(false);
    EXPECT_TRUE(balance->balanceDetailLabel->isHidden());
    EXPECT_FALSE(balance->indicatorImg->isHidden());
    EXPECT_NE(balance->payName->textColor(), ui::Color::white(0.608));
    EXPECT_EQ(balance->selectionStyle, ui::TableViewCellSelectionStyle::Default);

    // The session balance changes while the screen is open. The row is filled again after the
    // preset is tapped, and 250 now covers 200, so it names what will be paid in place of what is
    // missing.
    MySelfSingleton::sharedInstance().setKvr_balance("250");
    screen->presetButtons()[3]->tap(); // 200
    EXPECT_EQ(payRow(*screen, 2)->balanceDetailLabel->text(), "(余额250.00元, 比率1:1, 需支付200.00元)");
    screen->tableView()->tapRow({1, 2});
    EXPECT_EQ(screen->payType, "kvr");
    // Paying from the balance needs no other app, so a success with a null result is enough to
    // lead straight to the success page.
    transport->reply("Recharge", FakeTransport::json(ok(nullptr)));
    pay(*screen);
    EXPECT_EQ(lastBody("Recharge")["paytype"], "kvr");
    EXPECT_TRUE(std::dynamic_pointer_cast<PaySuccessViewController>(stack->topViewController()));
}

TEST_F(AccountBalanceTest, AFailedRateLeavesTwoPayMethods)
{
    // The reply itself succeeds, but a negative rate is unusable and counts as a failed one. The
    // balance row then disappears, leaving WeChat Pay and Alipay.
    transport->reply("GetKvrToVurnaRate", FakeTransport::json(ok({{"kvr_to_vn", "-2"}})));
    auto screen = open(std::make_shared<AccountBalanceViewController>(false));
    EXPECT_TRUE(screen->getRateFail);
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 2);
}

TEST_F(AccountBalanceTest, CouponsAreCountedAgainstTheAmountAndDroppedByTheSameRule)
{
    // At the default amount of 100 the minimums 50 and 49.5 are met and 200 is not, which gives
    // two usable coupons and one unusable.
    transport->reply("GetUserCouponList",
                     FakeTransport::json(ok({rechargeCoupon("c50", "5.5", "50"), rechargeCoupon("c200", "20", "200"),
                                             rechargeCoupon("c49", "3", "49.5")})));
    auto screen = open(std::make_shared<AccountBalanceViewController>(true));
    const auto request = lastBody("GetUserCouponList");
    EXPECT_EQ(request["coupon_type"], "2");
    EXPECT_EQ(request["charge_type"], "kvr");
    EXPECT_EQ(request["pageno"], "0");
    EXPECT_EQ(screen->rechargeCouponCount, 2);
    EXPECT_EQ(couponRowText(*screen), "2张");
    EXPECT_EQ(screen->chooseCouponDataSource.unusable.size(), 1u);

    // Choose the 5.5 coupon: the title shows what is charged.
    screen->tableView()->tapRow({0, 0});
    runUntilIdle();
    auto chooser = std::dynamic_pointer_cast<ChooseCouponViewController>(stack->topViewController());
    ASSERT_TRUE(chooser);
    // Row 0 is c50, because the usable coupons keep the order of the reply.
    chooser->tableView()->tapRow({0, 0});
    runUntilIdle();
    EXPECT_EQ(screen->couponId, "c50");
    // 100 - 5.5 = 94.50. The button shows two decimals, while the coupon row shows the reduction
    // as the service wrote it.
    EXPECT_EQ(screen->rechargeButton()->currentTitle(), "支付 94.50元");
    EXPECT_EQ(couponRowText(*screen), "-5.5元");
    transport->reply("KvrLocalAccountRecharge", FakeTransport::json({{"code", "8020"}, {"msg", "x"}}));
    pay(*screen);
    EXPECT_EQ(lastBody("KvrLocalAccountRecharge")["reduce_money"], "5.5");
    EXPECT_EQ(lastBody("KvrLocalAccountRecharge")["coupon_id"], "c50");

    // 30 is below its minimum: dropped, and counted again at 30.
    screen->presetButtons()[0]->tap();
    // Lowering the amount clears the choice, and none of the three minimums is met at 30, so the
    // count drops to 0 as well.
    EXPECT_EQ(screen->couponId, "");
    EXPECT_EQ(screen->rechargeCouponCount, 0);
    EXPECT_EQ(couponRowText(*screen), "无可用优惠券");

    // 49.5 is usable at 49, and stays chosen when 49 is committed again.
    auto& field = *screen->chargeInputCashTextView()->textfield;
    field.becomeFirstResponder();
    field.setText("49");
    screen->numberKeyBoardFinish();
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(screen->chooseCouponDataSource.usable.size(), 1u);
    EXPECT_EQ(screen->chooseCouponDataSource.usable[0]->id, "c49");
    screen->tableView()->tapRow({0, 0});
    runUntilIdle();
    std::dynamic_pointer_cast<ChooseCouponViewController>(stack->topViewController())->tableView()->tapRow({0, 0});
    runUntilIdle();
    // Committing the same amount runs the coupon rule again. Had dropping been stricter than
    // counting, 49 against 49.5 would lose the coupon here although the chooser had offered it.
    field.becomeFirstResponder();
    field.setText("49");
    screen->numberKeyBoardFinish();
    EXPECT_EQ(screen->couponId, "c49");
}

// The service gone while the screen is open: a recharge without an answer is said, and what the
// screen showed (the amount, the coupon row) stays for another try.
TEST_F(AccountBalanceTest, ARechargeWithoutAnAnswerIsSaidAndTheScreenStaysAsItWas)
{
    // The array is spelled out because braces around a single JSON value may copy that value
    // instead of making a list of one.
    transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array({rechargeCoupon("c50", "5.5", "50")}))));
    auto screen = open(std::make_shared<AccountBalanceViewController>(true));
    ASSERT_EQ(couponRowText(*screen), "1张");
    // Set only after the screen has loaded. The default covers methods without a script, and those
    // that SetUp or this test scripted have to be overridden by name in the loop below.
    transport->replyToUnscripted(FakeTransport::failure());
    for (const char* method : {"KvrLocalAccountRecharge", "GetUserCouponList", "GetRechargePromotionV2"})
        transport->reply(method, FakeTransport::failure());
    // Alipay is chosen so that the messenger plays no part in the outcome.
    screen->tableView()->tapRow({1, 1});
    pay(*screen);
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"请检查网络"});
    EXPECT_EQ(screen->rechargeButton()->currentTitle(), "支付 100.00元");
    EXPECT_EQ(couponRowText(*screen), "1张");
    // The coupon row keeps its height, so it has not been collapsed by the failure.
    EXPECT_GT(*screen->heightForRow(*screen->tableView(), {0, 0}), 0);
    advance(1.6);
    EXPECT_TRUE(hudTexts(*screen->view()).empty());
}

TEST_F(AccountBalanceTest, ThePaymentDataGoesToTheChosenApp)
{
    auto screen = open(std::make_shared<AccountBalanceViewController>(true));
    svc::social::MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
    svc::social::MessengerApp messenger(svc::social::MessengerAppClient::shared());
    // Without the messenger nothing is asked of the service, so no recharge waits to be paid.
    messenger.setInstalled(false);
    pay(*screen);
    EXPECT_TRUE(transport->receivedFor("KvrLocalAccountRecharge").empty());
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"您未安装微信"});
    // Clears the message about the missing messenger before the second attempt.
    advance(1);
    messenger.setInstalled(true);
    // For the messenger the result is an object with the payment's fields. The timestamp is a
    // number here, unlike the other values.
    transport->reply("KvrLocalAccountRecharge",
                     FakeTransport::json(ok({{"partner_id", "p1"}, {"prepay_id", "w1"}, {"timestamp", 1500000000}})));
    pay(*screen);
    ASSERT_TRUE(messenger.pendingPay());
    EXPECT_EQ(messenger.pendingPay()->prepayId, "w1");
    // A cancel in the messenger, as the messenger's answer reaches the application, is told in the
    // recharge's own words.
    svc::social::Response cancelled;
    // The kind marks this as the answer to a payment, and -2 is the messenger's code for a cancel
    // by the user.
    cancelled.kind = svc::social::ResponseKind::Pay;
    cancelled.errCode = -2;
    AppDelegate::shared().onResp(cancelled);
    runUntilIdle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"取消充值|"});
    // The alert has to be closed before the screen is used again for the Alipay part.
    ui::Driver().pressAlertButton(0L);

    MySelfSingleton::sharedInstance().setKvr_balance("1000");
    screen->tableView()->tapRow({1, 1});
    // For Alipay the result is one ready-made order string, and the wallet client has to receive
    // it unchanged.
    transport->reply("KvrLocalAccountRecharge", FakeTransport::json(ok("app_id=1&sign=x")));
    pay(*screen);
    EXPECT_EQ(svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).pendingOrder(), "app_id=1&sign=x");
}

} // namespace
} // namespace kvr::test

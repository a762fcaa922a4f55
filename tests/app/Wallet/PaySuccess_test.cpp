// The pay-success screen: Confirm by "PayFail", submitting the pending order, recharging again when
// the balance is still too low, and what a submitted order clears.
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "KvrUserKeys.h"
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"
#include "app/AppTest.h"
#include "foundation/UserDefaults.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "support/FakeTransport.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {


// Takes the pay-success screen from Confirm through its alert to the order request, with a fake
// transport as the server and the depth of the navigation stack showing where the user ends up.
// open() stores the PayFail flag, fills in the order and puts the screen third on the stack;
// press() answers the alert on screen and runs the queued work. Replies must be scripted before
// the press that sends the request, and they are used up in order. The token set in SetUp returns
// in the request body and in the per-user defaults keys.
class PaySuccessTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        svc::resetSharedServices();
        transport = FakeTransport::install();
        // A request without a scripted reply fails, so a test that only counts requests needs no
        // script: the order is sent, fails, and the screen stays.
        transport->replyToUnscripted(FakeTransport::failure());
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    // A null payFail writes nothing, so it means "missing" only if the key was removed beforehand.
    // The stack ends three deep: a root, a plain controller in the place of the recharge screen,
    // and the pay-success screen.
    std::shared_ptr<PaySuccessViewController> open(bool fromConfirm, const char* payFail)
    {
        if (payFail)
            ns::UserDefaults::standardUserDefaults().setString(payFail, "PayFail");
        auto success = std::make_shared<PaySuccessViewController>();
        success->payMoney = "100";
        success->isFromCustomerConfirmResponse = fromConfirm;
        // The price is per hour: 30 for 3 hours makes the order total 90.
        success->customerConfirmResponseArg = {{"god_price", "30"}, {"response_id", "r9"}, {"coupon_id", "c1"},
                                               {"hours", "3"}, {"paytype", "1"}};
        stack = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(stack);
        stack->pushViewController(std::make_shared<ui::ViewController>(), false);
        stack->pushViewController(success, false);
        runUntilIdle();
        return success;
    }

    // Button 0 cancels and button 1 goes ahead. A failed ASSERT returns from this helper only, so
    // the calling test carries on after it.
    void press(long button)
    {
        ASSERT_TRUE(ui::Driver().pressAlertButton(button));
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::Window> window;
};

TEST_F(PaySuccessTest, ConfirmAsksToSubmitOnlyWhenTheRechargeCoveredAnOrder)
{
    // A button of -1 means that no alert is expected. A stackAfter of 3 means the screen stayed, 2
    // that it was popped, and 1 that everything above the root was popped.
    struct Case {
        const char* payFail;
        bool fromConfirm;
        long button;
        size_t stackAfter;
        size_t sent;
    };
    const Case cases[] = {
        {nullptr, true, -1, 2, 0}, // no alert: back to the recharge screen
        {"0", true, -1, 2, 0},
        {"1", false, 1, 3, 0}, // "提交" without an order to submit: the alert only closes
        {"1", true, 0, 1, 0},  // "取消": back to the root
        {"1", true, 1, 3, 1},  // "提交": the order is sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.payFail ? c.payFail : "missing") << c.fromConfirm << c.button);
        // Defaults outlive each pass, and the "missing" case relies on the key being gone.
        ns::UserDefaults::standardUserDefaults().removeObjectForKey("PayFail");
        // The transport keeps its requests across all cases, so each case compares with the count
        // before it.
        const size_t before = transport->receivedFor("CustomerConfirmResponseV3").size();
        auto success = open(c.fromConfirm, c.payFail);
        EXPECT_EQ(success->payMoney, "100");
        success->confirmButton()->tap();
        runUntilIdle();
        if (c.button >= 0)
            press(c.button);
        EXPECT_EQ(stack->viewControllers().size(), c.stackAfter);
        EXPECT_EQ(transport->receivedFor("CustomerConfirmResponseV3").size() - before, c.sent);
    }
    // Only the last case sends an order, so this is its body. The order's fields are passed on,
    // except that pay_type is "3" although the argument holds paytype "1".
    EXPECT_EQ(transport->receivedFor("CustomerConfirmResponseV3").back().body,
              (nlohmann::json{{"token", kSignedInUserToken}, {"god_price", "30"}, {"response_id", "r9"}, {"coupon_id", "c1"},
                              {"hours", "3"}, {"pay_type", "3"}, {"v_num", "35"}}));
}

TEST_F(PaySuccessTest, ALowBalanceRechargesTheOrdersTotalAndTheOrderCarriesTheRechargeCount)
{
    auto success = open(true, "1");
    // The low-balance code is accepted both as text and as a number. The numeric result 4711 in
    // the third reply has to come out as the order id "4711".
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8050"}}));
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", 8050}}));
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8000"}, {"result", 4711}}));
    for (int round = 0; round < 2; ++round) {
        success->confirmButton()->tap();
        runUntilIdle();
        press(1); // 提交
        // The first alert was answered by press(), so the one found here was raised by the
        // server's reply.
        const auto alert = ui::Driver().findFirst<ui::AlertView>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "余额不足");
        press(1); // 充值
        auto recharge = std::dynamic_pointer_cast<AccountBalanceViewController>(stack->topViewController());
        ASSERT_TRUE(recharge);
        EXPECT_EQ(recharge->orderPrice(), "90") << "the unit price times the hours";
        EXPECT_TRUE(recharge->isFromCustomerConfirmResponse);
        EXPECT_EQ(recharge->customerConfirmResponseArg["response_id"], "r9");
        // Going back returns to the same pay-success object, which is how its recharge count can
        // grow to 2 over the two rounds.
        stack->popViewController(false);
        runUntilIdle();
    }
    EXPECT_EQ(success->rechargeCount, 2u);

    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // Fills the three pending-order entries, so that their absence at the end proves the accepted
    // order removed them.
    for (const auto& key : {KvrUserKeys::playOrderId(kSignedInUserToken), KvrUserKeys::orderTime(kSignedInUserToken), KvrUserKeys::orderAddress(kSignedInUserToken)})
        defaults.setString("pending", key);
    // The third reply accepts the order, so the detail screen opens directly and receives the
    // count of 2 gathered above.
    success->confirmButton()->tap();
    runUntilIdle();
    press(1);
    auto detail = std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(stack->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderId(), "4711");
    EXPECT_EQ(detail->type(), "pay");
    EXPECT_EQ(detail->rechargeCount(), 2u);
    EXPECT_FALSE(defaults.hasObjectForKey(KvrUserKeys::playOrderId(kSignedInUserToken)));
    EXPECT_FALSE(defaults.hasObjectForKey(KvrUserKeys::orderTime(kSignedInUserToken)));
    EXPECT_FALSE(defaults.hasObjectForKey(KvrUserKeys::orderAddress(kSignedInUserToken)));
}

TEST_F(PaySuccessTest, ARefusedOrderShowsTheServersMessageAndOtherCodesOnlyLog)
{
    auto success = open(true, "1");
    // Both replies carry a msg, but only the one for code 8020 may be shown to the user.
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8020"}, {"msg", "大神已离开"}}));
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "9999"}, {"msg", "?"}}));
    success->confirmButton()->tap();
    runUntilIdle();
    press(1);
    const auto hud = ui::ProgressHUD::forView(*success->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "大神已离开");
    // The first message has to be gone before the second reply, or the check for no HUD would find
    // the old one.
    advance(0.5);
    success->confirmButton()->tap();
    runUntilIdle();
    press(1);
    EXPECT_FALSE(ui::ProgressHUD::forView(*success->view()));
    EXPECT_EQ(stack->topViewController(), success);
}

TEST_F(PaySuccessTest, ASubmittedOrderClearsTheOrderRequestConversationOnlyWhileItIsListed)
{
    auto& client = svc::im::ChatClient::sharedClient();
    // The conversation belongs to the logged-in user, so the login comes before any message is
    // delivered.
    client.loginManager().login(kSignedInUserToken, "123456", nullptr);
    runUntilIdle();
    const auto conversation = OrderRequestConversation::session();
    auto& conversations = client.conversationManager();
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "among the recent sessions" : "removed from the recent sessions");
        // Every pass needs a new message, because the first pass ends with the conversation
        // emptied.
        svc::im::ChatServer(client).deliverText(conversation, conversation.sessionId, "有大神响应");
        runUntilIdle();
        // Deleting the recent entry takes the conversation off the list but leaves its messages in
        // place, which gives the second pass its starting point.
        if (!listed)
            conversations.deleteRecentSession(*OrderRequestConversation::recentSession(conversation));
        auto success = open(true, "1");
        transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8000"}, {"result", "4711"}}));
        success->confirmButton()->tap();
        runUntilIdle();
        press(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(stack->topViewController()));
        // No entry remains in either pass, so this alone cannot tell them apart; the message check
        // that follows does. Listed means the messages are cleared, unlisted means they are kept.
        EXPECT_FALSE(OrderRequestConversation::recentSession(conversation));
        EXPECT_EQ(conversations.messagesInSession(conversation, nullptr, 10).empty(), listed)
            << "an unlisted conversation keeps its messages";
    }
}

} // namespace
} // namespace kvr::test

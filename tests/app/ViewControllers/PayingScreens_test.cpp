// What the paying screens do once a payment succeeded: each pushes the screen that follows it.
#include "Navigation/GodNavigationController.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"
#include "KvrUserKeys.h"
#include "app/AppTest.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Calls the payment-success entry points directly, so no payment provider takes part, and then
// checks what the app shows next. Most tests place a paying screen on a navigation stack, call
// alipaySuccess or wxPaySuccess, let the pending work run and look at the new top of the stack.
// The map panel lives in a plain view instead and reports through a block. The session token
// matters throughout, because the responses screens look up the order stored under a key built
// from it.
class PayingScreensTest : public AppTest {
protected:
    /// Shows `screen` on a stack and returns the stack.
    std::shared_ptr<ui::NavigationController> stackOf(const ui::ViewControllerPtr& screen)
    {
        auto navigation = std::make_shared<ui::NavigationController>(screen);
        // The window is kept in the fixture so that it outlives this call. A second call in the
        // same test replaces it, and with it the stack shown before.
        window = show(navigation);
        return navigation;
    }

    template <typename Screen>
    static std::shared_ptr<Screen> top(const std::shared_ptr<ui::NavigationController>& navigation)
    {
        // Gives null when the top screen is of another type, so a missing push fails an assertion
        // at the caller instead of throwing.
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }

    std::shared_ptr<ui::Window> window;
};

TEST_F(PayingScreensTest, PaidOrdersOpenTheirDetailAsPlacedOrders)
{
    // The screen is built by a function, not held ready, because two cases store their order under
    // the key of the same token. Built inside the loop, each screen reads its own value: "701" is
    // stored and used before "702" overwrites it.
    struct Case {
        std::string name;
        std::function<ui::ViewControllerPtr()> make;
        std::function<void(ui::ViewController&)> pay;
        std::string orderId;
        std::string type;
    };
    const std::vector<Case> cases{
        {"responses by Alipay",
         [] {
             // The screen takes the request stored for the session.
             ns::UserDefaults::standardUserDefaults().setString(
                 "701", KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()));
             return std::make_shared<SelectGodViewController>();
         },
         [](ui::ViewController& screen) { dynamic_cast<SelectGodViewController&>(screen).alipaySuccess(); }, "701",
         "ridiro"},
        {"one responding god by WeChat Pay",
         [] {
             // The page takes the request stored for the session too.
             ns::UserDefaults::standardUserDefaults().setString(
                 "702", KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()));
             return std::make_shared<SelectGodDetailViewController>();
         },
         [](ui::ViewController& screen) { dynamic_cast<SelectGodDetailViewController&>(screen).wxPaySuccess(); },
         "702", "ridiro"},
        {"an order to one god, id as a number",
         [] {
             auto screen = std::make_shared<InviteTAViewController>();
             // The id is a JSON number here, and the detail must still receive it as the text
             // "703". The next case leaves the argument out and expects an empty id, not a
             // failure.
             screen->rechargeArgument = {{"play_order_id", 703}};
             return screen;
         },
         [](ui::ViewController& screen) { dynamic_cast<InviteTAViewController&>(screen).wxPaySuccess(); }, "703",
         "createOrder"},
        {"an order to one god without an id",
         [] { return std::make_shared<InviteTAViewController>(); },
         [](ui::ViewController& screen) { dynamic_cast<InviteTAViewController&>(screen).alipaySuccess(); }, "",
         "createOrder"},
    };
    for (const auto& payment : cases) {
        auto screen = payment.make();
        auto navigation = stackOf(screen);
        // The success call comes only after the screen is on a stack, since the push needs a
        // navigation controller to land on. The idle run that follows lets the push finish before
        // the top is read.
        payment.pay(*screen);
        runUntilIdle();
        auto detail = top<UnfinishedOrderDetailViewController>(navigation);
        // Fatal on purpose: the lines below dereference the detail. It ends the whole test, so
        // later cases are not tried, while the EXPECT lines let the loop go on.
        ASSERT_TRUE(detail) << payment.name;
        EXPECT_EQ(detail->orderId(), payment.orderId) << payment.name;
        EXPECT_EQ(detail->type(), payment.type) << payment.name;
        EXPECT_TRUE(detail->isFromPlaceOrder) << payment.name;
    }
}

TEST_F(PayingScreensTest, TheResponseScreenTakesTheStoredOrderWhateverItWasGiven)
{
    MySelfSingleton::sharedInstance().setToken("0123456789abcdef0123456789abcdef");
    MySelfSingleton::sharedInstance().setUser_token("0123456789abcdef0123456789abcdef");
    // The key must be built from the same token that was set above, otherwise the screen looks
    // under another key and finds nothing.
    ns::UserDefaults::standardUserDefaults().setString("880", KvrUserKeys::playOrderId("0123456789abcdef0123456789abcdef"));
    auto stored = std::make_shared<SelectGodViewController>();
    stored->view();
    EXPECT_EQ(stored->playOrderId, "880");

    auto given = std::make_shared<SelectGodViewController>();
    given->playOrderId = "881";
    // Loading the view is the moment the stored order is taken: "881" is set before it and "880"
    // is read after it. Setting playOrderId on this screen before its view loads therefore has no
    // lasting effect.
    given->view();
    EXPECT_EQ(given->playOrderId, "880");
}

TEST_F(PayingScreensTest, ARechargeOpensThePaySuccessScreenWithItsAmountAndArguments)
{
    auto recharge = AccountBalanceViewController::initWithOrder(false, "", "Message");
    recharge->isFromCustomerConfirmResponse = true;
    recharge->customerConfirmResponseArg = {{"response_id", "9"}};
    auto navigation = stackOf(recharge);
    // The amount travels as text and must arrive digit for digit. Passing it through a float would
    // already spoil it: near 200000 the step is 0.015625, so 200000.01 would become 200000.015625
    // and print as 200000.02.
    recharge->money = "200000.01";

    recharge->alipaySuccess();
    runUntilIdle();

    auto success = top<PaySuccessViewController>(navigation);
    ASSERT_TRUE(success);
    EXPECT_EQ(success->payMoney, "200000.01");
    EXPECT_TRUE(success->isFromCustomerConfirmResponse);
    EXPECT_EQ(success->customerConfirmResponseArg, recharge->customerConfirmResponseArg);
    // Neither of these two values is set by the test. payType reads "weixin" here even though the
    // success came in through alipaySuccess.
    EXPECT_EQ(recharge->account_type, "2");
    EXPECT_EQ(recharge->payType, "weixin");
}

TEST_F(PayingScreensTest, AnEventOrderOpensItsDetailWhoseBackButtonKnowsItsStack)
{
    auto order = std::make_shared<OrderKvrEventViewController>(std::make_shared<KvrEvent>());
    order->orderID = "e-1";
    auto navigation = std::make_shared<GodNavigationController>(std::make_shared<ui::ViewController>());
    window = show(navigation);
    // The stack is now root and order; the paid order's detail becomes the third screen.
    navigation->pushViewController(order, false);
    order->wxPaySuccess();
    runUntilIdle();
    auto detail = top<KvrEventOrderDetailViewController>(navigation);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->kvrEventId(), "e-1");
    detail->backBarButtonItemAction();
    runUntilIdle();
    // From three screens back to one: inside a GodNavigationController the back button skips the
    // paid order screen and returns to the root.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // The same depth of three, but on a plain navigation controller, so that the kind of stack is
    // what differs. Here the back button removes just the detail and two screens stay.
    auto plain = stackOf(std::make_shared<ui::ViewController>());
    plain->pushViewController(std::make_shared<ui::ViewController>(), false);
    auto other = std::make_shared<KvrEventOrderDetailViewController>("e-2");
    plain->pushViewController(other, false);
    other->backBarButtonItemAction();
    runUntilIdle();
    EXPECT_EQ(plain->viewControllers().size(), 2u);
}

TEST_F(PayingScreensTest, TheMapPanelHandsThePaidOrderOnAndCloses)
{
    auto host = std::make_shared<ui::View>();
    auto panel = std::make_shared<IwantSelectGodView>();
    host->addSubview(panel);
    panel->alipaySuccess();
    // The superview is compared by address with the host, which shows that the panel was not taken
    // out of it.
    EXPECT_EQ(panel->superview(), host.get()); // no block: nothing happens

    panel->playOrderId = "705";
    // Set to true because paidFree starts as false; a panel that passed a fixed false, or never
    // called the block, would be noticed.
    panel->isFree = true;
    std::string paidOrder;
    bool paidFree = false;
    panel->paySuccessBlock = [&](const std::string& orderId, bool isFree) {
        paidOrder = orderId;
        paidFree = isFree;
    };
    panel->wxPaySuccess();
    EXPECT_EQ(paidOrder, "705");
    EXPECT_TRUE(paidFree);
    // With a block set, the panel hands over the order and then leaves its host without waiting
    // for an idle run. The test's own pointer keeps it alive for this check.
    EXPECT_FALSE(panel->superview());
}

} // namespace
} // namespace kvr::test

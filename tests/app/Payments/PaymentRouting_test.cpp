// Payments handed to the wallet app and the messenger, and where their results land: only on the
// payer that started the payment, only while it is shown, and only once.
#include "app/Delegate/DelegateTest.h"

#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"

#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ScriptedPage.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using Route = svc::pay::WalletApp::Route;
using Outcome = svc::pay::WalletApp::Outcome;

/// A payer shown on its own stack, and how many times a success landed on it.
struct Payer {
    // Holds the payer as its root, so a screen pushed by a success shows up as a longer stack.
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::ViewController> screen; // the payer, or the map screen holding the panel
    std::shared_ptr<IwantSelectGodView> panel;  // the map's payment panel, when the payer is the panel
    std::shared_ptr<ui::ScriptedPage> page;     // the event page's script, when the payer is the event page
    // Shared, because the panel's block counts into it while Payer itself is returned and copied
    // by value. It also outlives the panel, so a test can read it after the panel is gone.
    std::shared_ptr<int> landed = std::make_shared<int>(0);

    // The panel is a PayingScreen by its own type. The other payers are known here only as view
    // controllers, so the cast is checked at run time and throws if the screen cannot pay.
    PayingScreen& paying() const
    {
        return panel ? static_cast<PayingScreen&>(*panel) : dynamic_cast<PayingScreen&>(*screen);
    }
    // The panel shows its HUD over itself rather than over the map screen's view, so a lookup must
    // start from the right one.
    ui::View& hudHost() const { return panel ? static_cast<ui::View&>(*panel) : *screen->view(); }
    // Successes leave different traces, so they are counted in three ways: calls of the panel's
    // block, calls heard by the event page's script, and for the rest the screens pushed above the
    // root. A stack of payer and success screen gives 2 - 1 = 1. A covering screen pushed by a
    // test would be counted by that last way as well.
    int landings() const
    {
        if (panel)
            return *landed;
        if (page)
            return static_cast<int>(page->heard().size());
        return static_cast<int>(stack->viewControllers().size()) - 1;
    }
};

// The kinds of payer that showPayer can build; the tests loop over them to check that the routing
// does not depend on which screen pays.
enum class Kind { Responses, GodPage, MapPanel, EventPage, EventForm, Recharge };

class PaymentRoutingTest : public DelegateTest {
public: // the case tables drive the other sides through these

    // A launched app with the messenger installed is the starting point; the test for a missing
    // messenger switches it off again.
    void SetUp() override
    {
        DelegateTest::SetUp();
        launch();
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
    }

    // Builds the payer, shows it in its own window and lets pending work finish, so that a payment
    // can start as soon as this returns.
    Payer showPayer(Kind kind)
    {
        Payer payer;
        if (kind == Kind::MapPanel) {
            payer.screen = std::make_shared<IWantMapViewController>(true);
            payer.panel = std::make_shared<IwantSelectGodView>();
            // Captures the counter and not the payer. Holding the panel from its own block would
            // keep it alive, and the test of a closed panel needs it to be destroyed.
            payer.panel->paySuccessBlock = [landed = payer.landed](const std::string&, bool) { ++*landed; };
        } else if (kind == Kind::EventPage) {
            auto event = std::make_shared<HomePageKvrEvent>();
            event->h5_link_url = "https://events.kestrova.example/event/31";
            payer.screen = std::make_shared<KvrEventDetailViewController>(event);
        } else if (kind == Kind::EventForm) {
            auto form = std::make_shared<OrderKvrEventViewController>(std::make_shared<KvrEvent>());
            // The detail screen opened after a success is checked for this id.
            form->orderID = "e-9";
            payer.screen = form;
        } else if (kind == Kind::Recharge) {
            payer.screen = std::make_shared<AccountBalanceViewController>(true);
        } else if (kind == Kind::GodPage) {
            payer.screen = std::make_shared<SelectGodDetailViewController>();
        } else {
            payer.screen = std::make_shared<SelectGodViewController>();
        }
        payer.stack = std::make_shared<ui::NavigationController>(payer.screen);
        // Kept in the fixture, so the windows live until the test ends.
        windows.push_back(show(payer.stack));
        // The panel is not part of the map screen's own set-up here and has to be put into its
        // view to count as shown.
        if (payer.panel)
            payer.screen->view()->addSubview(payer.panel);
        runUntilIdle();
        // The script is attached once the page has been shown and pending work is done. It listens
        // for the one callback that reports payments, so each call it hears is a landing.
        if (auto event = std::dynamic_pointer_cast<KvrEventDetailViewController>(payer.screen)) {
            payer.page = std::make_shared<ui::ScriptedPage>(event->bridge());
            payer.page->listen("payInKvrCallback");
        }
        return payer;
    }

    // Pushes a plain screen over the payer without animation, which leaves the payer alive in the
    // stack but no longer on top.
    static void cover(const Payer& payer)
    {
        payer.stack->pushViewController(std::make_shared<ui::ViewController>(), false);
    }

    // The wallet is handed its order as one text, while the messenger below takes a JSON object of
    // parameters.
    static void payByWallet(const Payer& payer) { payer.paying().alipayRechargeWithArg("partner=\"2088\"&sign=\"x\""); }
    static void payByMessenger(const Payer& payer)
    {
        payer.paying().wxRechargeWithArg({{"partner_id", "p"}, {"prepay_id", "w"}, {"timestamp", "1500000000"}});
    }

    // Answers the waiting wallet payment and runs the app until the result has been dealt with.
    // The route selects whether it arrives by callback, by an opened URL or by both. A failed
    // assertion leaves only this helper; the calling test goes on.
    void finishWallet(Outcome outcome, Route route)
    {
        ASSERT_TRUE(svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).finish(outcome, route));
        runUntilIdle();
    }
    // Answers the waiting messenger payment: the tests use 0 for success, -2 for a cancel, -5 for
    // an unsupported request and 7 as a code that is not known.
    void answerMessenger(int errCode)
    {
        ASSERT_TRUE(svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).answerPay(errCode));
        runUntilIdle();
    }

    // Gives a fixed text when no alert is shown, so that tables can expect the absence of an alert
    // like any other title.
    std::string frontAlertTitle() const
    {
        const auto alert = frontAlert();
        return alert ? alert->title() : "<none>";
    }

    std::vector<std::shared_ptr<ui::Window>> windows;
};

TEST_F(PaymentRoutingTest, ASuccessLandsOnceOnThePayerThatStartedItWhileItIsShown)
{
    enum class Way { Callback, Url, Both, Messenger };
    // The event page is left out because it treats a result through an opened URL differently; the
    // next test covers it.
    for (const auto kind : {Kind::Responses, Kind::GodPage, Kind::MapPanel, Kind::EventForm, Kind::Recharge}) {
        for (const auto way : {Way::Callback, Way::Url, Way::Both, Way::Messenger}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " way " << static_cast<int>(way));
            const auto payer = showPayer(kind);
            if (way == Way::Messenger) {
                payByMessenger(payer);
                answerMessenger(0);
            } else {
                // With Route::Both the same success arrives twice, and the expected count is still
                // 1: the first arrival uses up the pending payment.
                payByWallet(payer);
                finishWallet(Outcome::Success, way == Way::Callback ? Route::Callback
                                               : way == Way::Url   ? Route::OpenedUrl
                                                                   : Route::Both);
            }
            EXPECT_EQ(payer.landings(), 1);
            if (kind == Kind::Recharge) {
                // A recharge must end on the success screen, not just on some pushed screen.
                EXPECT_TRUE(std::dynamic_pointer_cast<PaySuccessViewController>(payer.stack->topViewController()));
            }
            if (kind == Kind::EventForm) {
                const auto detail = std::dynamic_pointer_cast<KvrEventOrderDetailViewController>(payer.stack->topViewController());
                ASSERT_TRUE(detail);
                // The order id given to the form has to reach the detail screen that replaces it
                // on top.
                EXPECT_EQ(detail->kvrEventId(), "e-9");
            }
            // Nothing may stay pending after a landing, or a later result could land a second
            // time.
            EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Wallet));
            EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Messenger));
            EXPECT_EQ(frontAlertTitle(), "<none>");
        }
    }
}

TEST_F(PaymentRoutingTest, TheEventPageHearsOfWalletSuccessesOnlyFromItsCallback)
{
    enum class Way { Callback, Url, Both, Messenger };
    struct Case {
        Way way;
        std::vector<std::string> heardPayTypes;
    };
    // The page is told which app paid: "5" for the wallet and "4" for the messenger. A wallet
    // success that arrives both ways is heard once, from the callback.
    const Case cases[] = {
        {Way::Callback, {"5"}}, {Way::Url, {}}, {Way::Both, {"5"}}, {Way::Messenger, {"4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        const auto payer = showPayer(Kind::EventPage);
        if (c.way == Way::Messenger) {
            payByMessenger(payer);
            answerMessenger(0);
        } else {
            payByWallet(payer);
            finishWallet(Outcome::Success, c.way == Way::Callback ? Route::Callback
                                           : c.way == Way::Url    ? Route::OpenedUrl
                                                                  : Route::Both);
        }
        std::vector<std::string> heard;
        for (const auto& call : payer.page->heard()) {
            // The script receives the session's token along with the pay type.
            EXPECT_EQ(call.data["token"], MySelfSingleton::sharedInstance().token());
            heard.push_back(call.data["pay_type"]);
        }
        EXPECT_EQ(heard, c.heardPayTypes);
        // A result through an opened URL is not the page's: its payment still waits for the callback.
        EXPECT_EQ(delegate->pendingPayments().isPending(PaymentApp::Wallet), c.way == Way::Url);
        EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Messenger));
    }
}

TEST_F(PaymentRoutingTest, ASuccessForACoveredOrGonePayerOrWithNothingPendingIsDropped)
{
    // Covered: another screen came over the payer before the result.
    for (const auto kind : {Kind::Responses, Kind::GodPage, Kind::MapPanel, Kind::EventPage, Kind::EventForm}) {
        // Both apps are tried on the same covered payer. The messenger payment even starts while
        // the payer is covered, and its success is dropped as well.
        const auto payer = showPayer(kind);
        payByWallet(payer);
        cover(payer);
        finishWallet(Outcome::Success, Route::OpenedUrl);
        payByMessenger(payer);
        answerMessenger(0);
        // Two screens are the payer and the one covering it; a success that landed would have made
        // a third.
        EXPECT_EQ(payer.stack->viewControllers().size(), 2u) << "nothing came over the covering screen";
        // Only these payers count landings apart from the stack. For the others landings() would
        // include the covering screen and give 1.
        if (payer.panel || payer.page) {
            EXPECT_EQ(payer.landings(), 0);
        }
    }
    // Gone: the map's panel was closed; the wallet's callback does not keep it.
    {
        auto payer = showPayer(Kind::MapPanel);
        payByWallet(payer);
        // Watches the panel without owning it. After the next two steps neither its superview nor
        // this test holds it, so it expires only if the pending payment does not own it either.
        std::weak_ptr<IwantSelectGodView> panel = payer.panel;
        payer.panel->removeFromSuperview();
        payer.panel.reset();
        EXPECT_TRUE(panel.expired());
        // The result arrives after the panel is destroyed and must find nobody to deliver to.
        finishWallet(Outcome::Success, Route::Callback);
        EXPECT_EQ(*payer.landed, 0);
    }
    // Nothing pending: a result URL that no payment of this client asked for.
    const auto payer = showPayer(Kind::Responses);
    // The status is the one that counts as paid and a payer is on screen, yet without a pending
    // payment neither a landing nor a HUD may follow.
    ui::Application::shared().handleOpenURL("kestrova://walletpay?resultStatus=9000");
    runUntilIdle();
    EXPECT_EQ(payer.landings(), 0);
    EXPECT_FALSE(ui::ProgressHUD::forView(payer.hudHost()));
}

TEST_F(PaymentRoutingTest, FailuresShowTheirAlertOrOnTheUrlPathTheHudOverThePayer)
{
    struct Case {
        const char* name;
        // The steps take the fixture as an argument because the table's lambdas capture nothing;
        // this is also why its helpers are public.
        std::function<void(PaymentRoutingTest&, const Payer&)> pay;
        const char* alert; // "<none>" for no alert
        bool hud;
    };
    // The same wallet cancel is reported by an alert after a callback but by a HUD after an opened
    // URL. An unknown messenger code shows nothing at all.
    const Case cases[] = {
        {"wallet cancel, callback",
         [](PaymentRoutingTest& test, const Payer& payer) {
             payByWallet(payer);
             test.finishWallet(Outcome::Cancel, Route::Callback);
         },
         "支付取消", false},
        {"wallet failure, callback: titled with the memo",
         [](PaymentRoutingTest& test, const Payer& payer) {
             payByWallet(payer);
             test.finishWallet(Outcome::Failure, Route::Callback);
         },
         "支付失败", false},
        {"wallet cancel, opened URL",
         [](PaymentRoutingTest& test, const Payer& payer) {
             payByWallet(payer);
             test.finishWallet(Outcome::Cancel, Route::OpenedUrl);
         },
         "<none>", true},
        {"messenger cancel",
         [](PaymentRoutingTest& test, const Payer& payer) {
             payByMessenger(payer);
             test.answerMessenger(-2);
         },
         "支付取消", false},  // an order's payment: no recharge was cancelled
        {"messenger unsupported",
         [](PaymentRoutingTest& test, const Payer& payer) {
             payByMessenger(payer);
             test.answerMessenger(-5);
         },
         "微信不支持", false},
        {"messenger unknown code",
         [](PaymentRoutingTest& test, const Payer& payer) {
             payByMessenger(payer);
             test.answerMessenger(7);
         },
         "<none>", false},
    };
    for (const auto kind : {Kind::Responses, Kind::GodPage, Kind::MapPanel, Kind::EventPage, Kind::EventForm}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " kind " << static_cast<int>(kind));
            // A new payer for each case keeps a HUD or a pending payment of one case out of the
            // next.
            const auto payer = showPayer(kind);
            c.pay(*this, payer);
            EXPECT_EQ(frontAlertTitle(), c.alert);
            const auto hud = ui::ProgressHUD::forView(payer.hudHost());
            // A wallet result through an opened URL is not the event page's: it shows nothing there.
            EXPECT_EQ(hud != nullptr, c.hud && kind != Kind::EventPage);
            if (hud) {
                EXPECT_EQ(hud->labelText(), "支付失败");
                // The failure HUD takes itself away; after 1.5 seconds it must no longer be found
                // over the payer.
                advance(1.5);
                EXPECT_FALSE(ui::ProgressHUD::forView(payer.hudHost()));
            }
            // Closes the alert before the next case, which would otherwise find this one still in
            // front and compare the wrong title.
            if (frontAlert())
                ui::Driver().pressAlertButton(0L);
            // However a failure is shown, it must not count as a success.
            EXPECT_EQ(payer.landings(), 0);
        }
    }
}

TEST_F(PaymentRoutingTest, TheWalletStatusCountsAsANumberOrANumericText)
{
    // Integer, floating and text forms of 9000 all count as paid, even with a leading space.
    // "x9000" does not begin with a number, and a null, a nested object, a missing key or a result
    // that is not an object counts as unpaid.
    const std::vector<std::pair<nlohmann::json, bool>> cases{
        {{{"resultStatus", 9000}}, true},      {{{"resultStatus", 9000.0}}, true},
        {{{"resultStatus", "9000"}}, true},    {{{"resultStatus", " 9000"}}, true},
        {{{"resultStatus", 6001}}, false},     {{{"resultStatus", "x9000"}}, false},
        {{{"resultStatus", nullptr}}, false},  {{{"resultStatus", {{"code", 9000}}}}, false},
        {nlohmann::json::object(), false},     {nlohmann::json::array({9000}), false},
    };
    for (const auto& [result, paid] : cases) {
        SCOPED_TRACE(result.dump());
        const auto payer = showPayer(Kind::Responses);
        payByWallet(payer);
        // Hands the result straight to the delegate, past the wallet app, so that shapes the
        // wallet would not produce can be tried too.
        delegate->walletResult(result, WalletRoute::OpenedUrl);
        runUntilIdle();
        EXPECT_EQ(payer.landings(), paid ? 1 : 0);
    }
}

TEST_F(PaymentRoutingTest, TheMessengerPayRequestIsBuiltFromTheParameters)
{
    const auto payer = showPayer(Kind::Responses);
    svc::social::MessengerApp messenger(svc::social::MessengerAppClient::shared());
    // The timestamp is kept as JSON, so that a text, a number and an absent value fit one table.
    struct Case {
        nlohmann::json timestamp;
        uint32_t expected;
    };
    for (const auto& [timestamp, expected] : {Case{"1500000000", 1500000000u}, Case{1500000001, 1500000001u},
                                               Case{"abc", 0u}, Case{nullptr, 0u}}) {
        nlohmann::json parameters = {{"partner_id", "1900000109"}, {"prepay_id", "wx2017"}, {"app_package", "Sign=WXPay"},
                                     {"nonce_str", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS"}, {"sign", "C380BEC2BFD727A4B6845133519F3AD6"}};
        // A null entry stands for leaving the key out of the parameters altogether.
        if (!timestamp.is_null())
            parameters["timestamp"] = timestamp;
        payer.paying().wxRechargeWithArg(parameters);
        // The payment is left unanswered, so the request can be read back while it waits.
        const auto& sent = messenger.pendingPay();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->partnerId, "1900000109");
        EXPECT_EQ(sent->prepayId, "wx2017");
        EXPECT_EQ(sent->package, "Sign=WXPay");
        EXPECT_EQ(sent->nonceStr, "5K8264ILTKCH16CQ2502SI8ZNMTM67VS");
        EXPECT_EQ(sent->sign, "C380BEC2BFD727A4B6845133519F3AD6");
        // Text and number both convert, as "1500000000" gives 1500000000; a text without a number
        // and a missing key give 0 and the request is still sent.
        EXPECT_EQ(sent->timeStamp, expected) << timestamp;
        // The app id comes from the client's settings, not from the payment parameters.
        EXPECT_EQ(sent->openID, KvrSettings::current()->weChatAppId);
    }
}

TEST_F(PaymentRoutingTest, NothingIsHandedOverForAMissingMessengerOrMalformedPaymentData)
{
    // The panel is the payer here because its HUD belongs over the panel, not over the map
    // screen's view.
    const auto payer = showPayer(Kind::MapPanel);
    svc::social::MessengerApp messenger(svc::social::MessengerAppClient::shared());
    messenger.setInstalled(false);
    payByMessenger(payer);
    const auto hud = ui::ProgressHUD::forView(*payer.panel);
    ASSERT_TRUE(hud) << "the HUD shows over the panel itself";
    EXPECT_EQ(hud->labelText(), "您未安装微信");
    // This notice is shorter than the failure HUD and is gone after half a second.
    advance(0.5);
    EXPECT_FALSE(ui::ProgressHUD::forView(*payer.panel));
    EXPECT_FALSE(messenger.pendingPay());

    // Installed again, so that what stops the next request is the shape of its data: an array
    // where an object of parameters is needed.
    messenger.setInstalled(true);
    payer.paying().wxRechargeWithArg(nlohmann::json::array({"partner_id"}));
    EXPECT_FALSE(messenger.pendingPay());
    // The wallet needs its order as a text, so an object is refused before the wallet app sees it.
    payer.paying().alipayRechargeWithArg(nlohmann::json{{"order", "x"}});
    EXPECT_FALSE(svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).pendingOrder());
    // A refused payment must not be left pending either, or a later result could land on a payer
    // that never paid.
    EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Wallet));
    EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Messenger));
}

} // namespace
} // namespace kvr::test

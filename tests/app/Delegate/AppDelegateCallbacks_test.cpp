#include "app/Delegate/DelegateTest.h"

#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"

#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using svc::social::Response;
using svc::social::ResponseKind;

class CallbackTest : public DelegateTest {
protected:
    void SetUp() override
    {
        DelegateTest::SetUp();
        launch();
    }

    /// Shows `screen` on top, in a navigation controller of its own.
    std::shared_ptr<ui::NavigationController> showOnTop(const std::shared_ptr<ui::ViewController>& screen)
    {
        auto navigation = std::make_shared<ui::NavigationController>(screen);
        windows.push_back(show(navigation));
        return navigation;
    }

    void openWalletResult(const std::string& status)
    {
        ui::Application::shared().handleOpenURL("kestrovapay://walletpay?resultStatus=" + status);
        runUntilIdle();
    }

    void respond(ResponseKind kind, int errCode, const std::string& code = {})
    {
        Response response;
        response.kind = kind;
        response.errCode = errCode;
        response.code = code;
        delegate->onResp(response);
        runUntilIdle();
    }

    std::string frontAlertTitle() const
    {
        const auto alert = frontAlert();
        return alert ? alert->title() : "";
    }

    std::vector<std::shared_ptr<ui::Window>> windows;
};

// Payment results by the screen on top ---------------------------------------------------------

struct PayingScreen {
    const char* name;
    std::function<std::shared_ptr<ui::ViewController>()> make;
    bool takesWalletResults;
};

/// The map ordering screen with its payment panel as the last subview; the panel records success.
std::shared_ptr<ui::ViewController> mapWithPanel()
{
    auto map = std::make_shared<IWantMapViewController>(true);
    auto panel = std::make_shared<IwantSelectGodView>();
    panel->playOrderId = "order-9";
    panel->paySuccessBlock = [](const std::string&, bool) {};
    map->view()->addSubview(panel);
    return map;
}

/// Whether the screen acted on a successful payment: it pushed its next screen, its panel
/// finished, or the event page noted the payment.
bool actedOnSuccess(const ui::NavigationController& navigation, ui::ViewController& screen)
{
    if (auto* map = dynamic_cast<IWantMapViewController*>(&screen))
        return map->view()->subviews().empty() ||
               !std::dynamic_pointer_cast<IwantSelectGodView>(map->view()->subviews().back());
    if (auto* event = dynamic_cast<KvrEventDetailViewController*>(&screen))
        return !event->paidType().empty();
    return navigation.viewControllers().size() > 1;
}

const PayingScreen kPayingScreens[] = {
    {"recharge", [] { return std::make_shared<AccountBalanceViewController>(nullptr, "", ""); }, true},
    {"invite", [] { return std::make_shared<InviteTAViewController>(); }, true},
    {"responses", [] { return std::make_shared<SelectGodViewController>(); }, true},
    {"map", mapWithPanel, true},
    {"event order", [] { return std::make_shared<OrderKvrEventViewController>(); }, true},
    {"event page", [] { return std::make_shared<KvrEventDetailViewController>(); }, false},
    {"one responding god", [] { return std::make_shared<SelectGodDetailViewController>(); }, true},
    {"other", [] { return std::make_shared<ui::ViewController>(); }, false},
};

TEST_F(CallbackTest, PaymentSuccessReachesTheScreenThatStartedIt)
{
    for (const auto& paying : kPayingScreens) {
        for (const auto app : {PaymentApp::Wallet, PaymentApp::Messenger}) {
            const bool wallet = app == PaymentApp::Wallet;
            SCOPED_TRACE(std::string(paying.name) + (wallet ? " wallet" : " messenger"));
            auto screen = paying.make();
            auto navigation = showOnTop(screen);
            delegate->pendingPayments().paymentStarted(app, screen);
            if (wallet)
                openWalletResult("9000");
            else
                respond(ResponseKind::Pay, 0);
            const bool expected = wallet ? paying.takesWalletResults : std::string(paying.name) != "other";
            EXPECT_EQ(actedOnSuccess(*navigation, *screen), expected);
            EXPECT_FALSE(delegate->pendingPayments().isPending(app));
        }
    }
}

TEST_F(CallbackTest, WeChatPaySuccessOnTheRechargeScreenPushesPaySuccessWithTheAmount)
{
    auto recharge = std::make_shared<AccountBalanceViewController>(nullptr, "", "");
    recharge->money = "200000.01";
    auto navigation = showOnTop(recharge);
    delegate->pendingPayments().paymentStarted(PaymentApp::Messenger, recharge);
    respond(ResponseKind::Pay, 0);

    auto success = std::dynamic_pointer_cast<PaySuccessViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(success);
    EXPECT_EQ(success->payMoney, "200000.01");
}

TEST_F(CallbackTest, AFailedWalletPaymentShowsTheFailureForOneAndAHalfSeconds)
{
    auto map = mapWithPanel();
    for (const auto& screen : {std::shared_ptr<ui::ViewController>(std::make_shared<InviteTAViewController>()), map}) {
        showOnTop(screen);
        delegate->pendingPayments().paymentStarted(PaymentApp::Wallet, screen);
        openWalletResult("6001");
        const auto& hudHost = screen == map ? *map->view()->subviews().back() : *screen->view();
        const auto hud = ui::ProgressHUD::forView(hudHost);
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->labelText(), "支付失败");
        advance(1.5);
        EXPECT_FALSE(ui::ProgressHUD::forView(hudHost));
    }
}

TEST_F(CallbackTest, TheWalletStatusCountsAsANumberOrANumericText)
{
    const std::vector<std::pair<nlohmann::json, bool>> cases{
        {{{"resultStatus", 9000}}, true},      {{{"resultStatus", 9000.0}}, true},
        {{{"resultStatus", "9000"}}, true},    {{{"resultStatus", " 9000"}}, true},
        {{{"resultStatus", 6001}}, false},     {{{"resultStatus", "x9000"}}, false},
        {{{"resultStatus", nullptr}}, false},  {{{"resultStatus", {{"code", 9000}}}}, false},
        {nlohmann::json::object(), false},     {nlohmann::json::array({9000}), false},
    };
    for (const auto& [result, paid] : cases) {
        SCOPED_TRACE(result.dump());
        auto screen = std::make_shared<InviteTAViewController>();
        auto navigation = showOnTop(screen);
        delegate->pendingPayments().paymentStarted(PaymentApp::Wallet, screen);
        delegate->alipayStandbyResult(result);
        runUntilIdle();
        EXPECT_EQ(actedOnSuccess(*navigation, *screen), paid);
    }
}

TEST_F(CallbackTest, PaymentResultsWithoutAPendingPaymentOrForAnotherScreenAreDropped)
{
    auto starter = std::make_shared<InviteTAViewController>();
    auto navigation = showOnTop(starter);

    openWalletResult("9000"); // nothing pending
    respond(ResponseKind::Pay, -2);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(frontAlert());

    delegate->pendingPayments().paymentStarted(PaymentApp::Wallet, starter);
    delegate->pendingPayments().paymentStarted(PaymentApp::Messenger, starter);
    auto other = std::make_shared<SelectGodViewController>();
    navigation->pushViewController(other, false);
    runUntilIdle();
    openWalletResult("9000");
    respond(ResponseKind::Pay, 0);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Wallet));
    EXPECT_FALSE(delegate->pendingPayments().isPending(PaymentApp::Messenger));
}

// The messenger's other answers ----------------------------------------------------------------

TEST_F(CallbackTest, FailedMessengerResponsesShowTheirAlerts)
{
    struct Case {
        ResponseKind kind;
        int code;
        const char* title; // "" for none
    };
    const Case cases[] = {
        {ResponseKind::Share, -1, "普通错误类型"}, {ResponseKind::Share, -2, ""},
        {ResponseKind::Share, -3, "发送失败"},     {ResponseKind::Share, -4, "授权失败"},
        {ResponseKind::Share, -5, "微信不支持"},   {ResponseKind::Share, -6, ""},
        {ResponseKind::Pay, -2, "取消充值"},       {ResponseKind::Pay, -5, "微信不支持"},
        {ResponseKind::Pay, 7, ""},                {ResponseKind::Auth, -2, "取消登录"},
        {ResponseKind::Auth, -4, "授权失败"},
    };
    std::vector<std::string> codes;
    delegate->setWeChatSendAuthRespBlock([&codes](const std::string& code) { codes.push_back(code); });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.code);
        auto screen = std::make_shared<ui::ViewController>();
        showOnTop(screen);
        delegate->pendingPayments().paymentStarted(PaymentApp::Messenger, screen);
        respond(c.kind, c.code);
        EXPECT_EQ(frontAlertTitle(), c.title);
        if (frontAlert())
            ui::Driver().pressAlertButton(0L);
    }
    EXPECT_TRUE(codes.empty());
}

TEST_F(CallbackTest, AnAuthorisedLoginHandsTheCodeToTheLoginScreen)
{
    std::vector<std::string> codes;
    delegate->setWeChatSendAuthRespBlock([&codes](const std::string& code) { codes.push_back(code); });
    respond(ResponseKind::Auth, 0, "auth-code-1");
    EXPECT_EQ(codes, std::vector<std::string>{"auth-code-1"});
    EXPECT_FALSE(frontAlert());
}

TEST_F(CallbackTest, ASuccessfulShareIsReportedAnnouncedAndConfirmed)
{
    ns::UserDefaults::standardUserDefaults().setString("feed", "LAST_SHARE_CONTENT_TYPE");
    std::vector<std::string> posted;
    auto& centre = ns::NotificationCenter::defaultCenter();
    const auto shared = centre.addObserver("ShareSuccess", [&](const ns::Notification& n) { posted.push_back(n.name); });
    const auto reload = centre.addObserver("ReloadTableViewData", [&](const ns::Notification& n) { posted.push_back(n.name); });

    respond(ResponseKind::Share, 0);
    EXPECT_EQ(posted, (std::vector<std::string>{"ShareSuccess", "ReloadTableViewData"}));
    EXPECT_EQ(frontAlertTitle(), "分享成功");
    const auto report = transport->receivedFor("FinishedShareSns").back().body;
    EXPECT_EQ(report["token"], testSettings().guestToken);
    EXPECT_EQ(report["sns_platform"], "wx");
    EXPECT_EQ(report["content_type"], "feed");
}

// Activation ------------------------------------------------------------------------------------

TEST_F(CallbackTest, TheTagListIsFetchedWhenItIsMoreThanSevenDaysFromNowEitherWay)
{
    ASSERT_EQ(sentCount("GetTagList"), 1u); // the first activation after install
    EXPECT_EQ(transport->receivedFor("GetTagList").back().body["token"], "");

    transport->reply("GetTagList", FakeTransport::json({{"code", 8000}, {"result", {"开黑", "上分"}}}));
    const auto reactivateAt = [this](ns::Date now) {
        setNow(now);
        ui::Application::shared().resignActive();
        ui::Application::shared().becomeActive();
        runUntilIdle();
    };
    constexpr double kWeek = 7 * 86400;
    const ns::Date firstFetch = ns::Date::now();
    reactivateAt(firstFetch.dateByAddingTimeInterval(kWeek));
    reactivateAt(firstFetch.dateByAddingTimeInterval(-kWeek));
    EXPECT_EQ(sentCount("GetTagList"), 1u);

    const ns::Date secondFetch = firstFetch.dateByAddingTimeInterval(kWeek + 1);
    reactivateAt(secondFetch);
    EXPECT_EQ(sentCount("GetTagList"), 2u);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getTagListCache().tagList,
              (std::vector<std::string>{"开黑", "上分"}));

    transport->reply("GetTagList", FakeTransport::json({{"code", "8001"}, {"result", {"x"}}}));
    reactivateAt(secondFetch.dateByAddingTimeInterval(-kWeek - 1));
    EXPECT_EQ(sentCount("GetTagList"), 3u);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getTagListCache().tagList.size(), 2u); // other codes change nothing
}

} // namespace
} // namespace kvr::test

#pragma once
// The harness of the sign-in flow's screens: the sign-in navigation presented over a host screen in
// a key window, the fake transport (calls nobody scripted fail), fresh outside services, and readers
// of what the user sees (HUD texts, alerts) and what was recorded (analytics events).
#include "app/AppTest.h"

#include "AppDelegate.h"
#include "Navigation/NewSplashScreenNavigationController.h"
#include "TransportImageFetcher.h"
#include "TransportPageLoader.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "support/FakeTransport.h"

#include "foundation/Files.h"
#include "services/SharedServices.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/common/OpenUrlPath.h"
#include "services/social/MessengerAppClient.h"
#include "services/social/SocialLoginClient.h"
#include "services/im/ChatClient.h"
#include "ui/AlertView.h"
#include "ui/MessageView.h"
#include "ui/ProgressHUD.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace kvr::test {

class SignInFlowTest : public AppTest {
protected:
    static constexpr char kUserToken[] = "9f86d081884c7d659a2feaa0c55ad015";

    void SetUp() override
    {
        AppTest::SetUp();
        resetServices();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
        ui::WebView::setPageLoader(std::make_shared<TransportPageLoader>());
        ui::WebImage::shared().setFetcher(std::make_shared<TransportImageFetcher>());
        // Outside apps answer through the application delegate, as in the running app.
        svc::OpenUrlPath::install([](const std::string& url) { AppDelegate::shared().handleOpenURL(url); });
        host = std::make_shared<ui::ViewController>();
        window = show(host);
    }

    void TearDown() override
    {
        svc::OpenUrlPath::uninstall();
        host.reset();
        window.reset();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// The sign-in flow over the host, the sign-in screen at its root and `pushed` (if any) on top.
    std::shared_ptr<NewSplashScreenViewController> presentFlow(const ui::ViewControllerPtr& pushed = nullptr)
    {
        signIn = std::make_shared<NewSplashScreenViewController>();
        navigation = std::make_shared<NewSplashScreenNavigationController>(signIn);
        host->presentViewController(navigation, false);
        if (pushed)
            navigation->pushViewController(pushed, false);
        runUntilIdle();
        return signIn;
    }

    /// Fresh outside services and IM service, set up as the launch does: analytics started, the
    /// messenger app registered.
    static void resetServices()
    {
        KvrZazService::resetSharedInstance();
        svc::resetSharedServices();
        svc::analytics::AnalyticsClient::shared().startWithAppkey("test", svc::analytics::ReportPolicy::Batch, "");
        svc::social::MessengerAppClient::shared().registerApp(KvrSettings::current()->weChatAppId);
    }

    bool flowClosed() const { return host->presentedViewController() == nullptr; }
    ui::ViewControllerPtr topScreen() const { return navigation->topViewController(); }

    /// A user record as the service sends it (its session and the user's public id alike here).
    static nlohmann::json user(const std::string& token = kUserToken, const std::string& mobile = "13800138000")
    {
        return {{"token", token}, {"user_token", token}, {"mobile", mobile}, {"nickname", "小柯"}, {"is_signed", "1"}, {"source", "APP"}, {"is_have_yueorder", "0"}};
    }
    static FakeTransport::Reply answer(const std::string& code, const nlohmann::json& result = "", const std::string& msg = "")
    {
        return FakeTransport::envelope(result, code, msg);
    }

    /// The analytics events recorded so far, in order.
    static std::vector<std::string> events()
    {
        std::vector<std::string> recorded;
        std::istringstream lines(ns::Files::read(svc::analytics::AnalyticsClient::logPath()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("kind", "") == "event")
                recorded.push_back(entry.value("event", ""));
        }
        return recorded;
    }
    static std::string imAccount() { return svc::im::ChatClient::sharedClient().loginManager().currentAccount(); }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<NewSplashScreenViewController> signIn;
    std::shared_ptr<NewSplashScreenNavigationController> navigation;
};

} // namespace kvr::test

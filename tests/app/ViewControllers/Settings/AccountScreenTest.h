#pragma once
// The harness of the account screens: a signed-in session, a tab bar whose Message tab holds the
// conversation list and whose Me tab (selected) holds its root screen, the fake transport (calls
// nobody scripted fail), and readers of the HUD texts and alerts on screen.
#include "app/AppTest.h"

#include "KvrNestCacheManager.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "support/FakeObjectStore.h"
#include "support/FakeTransport.h"

#include "net/NetworkConfig.h"
#include "services/SharedServices.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"

#include <nlohmann/json.hpp>

namespace kvr::test {

class AccountScreenTest : public AppTest {
protected:
    static constexpr char kUserToken[] = "9f86d081884c7d659a2feaa0c55ad015";

    void SetUp() override
    {
        AppTest::SetUp();
        svc::resetSharedServices();
        KvrNestCacheManager::resetDefaultManager();
        KvrRecordStore::configureDefaultDatabase();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
        store = FakeObjectStore::install(transport);
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(std::string(kUserToken));
        session.setUser_token(std::string(kUserToken));
        session.setMobile(std::string("13800138000"));
        conversations = std::make_shared<MessageListViewController>();
        aboutMe = std::make_shared<AboutMeViewController>();
        meTab = std::make_shared<ui::NavigationController>(aboutMe);
        std::vector<ui::ViewControllerPtr> tabs;
        for (int index = 0; index < 3; ++index)
            tabs.push_back(std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>()));
        tabs.push_back(std::make_shared<ui::NavigationController>(conversations));
        tabs.push_back(meTab);
        tabBar = std::make_shared<ui::TabBarController>();
        tabBar->setViewControllers(tabs);
        tabBar->setSelectedIndex(4);
        window = show(tabBar);
    }

    void TearDown() override
    {
        window.reset();
        tabBar.reset();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// Pushes `screen` on the Me tab without animation and lets it settle.
    template <typename Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen)
    {
        meTab->pushViewController(screen, false);
        driver.settle();
        return screen;
    }
    ui::ViewControllerPtr topScreen() const { return meTab->topViewController(); }

    static FakeTransport::Reply answer(const std::string& code, const std::string& msg = "", const nlohmann::json& result = "")
    {
        return FakeTransport::envelope(result, code, msg);
    }
    /// The body of the last call of `method`.
    nlohmann::json lastBody(const std::string& method) const
    {
        const auto calls = transport->receivedFor(method);
        return calls.empty() ? nlohmann::json() : calls.back().body;
    }

    std::shared_ptr<FakeTransport> transport;
    /// The object store behind uploads (by default it stores every picture).
    std::shared_ptr<FakeObjectStore> store;
    std::shared_ptr<MessageListViewController> conversations;
    std::shared_ptr<AboutMeViewController> aboutMe;
    std::shared_ptr<ui::NavigationController> meTab;
    std::shared_ptr<ui::TabBarController> tabBar;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

} // namespace kvr::test

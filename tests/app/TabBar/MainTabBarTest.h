#pragma once
// The tab bar on screen with a logged-in IM client, scripted replies for every remote method it
// calls (failing ones unless a test says otherwise) and a recorded process exit.
#include "MainTabBarController.h"
#include "Models/Records/KvrRecordStore.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "support/SeedAccount.h"

#include "services/SharedServices.h"
#include "services/im/ChatServer.h"
#include "ui/Driver.h"

namespace kvr::test {

class MainTabBarTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        svc::resetSharedServices();
        KvrRecordStore::configureDefaultDatabase();
        transport = FakeTransport::install();
        for (const char* route : {"GetAppSettings", "ShowShareInfo", "GetDongTaiBadgeForIOS", "GetCertList",
                                  "GetLastVersion", "SetUserLivings", "GetActiveToFace", "UserUploadPosition", "GetMemberInfo"})
            transport->reply(route, FakeTransport::json({{"code", "8001"}, {"msg", "refused"}}));
        // The home tab's lists, the order screens the centre button opens, the notice channels and
        // the identity an opened chat asks for: no answer from the network.
        for (const char* route : {"GetCategoryList", "GetTop100GodList", "GetCityListFor306", "GetCityList", "GetCityCategoryList",
                                  "GetUserFavoritePoi", "CustomerGetResponseList", "CancelRidIro", "GodGetRequestList",
                                  "GetChatUserIdentity", "GetIncNotify"})
            transport->reply(route, FakeTransport::failure());
        ui::Application::shared().setExitHandler([this](int status) { exits.push_back(status); });
    }

    void TearDown() override
    {
        tabBar.reset();
        window.reset();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// A user session, with its IM account logged in.
    void logIn(const std::string& token = kUserToken)
    {
        MySelfSingleton::sharedInstance().setToken(token);
        MySelfSingleton::sharedInstance().setUser_token(token);
        auto& client = svc::im::ChatClient::sharedClient();
        client.loginManager().login(token, "123456", nullptr);
        runUntilIdle();
    }

    void visit() { MySelfSingleton::touristLogin(); }

    /// The tab bar, loaded and on screen.
    MainTabBarController& showTabBar()
    {
        tabBar = std::make_shared<MainTabBarController>();
        window = show(tabBar);
        return *tabBar;
    }

    svc::im::ChatServer imServer() { return svc::im::ChatServer(svc::im::ChatClient::sharedClient()); }

    static nlohmann::json ok(nlohmann::json result) { return {{"code", "8000"}, {"result", std::move(result)}}; }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<MainTabBarController> tabBar;
    std::shared_ptr<ui::Window> window;
    std::vector<int> exits;
};

} // namespace kvr::test

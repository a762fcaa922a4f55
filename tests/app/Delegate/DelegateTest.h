#pragma once
// The base of the application delegate's tests: outside-service clients, caches and the session
// start fresh, requests go to a fake transport, and launch() runs the program's entry on the
// test's data root. relaunch() starts the process again on the same data root.
#include "AppDelegate.h"
#include "KvrNestCacheManager.h"

#include "app/AppTest.h"
#include "net/NetworkConfig.h"
#include "services/SharedServices.h"
#include "store/Database.h"
#include "support/FakeTransport.h"
#include "ui/Driver.h"

namespace kvr::test {

class DelegateTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        forgetProcessState();
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
        for (const char* method : {"UserUploadPosition", "GetTagList", "SetUserLivings", "FinishedShareSns"})
            transport->reply(method, FakeTransport::json({{"code", "8000"}, {"result", nlohmann::json::array()}}));
    }

    void TearDown() override
    {
        delegate.reset();
        forgetProcessState();
        AppTest::TearDown();
    }

    AppDelegate& launch(const nlohmann::json& options = nlohmann::json::object())
    {
        delegate = AppDelegate::runApplication(options);
        runUntilIdle();
        return *delegate;
    }

    AppDelegate& relaunch()
    {
        delegate.reset();
        ui::Application::resetShared();
        forgetProcessState();
        net::NetworkConfig::shared().setTransport(transport);
        return launch();
    }

    /// A signed-in user archived by an earlier run.
    static void archiveSignedInUser(const std::string& token)
    {
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(token);
        session.setUser_token(token);
        session.setNickname("小林");
        session.setGender("1");
        session.setAvatar("http://img/a.jpg");
        session.setBirthday("1990-03-04");
        session.archive();
        MySelfSingleton::resetSharedInstance();
    }

    size_t sentCount(std::string_view method) const { return transport->receivedFor(method).size(); }

    std::shared_ptr<ui::AlertView> frontAlert() const { return ui::Driver().findFirst<ui::AlertView>(); }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<AppDelegate> delegate;

private:
    static void forgetProcessState()
    {
        svc::resetSharedServices();
        KvrNestCacheManager::resetDefaultManager();
        MySelfSingleton::resetSharedInstance();
        store::Database::resetDefault();
    }
};

} // namespace kvr::test

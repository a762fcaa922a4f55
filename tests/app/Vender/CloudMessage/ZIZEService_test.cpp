/*
 * Checks that each service class has one instance while the manager is started, and that
 * application notices reach the instances made so far. A service is made when it is first asked
 * for between start and destory; outside that span the answer is null. The recording class writes
 * one word for each callback into a list shared by the whole process, which SetUp clears, and the
 * tests compare that list in order.
 */
#include "app/AppTest.h"

#include "Vender/CloudMessage/KvrMessage/Util/ZIZEService.h"

#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

struct ServiceEvents {
    std::vector<std::string> events;
};

// The list lives in a function because the services are made by the registry and get no reference
// to the test.
ServiceEvents& heardServiceEvents()
{
    static ServiceEvents heard;
    return heard;
}

class RecordingService : public ZIZEService {
public:
    void onCleanData() override { heardServiceEvents().events.push_back("clean"); }
    void onReceiveMemoryWarning() override { heardServiceEvents().events.push_back("memory"); }
    void onEnterBackground() override { heardServiceEvents().events.push_back("background"); }
    void onEnterForeground() override { heardServiceEvents().events.push_back("foreground"); }
    void onAppWillTerminate() override { heardServiceEvents().events.push_back("terminate"); }
};

// Overrides nothing, which shows that the base callbacks suffice, and serves as a second class to
// set apart from the first.
class QuietService : public ZIZEService {};

class ZIZEServiceTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        heardServiceEvents().events.clear();
        // Drops the shared manager with its services, so that no instance from an earlier test can
        // hear a notice in this one.
        ZIZEServiceManager::resetSharedManager();
    }
    void TearDown() override
    {
        ZIZEServiceManager::resetSharedManager();
        svc::resetSharedServices();
        AppTest::TearDown();
    }
};

TEST_F(ZIZEServiceTest, OneInstancePerClassFromStartToDestory)
{
    auto& manager = ZIZEServiceManager::sharedManager();
    EXPECT_EQ(ZIZEService::sharedInstance<RecordingService>(), nullptr) << "no registry before start";

    // Done before start, so the manager starts with an account logged in.
    svc::im::ChatClient::sharedClient().loginManager().login("acc1", "402816", [](const auto&) {});
    runUntilIdle();
    manager.start();
    const auto first = ZIZEService::sharedInstance<RecordingService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ZIZEService::sharedInstance<RecordingService>(), first);
    // Both are cast to the common base so that two pointers of different classes can be compared.
    EXPECT_NE(std::static_pointer_cast<ZIZEService>(ZIZEService::sharedInstance<QuietService>()),
              std::static_pointer_cast<ZIZEService>(first));
    first->start();

    // Ending the registry tells each service to clean its data, once, before it is let go.
    manager.destory();
    EXPECT_THAT(heardServiceEvents().events, testing::ElementsAre("clean"));
    EXPECT_EQ(ZIZEService::sharedInstance<RecordingService>(), nullptr);
    manager.start();
    // `first` still holds the old object, so the new one can't lie at the same address and the
    // comparison is reliable.
    EXPECT_NE(ZIZEService::sharedInstance<RecordingService>(), first);
}

TEST_F(ZIZEServiceTest, ApplicationNoticesReachTheServicesMadeSoFar)
{
    auto& manager = ZIZEServiceManager::sharedManager();
    auto& application = ui::Application::shared();
    // Sent before start, when no service exists, so nothing may be recorded.
    application.receiveMemoryWarning();
    EXPECT_TRUE(heardServiceEvents().events.empty());

    manager.start();
    // Called only for its effect: without it no instance would exist and the notices below would
    // find no listener.
    ZIZEService::sharedInstance<RecordingService>();
    // Launching records nothing of its own; the four notices after it give the four words, with
    // becomeActive heard as "foreground".
    application.launch();
    application.receiveMemoryWarning();
    application.enterBackground();
    application.becomeActive();
    application.terminate();
    EXPECT_THAT(heardServiceEvents().events, testing::ElementsAre("memory", "background", "foreground", "terminate"));
}

} // namespace
} // namespace kvr::test

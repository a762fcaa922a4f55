// The link to the stand-in's IM side while the service restarts under a running client: the link's
// polls and pauses run on the test's clock, its calls are answered by an IM service in this
// process, which the test stops and starts again. The client logs in again, keeps its chat and
// gets what waited for it.
#include "shell/ImServiceLink.h"

#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "devserver/ImEndpoint.h"
#include "devserver/ImService.h"
#include "devserver/World.h"
#include "net/NetworkConfig.h"
#include "net/Transport.h"
#include "services/im/ChatClient.h"

#include "main/InProcessRoutes.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kvr::shell {
namespace {

constexpr const char* kRestartUser = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kRestartFriend = "5304";                          // 小林, a person of the world
constexpr const char* kRestartEndpoint = "http://127.0.0.1:8035/im";
constexpr const char* kRestartSession = "a-session-of-this-device"; // what signing in handed the device

class ImServiceRestartTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        KvrSettings::setCurrent(KvrSettings::load(KvrSettings::defaultPath()));
        net::NetworkConfig::shared().setTransport(transport);
        svc::im::ChatClient::resetSharedClient();
        MySelfSingleton::sharedInstance().setToken(kRestartSession);
        startTheService();
    }

    void TearDown() override
    {
        ImServiceLink::stop();
        transport->answer = nullptr;
        svc::im::ChatClient::resetSharedClient();
        MySelfSingleton::resetSharedInstance();
        PlatformTest::TearDown();
    }

    /// A service that knows no IM session and holds no event, on the same world, where the user
    /// logs in with the session his sign-in handed the device.
    void startTheService()
    {
        service = std::make_unique<devserver::ImService>(*directory, devserver::ImSettings{KvrSettings::current()->imLoginToken, {}});
        service->logInAccountsBySession([](const std::string& account, const std::string& credential) {
            return account == kRestartUser && credential == kRestartSession;
        });
        transport->answer = [this](const std::string& route, const test::InProcessRoutes::Fields& fields) {
            return devserver::answerImRoute(*service, route, [&fields](const char* key) { return test::InProcessRoutes::field(fields, key); });
        };
    }

    void stopTheService()
    {
        transport->answer = nullptr;
        service.reset();
    }

    std::vector<std::string> chatWithTheFriend()
    {
        std::vector<std::string> texts;
        for (const auto& message : svc::im::ChatClient::sharedClient().conversationManager().messagesInSession(
                 {kRestartFriend, svc::im::SessionType::P2P}, nullptr, 20))
            texts.push_back(message->text);
        return texts;
    }

    std::shared_ptr<test::InProcessRoutes> transport = std::make_shared<test::InProcessRoutes>();
    devserver::World world{devserver::defaultFixturesFolder()};
    std::unique_ptr<devserver::ImDirectory> directory = devserver::worldImDirectory(world);
    std::unique_ptr<devserver::ImService> service;
};

TEST_F(ImServiceRestartTest, AfterARestartTheClientLogsInAgainKeepsItsChatAndGetsWhatWaited)
{
    svc::im::ChatClient::sharedClient().loginManager().login(kRestartUser, "token", nullptr);
    ImServiceLink::start(kRestartEndpoint);
    advance(1);
    ASSERT_EQ(service->loggedInAccounts(), std::vector<std::string>{kRestartUser}) << "the link logged in";
    ASSERT_EQ(service->write(kRestartFriend, kRestartUser, "在吗？"), devserver::imcodes::kOk);
    advance(1);
    EXPECT_EQ(chatWithTheFriend(), std::vector<std::string>{"在吗？"});

    stopTheService();
    advance(10); // reads fail, each followed by a pause
    EXPECT_EQ(chatWithTheFriend(), std::vector<std::string>{"在吗？"}) << "nothing is lost while the service is away";

    startTheService();
    ASSERT_EQ(service->write(kRestartFriend, kRestartUser, "刚才断线了"), devserver::imcodes::kOk);
    EXPECT_TRUE(service->loggedInAccounts().empty());
    advance(ImServiceLink::kRetrySeconds + 2 * ImServiceLink::kPollSeconds);
    // The new service does not know the old session: the link logs in again and reads what waited.
    advance(1);
    EXPECT_EQ(service->loggedInAccounts(), std::vector<std::string>{kRestartUser});
    EXPECT_EQ(chatWithTheFriend(), (std::vector<std::string>{"在吗？", "刚才断线了"}));
}

} // namespace
} // namespace kvr::shell

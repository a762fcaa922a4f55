// The link to the stand-in's IM side while the service restarts under a running client: the link's
// polls and pauses run on the test's clock, its calls are answered by an IM service in this
// process, which the test stops and starts again. The client logs in again, keeps its chat and
// gets what waited for it.
#include "shell/ImServiceLink.h"

#include "KvrSettings.h"
#include "devserver/ImEndpoint.h"
#include "devserver/ImService.h"
#include "devserver/World.h"
#include "net/NetworkConfig.h"
#include "net/Transport.h"
#include "services/im/ChatClient.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kvr::shell {
namespace {

constexpr const char* kRestartUser = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kRestartFriend = "5304";                          // 小林, a person of the world
constexpr const char* kRestartEndpoint = "http://127.0.0.1:8035/im";

// The fields of a multipart form as the request layer writes them (text fields only).
std::map<std::string, std::string> formFields(const net::HttpExchange& exchange)
{
    std::string boundary;
    for (const auto& [name, value] : exchange.headers)
        if (const auto at = value.find("boundary="); name == "Content-Type" && at != std::string::npos)
            boundary = "--" + value.substr(at + 9);
    std::map<std::string, std::string> fields;
    for (auto at = exchange.body.find(boundary); !boundary.empty() && at != std::string::npos;) {
        const auto next = exchange.body.find(boundary, at + boundary.size());
        const auto part = exchange.body.substr(at + boundary.size(), next == std::string::npos ? 0 : next - at - boundary.size());
        const auto name = part.find("name=\"");
        const auto headerEnd = part.find("\r\n\r\n");
        if (name != std::string::npos && headerEnd != std::string::npos && part.size() >= headerEnd + 6)
            fields[part.substr(name + 6, part.find('"', name + 6) - name - 6)] = part.substr(headerEnd + 4, part.size() - headerEnd - 6);
        at = next;
    }
    return fields;
}

// The wire to an IM service in this process: each call is answered by the service's routes, or
// fails as a refused connection while the service is stopped.
class InProcessImTransport final : public net::Transport {
public:
    void send(net::HttpExchange exchange, Completion completion) override
    {
        net::HttpResult result;
        if (!service) {
            result.failure = net::TransportFailure{net::TransportFailure::Kind::Network, "connection refused"};
            completion(std::move(result));
            return;
        }
        const auto fields = formFields(exchange);
        const auto route = exchange.url.substr(exchange.url.rfind('/'));
        const auto answer = devserver::answerImRoute(*service, route, [&fields](const char* key) {
            const auto found = fields.find(key);
            return found == fields.end() ? std::string() : found->second;
        });
        result.status = 200;
        result.contentType = "application/json";
        result.body = answer.dump();
        completion(std::move(result));
    }

    devserver::ImService* service = nullptr;
};

class ImServiceRestartTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        KvrSettings::setCurrent(KvrSettings::load(KvrSettings::defaultPath()));
        net::NetworkConfig::shared().setTransport(transport);
        svc::im::ChatClient::resetSharedClient();
        startTheService();
    }

    void TearDown() override
    {
        ImServiceLink::stop();
        transport->service = nullptr;
        svc::im::ChatClient::resetSharedClient();
        PlatformTest::TearDown();
    }

    /// A service that knows no session and holds no event, on the same world.
    void startTheService()
    {
        service = std::make_unique<devserver::ImService>(*directory, devserver::ImSettings{KvrSettings::current()->imLoginToken, {}});
        transport->service = service.get();
    }

    void stopTheService()
    {
        transport->service = nullptr;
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

    std::shared_ptr<InProcessImTransport> transport = std::make_shared<InProcessImTransport>();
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

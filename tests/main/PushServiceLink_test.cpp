// The link to the stand-in's push route: its polls run on the test's clock and are answered by a
// push sender in this process. What the sender sent to the push client's alias reaches the app's
// push handler through the push client's own delivery, each message once and in order.
#include "shell/PushServiceLink.h"

#include "devserver/PushSender.h"
#include "net/NetworkConfig.h"
#include "services/push/PushClient.h"

#include "main/InProcessRoutes.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvr::shell {
namespace {

constexpr const char* kPushEndpoint = "http://127.0.0.1:8035/push";

// The app's push handler: the type of every custom message it was handed.
class HeardTypes final : public svc::push::PushDelegate {
public:
    svc::push::DropReason didReceiveCustomMessage(const nlohmann::json& userInfo) override
    {
        types.push_back(userInfo["extras"].value("type", ""));
        return std::nullopt;
    }

    std::vector<std::string> types;
};

nlohmann::json customMessage(const std::string& type) { return {{"extras", {{"type", type}}}}; }

class PushServiceLinkTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        net::NetworkConfig::shared().setTransport(transport);
        serviceAnswers();
        svc::push::PushClient::shared().setDelegate(heard);
        PushServiceLink::start(kPushEndpoint);
    }

    void TearDown() override
    {
        PushServiceLink::stop();
        svc::push::PushClient::resetShared();
        PlatformTest::TearDown();
    }

    void serviceAnswers()
    {
        transport->answer = [this](const std::string& route, const test::InProcessRoutes::Fields& fields) {
            ++polls;
            return devserver::answerPushRoute(sender, route, [&fields](const char* key) { return test::InProcessRoutes::field(fields, key); });
        };
    }

    static void signedInAs(const std::string& alias) { svc::push::PushClient::shared().setTags({"iOS"}, alias, nullptr); }

    void poll() { advance(PushServiceLink::kPollSeconds); }

    std::shared_ptr<test::InProcessRoutes> transport = std::make_shared<test::InProcessRoutes>();
    devserver::PushSender sender;
    std::shared_ptr<HeardTypes> heard = std::make_shared<HeardTypes>();
    int polls = 0;
};

TEST_F(PushServiceLinkTest, WhatTheServiceSentToTheAliasArrivesOnceAndInOrder)
{
    sender.sendCustomMessage("token-a", customMessage("user_opened_client"));
    poll();
    EXPECT_EQ(polls, 0) << "no alias, no poll";
    EXPECT_TRUE(heard->types.empty());

    // Signed in: what waited for the alias arrives, then what is sent meanwhile, each once.
    signedInAs("token-a");
    poll();
    EXPECT_EQ(heard->types, std::vector<std::string>{"user_opened_client"});
    sender.sendCustomMessage("token-a", customMessage("received_coupon"));
    sender.sendCustomMessage("token-b", customMessage("dongtai_created"));
    sender.sendCustomMessage("token-a", customMessage("god_confirmed_order"));
    poll();
    poll();
    EXPECT_EQ(heard->types, (std::vector<std::string>{"user_opened_client", "received_coupon", "god_confirmed_order"}));

    // Another account: its own messages from its first, none of the one before.
    heard->types.clear();
    signedInAs("token-b");
    sender.sendCustomMessage("token-a", customMessage("buyer_canceled_order"));
    poll();
    EXPECT_EQ(heard->types, std::vector<std::string>{"dongtai_created"});
}

TEST_F(PushServiceLinkTest, AServiceAwayOrAMalformedAnswerLosesNothingThatWasSent)
{
    signedInAs("token-a");
    transport->answer = nullptr;
    sender.sendCustomMessage("token-a", customMessage("received_coupon"));
    poll();
    poll();
    EXPECT_TRUE(heard->types.empty());
    // Back after its pause: what waited arrives.
    serviceAnswers();
    advance(PushServiceLink::kRetrySeconds + PushServiceLink::kPollSeconds);
    EXPECT_EQ(heard->types, std::vector<std::string>{"received_coupon"});

    // Answers of the wrong shape deliver nothing and stop nothing.
    const nlohmann::json malformed[] = {
        {{"code", "200"}, {"messages", {{{"seq", 9}, {"user_info", customMessage("a string code")}}}}},
        {{"code", 200}, {"messages", "none"}},
        {{"code", 200}, {"messages", {{{"seq", "9"}, {"user_info", customMessage("a text number")}}, 7, nullptr}}},
        nlohmann::json::array(),
    };
    for (const auto& answer : malformed) {
        transport->answer = [&answer](const std::string&, const test::InProcessRoutes::Fields&) { return answer; };
        advance(PushServiceLink::kRetrySeconds + PushServiceLink::kPollSeconds);
    }
    EXPECT_EQ(heard->types, std::vector<std::string>{"received_coupon"});
    serviceAnswers();
    sender.sendCustomMessage("token-a", customMessage("god_refused_order"));
    advance(PushServiceLink::kRetrySeconds + PushServiceLink::kPollSeconds);
    EXPECT_EQ(heard->types, (std::vector<std::string>{"received_coupon", "god_refused_order"}));
}

} // namespace
} // namespace kvr::shell

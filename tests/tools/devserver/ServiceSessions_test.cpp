// Sessions as the wire meets them: signing in gives a session of its own, every call acts as the
// account of its session, and a person's public id, as the lists show it, signs no one in.
#include "devserver/DevServer.h"
#include "devserver/WorldCheck.h"
#include "devserver/WorldPeople.h"

#include "foundation/Digest.h"
#include "support/PlatformTest.h"
#include "tools/devserver/FaultReport.h"
#include "tools/devserver/SignedCall.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <set>

namespace devserver {
namespace {

constexpr const char* kSessionsSecret = "0123456789abcdefghijklmnopqrstuvwxyz";
// 小柯 (13800138000) and the account of 13900008000, both with the seed's password.
constexpr const char* kSessionsKe = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kSessionsKesMobile = "13800138000";
constexpr const char* kSessionsOthersMobile = "13900008000";

class ServiceSessionsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        Options options;
        options.signatureSecret = kSessionsSecret;
        server = std::make_unique<DevServer>(options);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start());
    }

    nlohmann::json call(const std::string& method, const nlohmann::json& body)
    {
        const auto reply = test::signedCall(*client, kSessionsSecret, method, body);
        return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
    }

    /// The record a sign-in of `mobile` answers with.
    nlohmann::json signIn(const std::string& mobile)
    {
        const auto reply = call("SignIn", {{"mobile", mobile}, {"password", ns::Digest::md5Hex("123456")}});
        EXPECT_EQ(textOf(reply, "code"), "8000") << mobile;
        return reply.value("result", nlohmann::json::object());
    }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ServiceSessionsTest, SigningInGivesASessionOfItsOwnThatActsAsTheAccount)
{
    const auto first = signIn(kSessionsKesMobile);
    const auto second = signIn(kSessionsKesMobile); // another device
    const auto session = textOf(first, "token");
    EXPECT_EQ(textOf(first, "user_token"), kSessionsKe);
    EXPECT_NE(session, kSessionsKe);
    EXPECT_EQ(session.size(), 32u);
    EXPECT_NE(textOf(second, "token"), session);
    for (const auto& device : {first, second}) {
        const auto member = call("GetMemberInfo", {{"token", device["token"]}});
        ASSERT_EQ(textOf(member, "code"), "8000");
        EXPECT_EQ(member["result"]["token"], device["token"]) << "the record carries the caller's own session";
        EXPECT_EQ(textOf(member["result"], "user_token"), kSessionsKe);
        EXPECT_EQ(textOf(member["result"], "nickname"), "小柯");
    }
    // Logging out ends that session.
    ASSERT_EQ(textOf(call("Logout", {{"token", session}}), "code"), "8000");
    EXPECT_EQ(textOf(call("GetMemberInfo", {{"token", session}}), "code"), "10001");
}

TEST_F(ServiceSessionsTest, AListedIdUsedAsASessionIsRefused)
{
    const auto session = textOf(signIn(kSessionsOthersMobile), "token");
    // Who the lists show him as: 小柯 found by name, and the nearby people.
    std::set<std::string> listed;
    for (const auto& row : call("SearchUser", {{"token", session}, {"keyword", "小柯"}}).value("result", nlohmann::json::array()))
        listed.insert(tokenOfListing(row));
    ASSERT_TRUE(listed.contains(kSessionsKe));
    const auto near = call("GetNearUsers", {{"token", session}, {"lat", "31.2304"}, {"lng", "121.4737"}, {"pageno", "0"}});
    for (const auto& row : near.value("result", nlohmann::json::array()))
        listed.insert(tokenOfListing(row));
    ASSERT_GT(listed.size(), 3u);
    const char* const methods[] = {"GetMemberInfo", "GetKvrLocalAccountJournal", "UpdateUserInfo", "GetUserProfile"};
    for (const auto& id : listed)
        for (const char* method : methods) {
            const auto reply = call(method, {{"token", id}, {"user_token", id}, {"keyname", "sign"}, {"keyvalue", "x"}});
            EXPECT_EQ(textOf(reply, "code"), "10001") << method << " as " << id;
        }
    // Nothing changed for 小柯: his signature line is his own.
    const auto own = signIn(kSessionsKesMobile);
    EXPECT_NE(textOf(own, "sign"), "x");
}

TEST_F(ServiceSessionsTest, NoReplyToOneAccountShowsTheSessionOfAnother)
{
    World world(defaultFixturesFolder());
    EXPECT_EQ(test::faultReport(auditWorldSessions(world, defaultFixturesFolder())), "");
}

} // namespace
} // namespace devserver

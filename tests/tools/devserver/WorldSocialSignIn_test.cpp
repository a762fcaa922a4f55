// Signing in with a WeChat or QQ identity: a bound identity signs in as its account, an unbound
// one is told to sign up, signing up binds it to the mobile's account or opens one, and an
// identity or an account binds once.
#include "devserver/World.h"
#include "devserver/WorldAccountRecords.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/TextedCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace devserver {
namespace {

using test::code;

// Drives the check and sign-up calls of both networks through one table of names, so the same
// steps cover WeChat and QQ. `bind` tries a mobile with a texted code; when the number has no
// account, `open` sends the same method again with a profile. `signsInAs` then asks the world
// afresh, which shows what a refusal or a success left behind.
constexpr const char* kBoundAccount = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, bound to a WeChat identity
constexpr const char* kBoundUnionId = "o6_bmasdasdsad6_2sgVt7hMZOPfL";
constexpr const char* kUnboundMobile = "13800138001"; // 阿晴's, bound to no identity
constexpr const char* kUnboundAccount = "c4ca4238a0b923820dcc509a6f75849b";
constexpr std::time_t kSocialNow = 1716170400;

// What differs between the networks, kept as data. The identity's field can change from one call
// to the other, union_id and then wechat_unionid for WeChat, and each network's code is texted for
// a purpose of its own.
struct Network {
    const char* check;
    const char* checkField;
    const char* signUp;
    const char* signUpField;
    const char* codePurpose;
};
const Network kNetworks[] = {{"CheckWeChatUser", "union_id", "WechatSignUp", "wechat_unionid", "7"},
                             {"CheckQQUser", "qq_openid", "QQSignUp", "qq_openid", "8"}};

class WorldSocialSignInTest : public test::WorldCallTest {
protected:
    WorldSocialSignInTest() : WorldCallTest(kSocialNow) {}

    nlohmann::json check(const Network& network, const std::string& identity) { return call(network.check, {{network.checkField, identity}}); }

    /// The token the identity signs in as; "" when it is told to sign up.
    std::string signsInAs(const Network& network, const std::string& identity)
    {
        const auto reply = check(network, identity);
        EXPECT_EQ(code(reply), "8000") << reply;
        // `member_info` is read only when `isExist` is 1: on a const json, [] with an absent key
        // is undefined.
        return textOf(reply["result"], "isExist") == "1" ? textOf(reply["result"]["member_info"], "token") : std::string();
    }

    /// The code texted to `mobile` for the network's sign-up.
    std::string texted(const Network& network, const char* mobile) { return test::textedCode(*world, mobile, network.codePurpose); }

    /// The first step, with `typed` as the code, else with one texted for it.
    nlohmann::json bind(const Network& network, const std::string& identity, const char* mobile, std::optional<std::string> typed = std::nullopt)
    {
        // With nothing typed, a new text is asked for on every call; `typed` lets a test send a
        // wrong code or use one code for both steps.
        const auto vericode = typed ? *typed : texted(network, mobile);
        return call(network.signUp, {{"mobile", mobile}, {"sign_type", "1"}, {"vericode", vericode}, {network.signUpField, identity},
                                     {"invite_code", ""}, {"udid", "device-1"}});
    }

    /// The second step, with `typed` as the code, else with one texted for it.
    nlohmann::json open(const Network& network, const std::string& identity, const char* mobile, std::optional<std::string> typed = std::nullopt)
    {
        const auto vericode = typed ? *typed : texted(network, mobile);
        return call(network.signUp, {{"mobile", mobile}, {"sign_type", "2"}, {"vericode", vericode}, {network.signUpField, identity},
                                     {"nickname", "新来的玩家"}, {"gender", "0"}, {"birthday", "1999-09-09"},
                                     {"photo_key", "upload/new-player.jpg"}, {"platform", "iOS"}});
    }
};

TEST_F(WorldSocialSignInTest, ABoundIdentitySignsInAsItsAccountAndAnUnboundOneIsToldToSignUp)
{
    const auto reply = check(kNetworks[0], kBoundUnionId);
    ASSERT_EQ(textOf(reply["result"], "isExist"), "1") << reply;
    const auto& record = reply["result"]["member_info"];
    EXPECT_EQ(textOf(record, "token"), kBoundAccount);
    EXPECT_EQ(textOf(record, "nickname"), "小柯");
    EXPECT_TRUE(auditAccountRecords(world->snapshot(), record).empty()) << "the record of his rows";
    EXPECT_EQ(signsInAs(kNetworks[1], kBoundUnionId), "") << "a QQ identity is not a WeChat one";
    for (const auto& network : kNetworks) {
        EXPECT_EQ(signsInAs(network, "o6_nobody"), "") << network.check;
        EXPECT_EQ(code(check(network, "")), "8020") << network.check << ": no identity";
    }
}

TEST_F(WorldSocialSignInTest, SigningUpBindsTheIdentityToTheMobilesAccountOnce)
{
    for (const auto& network : kNetworks) {
        // The name holds the sign-up method, so each pass has an identity of its own;
        // "second-identity" can serve both because it is never bound.
        const std::string identity = std::string("first-") + network.signUp;
        // The wrong code is tried while identity and account are both still free, so only the code
        // can be the reason.
        EXPECT_EQ(code(bind(network, identity, kUnboundMobile, "4321")), "8020") << network.signUp << ": a wrong code";
        EXPECT_EQ(signsInAs(network, identity), "");
        const auto bound = bind(network, identity, kUnboundMobile);
        ASSERT_EQ(code(bound), "8000") << network.signUp << bound;
        EXPECT_EQ(textOf(bound["result"], "token"), kUnboundAccount);
        EXPECT_EQ(signsInAs(network, identity), kUnboundAccount) << network.signUp;

        // These two tries test each side of the pairing: the bound identity with another mobile,
        // then a new identity with the bound account.
        EXPECT_EQ(code(bind(network, identity, "13700137000")), "8020") << network.signUp << ": the identity is bound already";
        EXPECT_EQ(code(bind(network, "second-identity", kUnboundMobile)), "8020") << network.signUp << ": the account is bound already";
        EXPECT_EQ(signsInAs(network, "second-identity"), "");
    }
    // 小柯 already has a WeChat identity and a QQ one still binds, because the once-only rule holds
    // per network. 阿晴's account shows the same in the loop, taking one identity in each pass.
    EXPECT_EQ(code(bind(kNetworks[1], "qq-of-xiaoke", "13800138000")), "8000") << "one identity of each network";
}

TEST_F(WorldSocialSignInTest, AMobileWithoutAnAccountSignsUpWithTheProfileGiven)
{
    // One number per network, because a number has its account after its pass and would no longer
    // get 8085.
    const char* mobiles[] = {"13900002222", "13900003333"};
    for (std::size_t at = 0; at < std::size(kNetworks); ++at) {
        const auto& network = kNetworks[at];
        const std::string identity = std::string("new-") + network.signUp;
        // Texted once and handed to both steps. Left to themselves `bind` and `open` would each
        // ask for a new code, and the test could not tell whether 8085 spends it.
        const auto vericode = texted(network, mobiles[at]);
        EXPECT_EQ(code(bind(network, identity, mobiles[at], vericode)), "8085") << network.signUp << ": no account has the number yet";
        const auto opened = open(network, identity, mobiles[at], vericode);
        ASSERT_EQ(code(opened), "8000") << network.signUp << ": the first step leaves the code for the second" << opened;
        const auto token = textOf(opened["result"], "token");
        EXPECT_EQ(signsInAs(network, identity), token) << network.signUp;
        const auto record = call("GetMemberInfo", {{"token", token}})["result"];
        EXPECT_EQ(textOf(record, "mobile"), mobiles[at]);
        EXPECT_EQ(textOf(record, "nickname"), "新来的玩家");
        EXPECT_EQ(textOf(record, "birthday"), "1999-09-09");
        EXPECT_NE(textOf(record, "avatar").find("upload/new-player.jpg"), std::string::npos) << "the uploaded avatar";

        // Both tries get a newly texted code, so a spent one cannot be the reason for the refusal.
        EXPECT_EQ(code(open(network, identity, "13900009999")), "8020") << network.signUp << ": a second sign-up of the identity";
        EXPECT_EQ(code(open(network, "another", mobiles[at])), "8020") << network.signUp << ": the number has its account";
    }
}

TEST_F(WorldSocialSignInTest, SigningInWithTheIdentityAgainEndsTheLogOut)
{
    ASSERT_EQ(code(call("Logout", {{"token", kBoundAccount}})), "8000");
    EXPECT_EQ(code(call("GetMemberInfo", {{"token", kBoundAccount}})), "10001");
    // This check is itself the sign-in: it returns the same token as before, and that token,
    // answered with 10001 a line earlier, works again.
    EXPECT_EQ(signsInAs(kNetworks[0], kBoundUnionId), kBoundAccount);
    EXPECT_EQ(code(call("GetMemberInfo", {{"token", kBoundAccount}})), "8000");
}

} // namespace
} // namespace devserver

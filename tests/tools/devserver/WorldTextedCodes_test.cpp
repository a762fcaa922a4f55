// A verification code is texted to a number for a purpose, and the method that completes that
// purpose takes only that code, for that number, within ten minutes and once: a code texted to
// another number or for another purpose, a wrong, lapsed or spent one is refused.
#include "devserver/World.h"

#include "foundation/Digest.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/TextedCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

using test::code;
using test::textedCode;

constexpr const char* kCodesAccount = "9f86d081884c7d659a2feaa0c55ad015"; // 13800138000, password "123456"
constexpr const char* kCodesCardless = "f93c0c4a6b30f0bf90acdafec3b21531"; // 阿等, 13900008100, no member card
constexpr const char* kCodesCardHolder = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, 13700137000, with a member card
constexpr std::time_t kCodesNow = 1716170400;

// A purpose of a code and the call that completes it, but for its "vericode".
struct CodePurpose {
    const char* typeId;
    const char* method;
    const char* mobile;      // the code is texted to
    const char* otherMobile; // a code texted there does not serve
    const char* otherTypeId; // nor one texted to the mobile for this purpose
    nlohmann::json body;
};

const std::string kCodesNewPassword = ns::Digest::md5Hex("abc123");

const CodePurpose kCodePurposes[] = {
    {"1", "SignUp", "13912345678", "13912340000", "4", {{"mobile", "13912345678"}, {"password", kCodesNewPassword}, {"nickname", "阿狸"}}},
    {"2", "ResetPassword", "13700137000", "13900008000", "4",
     {{"mobile", "13700137000"}, {"password", kCodesNewPassword}, {"password2", kCodesNewPassword}, {"client_is_encrypt", "1"}}},
    {"3", "BindCustomerCard", "13900008100", "13800138000", "5",
     {{"token", kCodesCardless}, {"cardno", "62001234"}, {"truename", "王等"}, {"idcard", "310101199001011234"}}},
    {"5", "UpdateBindCard", "13700137000", "13800138001", "3", {{"token", kCodesCardHolder}, {"new_cardno", "62005555"}}},
    {"4", "UpdateMobile", "13700001111", "13700002222", "1",
     {{"token", kCodesAccount}, {"current_mobile", "13800138000"}, {"new_mobile", "13700001111"}, {"password", ns::Digest::md5Hex("123456")}}},
    {"7", "WechatSignUp", "13800138001", "13800138002", "8", {{"mobile", "13800138001"}, {"sign_type", "1"}, {"wechat_unionid", "o6_codes"}}},
    {"8", "QQSignUp", "13800138002", "13800138001", "7", {{"mobile", "13800138002"}, {"sign_type", "1"}, {"qq_openid", "qq-codes"}}},
};

class WorldTextedCodesTest : public test::WorldCallTest {
protected:
    WorldTextedCodesTest() : WorldCallTest(kCodesNow) {}

    nlohmann::json complete(const CodePurpose& purpose, const std::string& typed)
    {
        auto body = purpose.body;
        body["vericode"] = typed;
        return call(purpose.method, body);
    }

    std::string text(const std::string& mobile, const std::string& purpose) { return textedCode(*world, mobile, purpose); }
};

TEST_F(WorldTextedCodesTest, EachPurposeTakesOnlyTheCodeTextedToItsNumberForItOnce)
{
    for (const auto& purpose : kCodePurposes) {
        const auto refusal = [&](const std::string& typed) { return textOf(complete(purpose, typed), "msg"); };
        EXPECT_EQ(refusal("1234"), "验证码错误") << purpose.method << ": no code was texted";
        const auto elsewhere = text(purpose.otherMobile, purpose.typeId);
        EXPECT_EQ(refusal(elsewhere), "验证码错误") << purpose.method << ": the code went to another number";
        const auto otherPurpose = text(purpose.mobile, purpose.otherTypeId);
        EXPECT_EQ(refusal(otherPurpose), "验证码错误") << purpose.method << ": a code of another purpose";

        const auto texted = text(purpose.mobile, purpose.typeId);
        ASSERT_FALSE(texted.empty()) << purpose.method;
        EXPECT_EQ(refusal(""), "验证码错误") << purpose.method << ": no code typed";
        EXPECT_EQ(refusal(texted + "0"), "验证码错误") << purpose.method << ": a wrong code";
        const auto done = complete(purpose, texted);
        EXPECT_EQ(code(done), "8000") << purpose.method << done;
        EXPECT_EQ(refusal(texted), "验证码错误") << purpose.method << ": the code is spent";
    }
}

// A flow's first step asks whether the code holds before it goes on; asking spends nothing.
TEST_F(WorldTextedCodesTest, ACheckAnswersWhetherTheCodeHoldsAndLeavesItForThePurpose)
{
    const auto& signUp = kCodePurposes[0];
    const auto check = [&](const std::string& typeId, const std::string& typed) {
        return call("CheckVericode", {{"mobile", signUp.mobile}, {"typeid", typeId}, {"vericode", typed}});
    };
    EXPECT_EQ(textOf(check(signUp.typeId, "1234"), "msg"), "验证码错误") << "nothing texted yet";
    const auto texted = text(signUp.mobile, signUp.typeId);
    EXPECT_EQ(textOf(check(signUp.typeId, texted + "0"), "msg"), "验证码错误");
    EXPECT_EQ(textOf(check(signUp.otherTypeId, texted), "msg"), "验证码错误") << "a code of another purpose";
    EXPECT_EQ(textOf(check("6", texted), "msg"), "参数错误");
    EXPECT_EQ(code(check(signUp.typeId, texted)), "8000");
    EXPECT_EQ(code(check(signUp.typeId, texted)), "8000") << "the check spent nothing";
    EXPECT_EQ(code(complete(signUp, texted)), "8000");
    EXPECT_EQ(textOf(check(signUp.typeId, texted), "msg"), "验证码错误") << "the sign-up spent it";
}

TEST_F(WorldTextedCodesTest, ACodeLapsesTenMinutesAfterItWasTexted)
{
    for (const auto& purpose : kCodePurposes) {
        const auto lapsed = text(purpose.mobile, purpose.typeId);
        now += 10 * 60 + 1;
        EXPECT_EQ(textOf(complete(purpose, lapsed), "msg"), "验证码已过期,请重新获取") << purpose.method;
        const auto again = text(purpose.mobile, purpose.typeId);
        now += 10 * 60;
        EXPECT_EQ(code(complete(purpose, again)), "8000") << purpose.method << ": a new code, typed in time";
    }
}

TEST_F(WorldTextedCodesTest, ACodeIsTextedOnlyToAMobileNumberForAPurposeOfACode)
{
    struct Refusal {
        const char* mobile;
        const char* typeId;
        const char* msg;
    };
    const Refusal refusals[] = {
        {"", "1", "请输入正确的手机号"},           {"1391234567", "1", "请输入正确的手机号"},
        {"1391234567a", "1", "请输入正确的手机号"}, {"23912345678", "1", "请输入正确的手机号"},
        {"13912345678", "6", "参数错误"},           {"13912345678", "", "参数错误"},
        {"13912345678", "2", "该手机号尚未注册"}, // a reset of a number no account holds
        {"13800138000", "1", "该手机号已注册"},   // a sign-up of a number an account holds
    };
    for (const auto& refusal : refusals) {
        const auto reply = call("SendVericode", {{"mobile", refusal.mobile}, {"typeid", refusal.typeId}, {"client_is_validate", "1"}});
        EXPECT_EQ(code(reply), "8020") << refusal.mobile << " " << refusal.typeId;
        EXPECT_EQ(textOf(reply, "msg"), refusal.msg) << refusal.mobile << " " << refusal.typeId;
    }
    EXPECT_TRUE(world->snapshot().rows("texted_codes").empty()) << "nothing was texted";
    const auto sent = call("SendVericode", {{"mobile", "13912345678"}, {"typeid", "1"}, {"client_is_validate", "1"}});
    EXPECT_EQ(textOf(sent, "msg"), "验证码已发送");
    EXPECT_EQ(sent["result"], "") << "the code travels by text message only";
}

} // namespace
} // namespace devserver

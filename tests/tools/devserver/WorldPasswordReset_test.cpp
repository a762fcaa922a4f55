// A forgotten password is reset only with the code texted to the account's mobile for a reset,
// typed within its lifetime and once; the new password signs in from then on, the old one no more.
#include "devserver/World.h"

#include "foundation/Digest.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

using test::code;

constexpr const char* kResetMobile = "13800138000";      // 小柯
constexpr const char* kOtherResetMobile = "13700137000"; // 小鹿
constexpr std::time_t kResetNow = 1716170400;

class WorldPasswordResetTest : public test::WorldCallTest {
protected:
    WorldPasswordResetTest() : WorldCallTest(kResetNow) {}

    // Purpose "2" asks for a reset code and is the default here. The test passes "4" to get a code
    // that a reset must not accept.
    nlohmann::json sendCode(const char* mobile, const char* purpose = "2")
    {
        return call("SendVericode", {{"mobile", mobile}, {"typeid", purpose}, {"client_is_validate", "1"}});
    }

    // Both passwords are sent as MD5 digests, as client_is_encrypt says. The parameter named code
    // hides the helper of that name, so the whole reply is returned and the caller reads its code.
    nlohmann::json reset(const char* mobile, const char* code, const std::string& password, const std::string& again)
    {
        return call("ResetPassword", {{"mobile", mobile}, {"password", ns::Digest::md5Hex(password)},
                                      {"password2", ns::Digest::md5Hex(again)}, {"client_is_encrypt", "1"}, {"vericode", code}});
    }

    std::string signIn(const char* mobile, const std::string& password)
    {
        // Signing in with the same digest form is how the tests learn which password the account
        // holds now.
        return code(call("SignIn", {{"mobile", mobile}, {"password", ns::Digest::md5Hex(password)}}));
    }
};

TEST_F(WorldPasswordResetTest, OnlyTheCodeTextedForTheResetSetsTheNewPassword)
{
    // "1234" is the code that later succeeds. Using it in these early refusals shows that they are
    // due to the missing text, the other number or the other purpose, and not to wrong digits.
    EXPECT_EQ(code(reset(kResetMobile, "1234", "abc123", "abc123")), "8020") << "no code was texted";
    EXPECT_EQ(code(sendCode("13911112222")), "8020") << "a number no account holds";
    ASSERT_EQ(code(sendCode(kOtherResetMobile)), "8000");
    EXPECT_EQ(code(reset(kResetMobile, "1234", "abc123", "abc123")), "8020") << "the code went to another number";
    ASSERT_EQ(code(sendCode(kResetMobile, "4")), "8000");
    EXPECT_EQ(code(reset(kResetMobile, "1234", "abc123", "abc123")), "8020") << "a code of another purpose";

    // One proper code is sent for all that follows. The three refusals below must not use it up,
    // since the successful reset still relies on it.
    ASSERT_EQ(code(sendCode(kResetMobile)), "8000");
    struct Refusal {
        const char* code;
        const char* password;
        const char* again;
        const char* why;
    };
    const Refusal refusals[] = {{"4321", "abc123", "abc123", "a wrong code"},
                                {"", "abc123", "abc123", "no code"},
                                {"1234", "abc123", "abc124", "two passwords"}};
    for (const auto& refusal : refusals)
        EXPECT_EQ(code(reset(kResetMobile, refusal.code, refusal.password, refusal.again)), "8020") << refusal.why;
    EXPECT_EQ(signIn(kResetMobile, "123456"), "8000") << "refusals change nothing";

    const auto done = reset(kResetMobile, "1234", "abc123", "abc123");
    ASSERT_EQ(code(done), "8000") << done;
    EXPECT_EQ(textOf(done, "msg"), "修改成功");
    EXPECT_EQ(signIn(kResetMobile, "abc123"), "8000");
    EXPECT_EQ(signIn(kResetMobile, "123456"), "8020") << "the old password";
    EXPECT_EQ(signIn(kOtherResetMobile, "123456"), "8000") << "another account keeps its own";
    // The same digits that have just worked are refused with a new password, and the sign-in after
    // it proves that the password stayed "abc123".
    EXPECT_EQ(code(reset(kResetMobile, "1234", "xyz789", "xyz789")), "8020") << "the code is spent";
    EXPECT_EQ(signIn(kResetMobile, "abc123"), "8000");
}

TEST_F(WorldPasswordResetTest, ACodeLapsesAfterTenMinutes)
{
    ASSERT_EQ(code(sendCode(kResetMobile)), "8000");
    // 601 seconds, one past the lifetime.
    now += 10 * 60 + 1;
    EXPECT_EQ(code(reset(kResetMobile, "1234", "abc123", "abc123")), "8020");
    ASSERT_EQ(code(sendCode(kResetMobile)), "8000");
    // Exactly 600 seconds after the new code, which is still in time: the limit itself is
    // included.
    now += 10 * 60;
    EXPECT_EQ(code(reset(kResetMobile, "1234", "abc123", "abc123")), "8000") << "a new code, typed in time";
}

} // namespace
} // namespace devserver

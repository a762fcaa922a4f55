/*
 * Drives the password step of the sign-in flow through its field and its next button, once for
 * sign-up and once for a reset. Each test pushes the screen over the sign-in screen, scripts an
 * answer of the service before the action that needs it, and then reads HUD texts, the top screen
 * and the requests received. Messages and returns to another screen depend on time, so the tests
 * move it on with advance between checks.
 */
#include "SignInFlowTest.h"

#include "ViewControllers/ForgetPasswordViewController/ForgetPasswordViewController.h"
#include "ViewControllers/PerfectPasswordViewController/PerfectPasswordViewController.h"
#include "ViewControllers/PerfectPhoneNumberViewController/PerfectPhoneNumberViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "ui/Driver.h"

namespace kvr::test {
namespace {

class PerfectPasswordTest : public SignInFlowTest {
protected:
    ui::Driver driver;
};

// Lengths 6 and 20 are the two ends of the active range: 5 characters leave the button off, 6 and
// 20 turn it on, 21 turn it off. The action is called directly, so the rule on the content is
// tested apart from the button's state.
TEST_F(PerfectPasswordTest, TheNextButtonFollowsTheLengthEstimateAndTheRuleIsCheckedOnNext)
{
    auto screen = std::make_shared<PerfectPasswordViewController>("13800138000", "KV1", "1234");
    presentFlow(screen);
    EXPECT_EQ(events(), (std::vector<std::string>{"register_app_password", "register_app_password"}));
    auto& field = *screen->passwordTextField();
    EXPECT_TRUE(field.isFirstResponder());
    driver.type(field, "abc12");
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    driver.type(field, "3");
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    driver.type(field, std::string(14, 'x'));
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    driver.type(field, "y");  // 21
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    field.setSelectedRange({0, 21});
    EXPECT_TRUE(field.deleteBackward());  // estimated as one less: active over an empty field
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(screen->nextButton()->isEnabled());

    driver.type(field, "abc 12");  // the estimate looks at the length only
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    screen->nextButtonAction();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"请输入6到20的英文字母和数字"});
    advance(1);

    // setText replaces the text with the blank in it, so this second attempt passes the rule and
    // goes on to the profile screen.
    field.setText("abc123");
    screen->nextButtonAction();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<PerfectUserInfoViewController>(topScreen()));
    for (const auto& sent : transport->received())  // the password stays in memory
        EXPECT_EQ(sent.exchange.body.find("abc123"), std::string::npos) << sent.route;
}

TEST_F(PerfectPasswordTest, AResetSendsOneDigestTwiceWithTheCodeAndReturnsToTheSignInScreen)
{
    auto phoneStep = PerfectPhoneNumberViewController::initWithIsForgetPassword(true);
    presentFlow(phoneStep);
    auto screen = PerfectPasswordViewController::initWithPhoneNumber("13800138000", true, "1234");
    navigation->pushViewController(screen, false);
    runUntilIdle();
    EXPECT_EQ(screen->title(), "重置密码");
    // back() on an empty vector is undefined, so emptiness is tested first.
    EXPECT_TRUE(events().empty() || events().back() != "register_app_password");

    transport->replyOnce("ResetPassword", answer("8020", "", "验证码错误"));
    screen->passwordTextField()->setText("abc123");
    screen->nextButtonAction();
    EXPECT_TRUE(hudTexts(*screen->view()).empty());  // no spinner while it runs
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"验证码错误"});
    advance(1);
    const auto body = transport->receivedFor("ResetPassword").at(0).body;
    EXPECT_EQ(body["mobile"], "13800138000");
    EXPECT_EQ(body["password"], "e9a5b934db6905019371cfe0d9a9ede8");
    EXPECT_EQ(body["password2"], body["password"]);
    EXPECT_EQ(body["client_is_encrypt"], "1");
    EXPECT_EQ(body["vericode"], "1234");

    transport->replyOnce("ResetPassword", answer("8000"));
    // The field still holds abc123 from the refused attempt, so the retry needs no new text.
    // Success shows its message while the screen stays on top, and the return follows after the
    // delay.
    screen->nextButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"修改成功"});
    EXPECT_EQ(topScreen(), screen);
    advance(1);
    EXPECT_EQ(topScreen(), signIn);

    // Below it a forgotten-password screen of the settings is the first stop from the root.
    auto settingsReset = std::make_shared<ForgetPasswordViewController>(false);
    navigation->pushViewController(settingsReset, false);
    // The stack is now sign-in screen, settings screen, this screen.
    auto again = PerfectPasswordViewController::initWithPhoneNumber("13800138000", true, "1234");
    navigation->pushViewController(again, false);
    runUntilIdle();
    transport->replyOnce("ResetPassword", answer("8000"));
    again->passwordTextField()->setText("abc123");
    again->nextButtonAction();
    advance(2);
    EXPECT_EQ(topScreen(), signIn);  // the sign-in screen lies first from the root
}

} // namespace
} // namespace kvr::test

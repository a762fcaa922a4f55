/*
 * Runs the two forgotten-password steps, the change-password screen and the jump back over two
 * screens against canned server answers. A test sets an answer on the transport, fills in and
 * submits a screen, lets pending work finish with runUntilIdle, then reads the HUD texts, the
 * recorded request body and the screen on top. The answer has to be set before the work that needs
 * it runs. Calls to advance move time on between messages, because the HUD checks compare the
 * whole list of texts and an older one would break them.
 */
#include "AccountScreenTest.h"

#include "KvrNestUtility.h"
#include "Navigation/PopBack.h"
#include "ViewControllers/ChangePasswordSettingViewController/ChangePasswordSettingViewController.h"
#include "ViewControllers/ForgetPasswordNextStepViewController/ForgetPasswordNextStepViewController.h"
#include "ViewControllers/ForgetPasswordViewController/ForgetPasswordViewController.h"

namespace kvr::test {
namespace {

// Keeps the screen below the tested one, so a test can tell a return to the settings from a return
// to the tab's root. The pointer stays null until openOverSettings has run.
class PasswordScreensTest : public AccountScreenTest {
protected:
    /// The Me tab with the settings (a plain screen here) and `screen` above its root.
    template <typename Screen>
    std::shared_ptr<Screen> openOverSettings(std::shared_ptr<Screen> screen)
    {
        // Opened first so that it lies directly below: the stack becomes root, settings, screen.
        // In the other order the two-screen returns checked below would end elsewhere.
        settings = open(std::make_shared<ui::ViewController>());
        return open(screen);
    }
    // Expected digests come from the app's own helper, so the tests show which entry is hashed
    // into which field, not whether the hash itself is right.
    static std::string md5(const std::string& text) { return KvrNestUtility::generateMd5_32Bit_String(text); }

    ui::ViewControllerPtr settings;
};

TEST_F(PasswordScreensTest, TheCodeButtonCountsDownFrom49AndARepeatedCodeRestartsIt)
{
    auto step1 = openOverSettings(std::make_shared<ForgetPasswordViewController>(false));
    auto& button = *step1->verifyButton();
    EXPECT_EQ(button.currentTitle(), "获取验证码");

    step1->clickVerifyButton();  // nothing typed
    // An alert reads as title, bar, message, so nothing before the bar means an empty title.
    EXPECT_EQ(alerts(), std::vector<std::string>{"|请填写手机号"});
    EXPECT_TRUE(transport->receivedFor("SendVericode").empty());
    driver.pressAlertButton(0);

    // This answer serves both code requests of the test, while replyOnce elsewhere is set again
    // for each request.
    transport->reply("SendVericode", answer("8000"));
    driver.type(*step1->phoneNumTF(), "1380013800");  // ten digits, sent as typed
    step1->clickVerifyButton();
    // The progress text is checked before runUntilIdle, while the request is still unanswered;
    // afterwards it must be gone.
    EXPECT_EQ(hudTexts(*step1->view()), std::vector<std::string>{"处理中..."});
    runUntilIdle();
    EXPECT_TRUE(hudTexts(*step1->view()).empty());
    EXPECT_EQ(lastBody("SendVericode"), (nlohmann::json{{"mobile", "1380013800"}, {"typeid", "2"}, {"client_is_validate", "1"}, {"v_num", "35"}}));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.currentTitle(), "(49秒)可重发");
    advance(20);
    EXPECT_EQ(button.currentTitle(), "(29秒)可重发");
    // The button is disabled at this point, so the handler is called directly. The title returning
    // from 29 to 49 shows that the old count is replaced and doesn't run on beside the new one.
    step1->clickVerifyButton();  // a second code restarts the count
    runUntilIdle();
    EXPECT_EQ(button.currentTitle(), "(49秒)可重发");
    advance(48);
    EXPECT_EQ(button.currentTitle(), "(1秒)可重发");
    // The 49th second ends the count. The title is then 获取验证, one character shorter than the first
    // title 获取验证码, so the two strings can't be merged without changing this check.
    advance(1);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.currentTitle(), "获取验证");
    // Five more seconds must leave the counter at 0; a timer that kept running would take it
    // below.
    advance(5);
    EXPECT_EQ(step1->enableTime(), 0);
}

TEST_F(PasswordScreensTest, ARefusedOrUnansweredCodeStartsNoCountdown)
{
    auto step1 = openOverSettings(std::make_shared<ForgetPasswordViewController>(false));
    driver.type(*step1->phoneNumTF(), "13800138000");
    // Three ways to fail: 8020 shows the server's message, while 9999 and a failed request show
    // nothing. None of them may mark the code as sent or disable the button.
    transport->replyOnce("SendVericode", answer("8020", "手机号未注册"));
    step1->clickVerifyButton();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*step1->view()), std::vector<std::string>{"手机号未注册"});
    advance(1);
    transport->replyOnce("SendVericode", answer("9999", "忙"));
    step1->clickVerifyButton();
    runUntilIdle();
    EXPECT_TRUE(hudTexts(*step1->view()).empty());
    transport->replyOnce("SendVericode", FakeTransport::failure());
    step1->clickVerifyButton();
    runUntilIdle();
    EXPECT_TRUE(hudTexts(*step1->view()).empty());
    EXPECT_FALSE(step1->codeSent());
    EXPECT_TRUE(step1->verifyButton()->isEnabled());
    // A typed code doesn't help: the next step depends on a code having been sent, and that is
    // checked before the entry is used.
    driver.type(*step1->verifyTF(), "1234");
    step1->nextStepButtonAction();
    EXPECT_EQ(hudTexts(*step1->view()), std::vector<std::string>{"请先获取验证码"});
}

TEST_F(PasswordScreensTest, TheResetCarriesTheNumberAtNextStepTheCodeAndBothDigestsThenClosesBothSteps)
{
    auto step1 = openOverSettings(std::make_shared<ForgetPasswordViewController>(false));
    transport->reply("SendVericode", answer("8000"));
    driver.type(*step1->phoneNumTF(), "13800138000");
    step1->clickVerifyButton();
    runUntilIdle();
    step1->nextStepButtonAction();
    EXPECT_EQ(hudTexts(*step1->view()), std::vector<std::string>{"请输入验证码"});
    advance(1);
    driver.clearText(*step1->phoneNumTF());
    driver.type(*step1->phoneNumTF(), "13900139000");  // edited after the code was sent
    driver.type(*step1->verifyTF(), "4321");
    step1->nextStepButtonAction();
    // Lets the push finish, as topScreen would otherwise be read too early. The cast result is
    // asserted because the rest of the test dereferences it.
    driver.settle();
    auto step2 = std::dynamic_pointer_cast<ForgetPasswordNextStepViewController>(topScreen());
    ASSERT_TRUE(step2);
    EXPECT_EQ(step2->mobile(), "13900139000");

    // Each check in turn; the two entries are not compared.
    const std::tuple<const char*, const char*, const char*> checks[] = {
        {"", "", "请先输入密码"},
        {"abc123", "", "请再次输入密码"},
        {"abc12", "abc123", "请输入6到20的英文字母和数字"},
        {"abc123", "abc 123", "请输入6到20的英文字母和数字"},
        {"abc123", "a23456789012345678901", "请输入6到20的英文字母和数字"},
    };
    // Traced: an empty first entry is reported before the empty second one; abc12 has 5
    // characters, one too few; the space in "abc 123" is refused; the last entry has 21
    // characters, one too many. The second entry goes through the same format rule as the first.
    for (const auto& [first, second, message] : checks) {
        step2->passwordTextField()->setText(first);
        step2->againTextField()->setText(second);
        step2->finishButtonClick();
        EXPECT_EQ(hudTexts(*step2->view()), std::vector<std::string>{message}) << first << "/" << second;
        advance(1);
    }
    EXPECT_TRUE(transport->receivedFor("ResetPassword").empty());

    // Both entries are well formed but differ, and the request still goes out with a digest of
    // each in its own field. The refusal leaves this step open with its entries, so the second
    // attempt needs no retyping.
    step2->passwordTextField()->setText("abc123");
    step2->againTextField()->setText("xyz789");
    transport->replyOnce("ResetPassword", answer("8020", "验证码错误"));
    step2->finishButtonClick();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*step2->view()), std::vector<std::string>{"验证码错误"});
    EXPECT_EQ(lastBody("ResetPassword"), (nlohmann::json{{"mobile", "13900139000"}, {"password", md5("abc123")}, {"password2", md5("xyz789")},
                                                         {"client_is_encrypt", "1"}, {"vericode", "4321"}, {"v_num", "35"}}));
    advance(1);
    transport->replyOnce("ResetPassword", answer("8000"));
    step2->finishButtonClick();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*step2->view()), std::vector<std::string>{"修改成功"});
    advance(1);
    // Both steps are gone: from root, settings, step 1, step 2 the two upper screens were removed.
    EXPECT_EQ(topScreen(), settings);
}

TEST_F(PasswordScreensTest, ChangingThePasswordChecksInOrderAndGoesBackTwoScreens)
{
    auto change = openOverSettings(std::make_shared<ChangePasswordSettingViewController>());
    // Several rows break more than one rule, which fixes the order: in the first, abc is also too
    // short, yet the missing old password is named. An empty repeat has no message of its own and
    // counts as a mismatch, and ABC123 shows that case matters.
    const std::tuple<const char*, const char*, const char*, const char*> checks[] = {
        {"", "abc", "", "请输入原密码"},
        {"x", "", "", "请输入新密码"},
        {"x", "abc12", "abc12", "新密码必须为6-20位的字母或数字"},
        {"x", "abc123", "", "两次密码输入不一致"},
        {"x", "abc123", "ABC123", "两次密码输入不一致"},
    };
    for (const auto& [old, fresh, again, message] : checks) {
        change->agoPassword()->setText(old);
        change->password()->setText(fresh);
        change->againSend()->setText(again);
        change->confirmButtonClicked();
        EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{message}) << message;
        advance(1);
    }
    EXPECT_TRUE(transport->receivedFor("EditPassword").empty());

    change->agoPassword()->setText("old pass!");  // the old password is the server's to judge
    change->password()->setText("abc123");
    change->againSend()->setText("abc123");
    transport->replyOnce("EditPassword", answer("8020", "原密码错误"));
    change->confirmButtonClicked();
    EXPECT_TRUE(hudTexts(*change->view()).empty());  // no spinner
    runUntilIdle();
    EXPECT_EQ(hudTexts(*change->view()), std::vector<std::string>{"原密码错误"});
    EXPECT_EQ(lastBody("EditPassword"), (nlohmann::json{{"token", kUserToken}, {"oldpassword", md5("old pass!")}, {"newpassword", md5("abc123")},
                                                        {"client_is_encrypt", "1"}, {"edit_type", "1"}, {"v_num", "35"}}));
    advance(1);
    transport->replyOnce("EditPassword", answer("8000"));
    change->confirmButtonClicked();
    runUntilIdle();
    advance(1);
    // One second after the success the screen is still there; at two seconds the 1.5 s have passed
    // and both it and the settings are closed, leaving the root.
    EXPECT_EQ(topScreen(), change);  // "修改成功" shows 1.5 s
    advance(1);
    EXPECT_EQ(topScreen(), aboutMe);
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken);
}

TEST_F(PasswordScreensTest, TheForgottenPasswordLinkComesBackToTheChangeScreen)
{
    auto change = openOverSettings(std::make_shared<ChangePasswordSettingViewController>());
    change->password()->setText("abc123");
    change->forgetPasswordClick();
    driver.settle();
    auto step1 = std::dynamic_pointer_cast<ForgetPasswordViewController>(topScreen());
    ASSERT_TRUE(step1);
    EXPECT_FALSE(step1->isFromLogin());
    // Pushed directly to skip the code request. The stack is now root, settings, change, step 1,
    // step 2, so going back two lands on the change screen, the same object with its entry intact.
    open(std::make_shared<ForgetPasswordNextStepViewController>("13800138000", false, "1234"));
    popScreensBack(*meTab, 2, false);
    EXPECT_EQ(topScreen(), change);
    EXPECT_EQ(change->password()->text(), "abc123");
}

TEST_F(PasswordScreensTest, GoingBackTwoScreensStopsAtTheRootOfAShortStack)
{
    // The shown index is the size minus 3, held at 0: five screens give index 2, four give 1, and
    // three or fewer give the root.
    const std::pair<size_t, size_t> cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}};  // stack size, shown index
    for (const auto& [size, shown] : cases) {
        std::vector<ui::ViewControllerPtr> stack{aboutMe};
        while (stack.size() < size)
            stack.push_back(std::make_shared<ui::ViewController>());
        meTab->setViewControllers(stack, false);
        popScreensBack(*meTab, 2, false);
        EXPECT_EQ(topScreen(), stack[shown]) << size;
    }
}

} // namespace
} // namespace kvr::test

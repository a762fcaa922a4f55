/*
 * Checks the phone-number step of the sign-in flow in its four modes: sign-up, forgotten password,
 * and binding a WeChat or a QQ account. A helper builds the screen for a mode, another presents it
 * in a new flow over the fixture's host, and a third enters number, code and invite code. From
 * there a test calls a button's action, lets the scripted answer arrive and reads the request
 * body, the HUD and the screen on top. Tests that open several screens dismiss one flow before
 * presenting the next, because they share one host.
 */
#include "SignInFlowTest.h"

#include "ViewControllers/KvrUserDealViewController/KvrUserDealViewController.h"
#include "ViewControllers/PerfectPasswordViewController/PerfectPasswordViewController.h"
#include "ViewControllers/PerfectPhoneNumberViewController/PerfectPhoneNumberViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "ui/Driver.h"

namespace kvr::test {
namespace {

using Mode = PerfectPhoneNumberViewController::Mode;

class PerfectPhoneNumberTest : public SignInFlowTest {
protected:
    // presentFlow replaces the fixture's signIn and navigation, so topScreen answers for the
    // screen opened last.
    std::shared_ptr<PerfectPhoneNumberViewController> open(std::shared_ptr<PerfectPhoneNumberViewController> screen)
    {
        presentFlow(screen);
        return screen;
    }
    // The switch has no default, so a compiler can warn when a mode is added without a case here;
    // the return after it covers values outside the enumeration.
    static std::shared_ptr<PerfectPhoneNumberViewController> make(Mode mode)
    {
        switch (mode) {
        case Mode::SignUp:
            return std::make_shared<PerfectPhoneNumberViewController>();
        case Mode::ForgetPassword:
            return PerfectPhoneNumberViewController::initWithIsForgetPassword(true);
        case Mode::WeChatBinding:
            return PerfectPhoneNumberViewController::initWithFromWeChat(true, nullptr, "微信玩家", "2", "OPEN", "UNION");
        case Mode::QQBinding:
            return PerfectPhoneNumberViewController::initWithFromQQ(true, nullptr, "QQ玩家", "1", "QQOPEN");
        }
        return nullptr;
    }
    /// Types the number and the code as a person does.
    void fill(PerfectPhoneNumberViewController& screen, const std::string& number, const std::string& code,
              const std::string& invite = "")
    {
        // Typing adds to what a field holds, so the fields have to be empty beforehand. The number
        // is passed as bare digits and grouped by the screen.
        screen.phoneNumberTextField()->becomeFirstResponder();
        driver.type(*screen.phoneNumberTextField(), number);
        screen.verifyCodeTextField()->becomeFirstResponder();
        driver.type(*screen.verifyCodeTextField(), code);
        driver.type(*screen.inviteCodeTextField(), invite);
    }

    ui::Driver driver;
};

TEST_F(PerfectPhoneNumberTest, EachModeHasItsTitleRowsEventAndCodePurpose)
{
    // typeId is what SendVericode must carry for the mode, and event is nullopt where opening the
    // screen must record nothing.
    struct Case {
        Mode mode;
        std::string title;
        bool invite;
        bool agreement;
        std::optional<std::string> event;
        std::string typeId;
    };
    const Case cases[] = {
        {Mode::SignUp, "注册", true, true, "register_app_phone", "1"},
        {Mode::ForgetPassword, "忘记密码", false, false, std::nullopt, "2"},
        {Mode::WeChatBinding, "绑定手机", true, false, "register_wechat_bindphone", "7"},
        {Mode::QQBinding, "绑定手机", true, false, "register_qq_bindphone", "8"},
    };
    for (const auto& c : cases) {
        // The analytics log runs on through the loop, so each round notes the count before opening
        // and compares just the events added since. They are read into one vector first because
        // events() builds a new one per call, and both iterators must come from the same vector.
        const auto before = events().size();
        auto screen = open(make(c.mode));
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(screen->inviteCodeTextField()->isHidden(), !c.invite);
        EXPECT_EQ(screen->agreementLabel()->isHidden(), !c.agreement);
        const auto recorded = events();
        EXPECT_EQ(std::vector<std::string>(recorded.begin() + static_cast<long>(before), recorded.end()),
                  c.event ? std::vector<std::string>{*c.event} : std::vector<std::string>{});
        EXPECT_TRUE(screen->phoneNumberTextField()->isFirstResponder());

        transport->replyOnce("SendVericode", answer("8000"));
        driver.type(*screen->phoneNumberTextField(), "13800138000");
        screen->verifyButtonAction();
        runUntilIdle();
        // Requests of the earlier modes are still in the list, so back() picks this round's. The
        // field shows 138 0013 8000, yet the body must carry the eleven digits without blanks.
        const auto body = transport->receivedFor("SendVericode").back().body;
        EXPECT_EQ(body["mobile"], "13800138000");
        EXPECT_EQ(body["typeid"], c.typeId);
        EXPECT_EQ(body["client_is_validate"], "1");
        host->dismissViewController(false);
        runUntilIdle();
    }
}

// A blank goes in before the 4th and the 8th digit, so eleven digits make 11 + 2 = 13 characters.
// It comes with the digit that follows it: 138 stays bare until the next 0 turns it into 138 0.
TEST_F(PerfectPhoneNumberTest, TheNumberGroupsAsTypedAndTheLastDigitsMoveTheFocus)
{
    auto screen = open(make(Mode::SignUp));
    auto& phone = *screen->phoneNumberTextField();
    driver.type(phone, "138");
    EXPECT_EQ(phone.text(), "138");
    driver.type(phone, "0");
    EXPECT_EQ(phone.text(), "138 0");
    driver.type(phone, "0138");
    EXPECT_EQ(phone.text(), "138 0013 8");
    // The first deletion takes the 8, the second the blank that stood before it.
    EXPECT_TRUE(phone.deleteBackward());
    EXPECT_TRUE(phone.deleteBackward());
    EXPECT_EQ(phone.text(), "138 0013");  // deleting back over a blank removes it like a digit
    driver.type(phone, "8");
    EXPECT_EQ(phone.text(), "138 0013 8");  // and typing on puts it back
    driver.type(phone, "00");
    EXPECT_FALSE(phone.insertText("0"));  // the 13th character: set, consumed, focus on the code
    EXPECT_EQ(phone.text(), "138 0013 8000");
    EXPECT_TRUE(screen->verifyCodeTextField()->isFirstResponder());
    EXPECT_FALSE(screen->nextButton()->isEnabled());  // no code yet

    driver.type(*screen->verifyCodeTextField(), "123");
    EXPECT_FALSE(screen->verifyCodeTextField()->insertText("4"));  // the 4th digit closes the keyboard
    EXPECT_EQ(screen->verifyCodeTextField()->text(), "1234");
    EXPECT_FALSE(screen->verifyCodeTextField()->isFirstResponder());
    EXPECT_TRUE(screen->nextButton()->isEnabled());
}

TEST_F(PerfectPhoneNumberTest, TheResendCountdownTicksOnceAtOnceAndStopsAtZeroOrWhenTheScreenGoes)
{
    auto screen = open(make(Mode::SignUp));
    transport->reply("SendVericode", answer("8020", "", "请输入正确的手机号"));
    // Two digits are enough to send the request: judging the number is left to the service, and
    // the same 12 stays in the field for the accepted request below.
    driver.type(*screen->phoneNumberTextField(), "12");
    screen->verifyButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"请输入正确的手机号"});
    EXPECT_EQ(screen->enableTime(), 0);  // a refused request starts no countdown
    advance(1);

    transport->reply("SendVericode", answer("8000"));
    screen->verifyButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"验证码已发送至您手机"});
    // No time has been advanced since the answer, so 59 already includes the first tick. From
    // there 58 seconds lead to 1, and one more to 0.
    EXPECT_EQ(screen->enableTime(), 59);
    EXPECT_FALSE(screen->verifyButton()->isEnabled());
    EXPECT_EQ(screen->verifyButton()->title(ui::ControlState::Disabled), "(59秒)后重新发送");
    advance(58);
    EXPECT_EQ(screen->verifyButton()->title(ui::ControlState::Disabled), "(1秒)后重新发送");
    advance(1);
    EXPECT_EQ(screen->enableTime(), 0);
    EXPECT_TRUE(screen->verifyButton()->isEnabled());
    EXPECT_EQ(screen->timer(), nullptr);  // stopped at 0

    screen->verifyButtonAction();
    runUntilIdle();
    // A weak pointer watches the timer without keeping it alive. The navigation can hold the
    // screen, so the fixture's pointer to it is released along with the local one before the timer
    // is looked at.
    std::weak_ptr<gcd::Timer> timer = screen->timer();
    ASSERT_FALSE(timer.expired());
    host->dismissViewController(false);
    runUntilIdle();
    navigation.reset();
    screen.reset();
    const auto left = timer.lock();
    EXPECT_TRUE(!left || left->isCancelled());  // gone with its screen
}

TEST_F(PerfectPhoneNumberTest, SignUpAndResetGoOnWithTheCodeAndBindingsSendTheFirstStep)
{
    // Sign-up and reset ask the service about the code first: a refused one keeps the screen.
    auto signUp = open(make(Mode::SignUp));
    fill(*signUp, "13900001111", "1235", "KV1");
    transport->replyOnce("CheckVericode", answer("8020", "", "验证码错误"));
    signUp->nextButtonAction();
    runUntilIdle();
    // The whole body is compared, so an extra or a missing field fails too; the invite code KV1 is
    // not part of this request.
    EXPECT_EQ(transport->receivedFor("CheckVericode").back().body,
              (nlohmann::json{{"mobile", "13900001111"}, {"typeid", "1"}, {"vericode", "1235"}, {"v_num", "35"}}));
    EXPECT_EQ(topScreen(), signUp);
    EXPECT_EQ(hudTexts(*signUp->view()), std::vector<std::string>{"验证码错误"});
    advance(0.4);
    EXPECT_EQ(hudTexts(*signUp->view()), std::vector<std::string>{"验证码错误"}) << "in view for half a second";
    advance(1);
    // Unlike replyOnce, reply stays in force, so this answer also serves the reset's check of its
    // code further down.
    transport->reply("CheckVericode", answer("8000"));
    signUp->nextButtonAction();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<PerfectPasswordViewController>(topScreen()));
    host->dismissViewController(false);

    auto reset = open(make(Mode::ForgetPassword));
    reset->nextButtonAction();
    EXPECT_EQ(hudTexts(*reset->view()), std::vector<std::string>{"请输入验证码"});
    advance(1);
    fill(*reset, "13800138000", "1234");
    reset->nextButtonAction();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("CheckVericode").back().body["typeid"], "2");
    auto password = std::dynamic_pointer_cast<PerfectPasswordViewController>(topScreen());
    ASSERT_TRUE(password);
    EXPECT_TRUE(password->isForgetPassword());
    host->dismissViewController(false);

    for (const auto mode : {Mode::WeChatBinding, Mode::QQBinding}) {
        const auto method = mode == Mode::WeChatBinding ? "WechatSignUp" : "QQSignUp";
        auto binding = open(make(mode));
        fill(*binding, "13800138000", "1234", "KV1");
        // Code 8085 is the answer that leads a binding on to the profile screen.
        transport->replyOnce(method, answer("8085", "", "该手机号尚未注册"));
        binding->nextButtonAction();
        runUntilIdle();
        const auto body = transport->receivedFor(method).back().body;
        const auto identity = mode == Mode::WeChatBinding ? std::pair{"wechat_unionid", "UNION"} : std::pair{"qq_openid", "QQOPEN"};
        // This first step leaves the profile fields empty and carries sign_type 1; the nickname
        // given to the screen by the social account is not sent. The udid is copied from the body
        // itself because the test has no fixed value to expect.
        EXPECT_EQ(body, (nlohmann::json{{"mobile", "13800138000"}, {"nickname", ""}, {"avatar", ""}, {"gender", ""}, {"birthday", ""},
                                        {"invite_code", "KV1"}, {"client_is_encrypt", "1"}, {"sign_type", "1"},
                                        {"udid", body["udid"]}, {identity.first, identity.second}, {"photo_key", ""},
                                        {"platform", "iOS"}, {"vericode", "1234"}, {"v_num", "35"}}));
        auto profile = std::dynamic_pointer_cast<PerfectUserInfoViewController>(topScreen());
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->variant(), mode == Mode::WeChatBinding ? PerfectUserInfoViewController::Variant::WeChat
                                                                  : PerfectUserInfoViewController::Variant::QQ);
        host->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(PerfectPhoneNumberTest, BindingAnswersSignInRefuseOrFail)
{
    struct Case {
        FakeTransport::Reply reply;
        std::vector<std::string> huds;
        bool signedIn;
    };
    // The case that signs in stands last: the loop does not reset the services, so an IM account
    // from an earlier round could upset a case that expects none.
    const Case cases[] = {
        {answer("8020", "", "验证码错误"), {"验证码错误"}, false},
        {FakeTransport::failure(), {}, false},
        {answer("8000", user()), {"您已经是Kestrova用户"}, true},
    };
    for (const auto& c : cases) {
        auto binding = open(make(Mode::QQBinding));
        fill(*binding, "13800138000", "1234");
        transport->replyOnce("QQSignUp", c.reply);
        binding->nextButtonAction();
        runUntilIdle();
        EXPECT_EQ(hudTexts(*binding->view()), c.huds);
        advance(3);
        EXPECT_EQ(flowClosed(), c.signedIn);
        EXPECT_EQ(imAccount() == kUserToken, c.signedIn);
        // A sign-in has closed the flow by now; after the other answers it is still presented and
        // would be in the way of the next round.
        if (!flowClosed())
            host->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(PerfectPhoneNumberTest, TheAgreementOpensAndAFailedPageReturns)
{
    auto screen = open(make(Mode::SignUp));
    // The fixture's page loader runs over the same fake transport, so the page's address is the
    // route to script. The failed page shows its message first and goes back after the delay.
    transport->replyOnce("https://content.test/mobile/help/user_agreement", FakeTransport::failure());
    ui::Driver().tap(*screen->agreementLabel());
    auto page = std::dynamic_pointer_cast<KvrUserDealViewController>(topScreen());
    ASSERT_TRUE(page);
    EXPECT_EQ(hudTexts(*page->view()), std::vector<std::string>{"加载失败"});
    advance(1);
    EXPECT_EQ(topScreen(), screen);
}

} // namespace
} // namespace kvr::test

/*
 * Exercises the sign-in screen: typing a phone number, signing in with a password, and signing in
 * through WeChat or QQ. presentFlow() puts up the flow, replies are queued on the fake transport,
 * and runUntilIdle() carries the requests through before the outcome is read. That outcome is a
 * closed flow, a follow-up screen on top, or the same screen left as typed. Loops dismiss the flow
 * after a case so that the next one starts on a newly presented screen.
 */
#include "SignInFlowTest.h"

#include "KvrNestCacheManager.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "ViewControllers/NewSplashScreenViewController/PhoneNumberGrouping.h"
#include "ViewControllers/PerfectPhoneNumberViewController/PerfectPhoneNumberViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "foundation/UserDefaults.h"
#include "ui/Driver.h"

namespace kvr::test {
namespace {

class NewSplashScreenTest : public SignInFlowTest {
protected:
    // Types through the driver instead of setting the text, so the number is regrouped on the way:
    // "13800138000" ends up as "138 0013 8000".
    void typePhoneAndPassword(const std::string& phone, const std::string& password)
    {
        driver.type(*signIn->phoneNumberTextField(), phone);
        driver.type(*signIn->passwordTextField(), password);
    }

    ui::Driver driver;
};

TEST_F(NewSplashScreenTest, TheNumberIsRegroupedAsItIsTypedWithTheCaretOverTheBlanks)
{
    presentFlow();
    auto& field = *signIn->phoneNumberTextField();
    field.becomeFirstResponder();
    // One typed digit, the text expected after it and the caret position, counted in characters
    // from the start with blanks included.
    struct Step {
        const char* digit;
        const char* shown;
        size_t caret;
    };
    // A blank is added as soon as a group is full, but the caret stays in front of it: after "138
    // " it is at 3, not 4. The next digit still lands behind the blank, giving "138 0" with the
    // caret at 5. The same happens at "138 0013 ", where it goes from 8 to 10.
    const Step steps[] = {{"1", "1", 1},         {"3", "13", 2},          {"8", "138 ", 3},         {"0", "138 0", 5},
                          {"0", "138 00", 6},    {"1", "138 001", 7},     {"3", "138 0013 ", 8},    {"8", "138 0013 8", 10},
                          {"0", "138 0013 80", 11}, {"0", "138 0013 800", 12}, {"0", "138 0013 8000", 13}};
    for (const auto& step : steps) {
        EXPECT_TRUE(field.insertText(step.digit));
        EXPECT_EQ(field.text(), step.shown) << "after " << step.digit;
        EXPECT_EQ(field.selectedRange().location, step.caret) << "after " << step.shown;
    }
    EXPECT_TRUE(signIn->passwordTextField()->isFirstResponder());  // 13 characters move the focus

    // Deleting the only digit after a blank leaves the caret before that blank.
    field.setText("123 4");
    // The full number above moved the focus to the password, so the field has to take it back
    // before it can be edited.
    field.becomeFirstResponder();
    EXPECT_TRUE(field.deleteBackward());
    EXPECT_EQ(field.text(), "123 ");
    EXPECT_EQ(field.selectedRange().location, 3u);

    // Twelve pasted digits empty the field.
    field.setText("");
    EXPECT_TRUE(field.insertText("138001380001"));
    EXPECT_EQ(field.text(), "");
}

TEST_F(NewSplashScreenTest, TheRememberedNumberShowsAsStoredAndEmptyFieldsSendNothing)
{
    // Stored without blanks on purpose: a remembered number is shown as it is, and regrouping
    // starts only with typing.
    ns::UserDefaults::standardUserDefaults().setString("13800138000", "userIphoneNum");
    presentFlow();
    EXPECT_EQ(signIn->phoneNumberTextField()->text(), "13800138000");
    EXPECT_EQ(signIn->previousTextFieldContent(), "13800138000");

    signIn->phoneNumberTextField()->setText("");
    // Both fields are empty here, yet only the number is asked for. The second call has a number,
    // though a short one, and gets as far as the missing password.
    signIn->login();
    signIn->phoneNumberTextField()->setText("138");
    signIn->login();
    EXPECT_EQ(alerts(), (std::vector<std::string>{"|请输入密码", "|请输入手机号"}));  // front first
    EXPECT_TRUE(transport->receivedFor("SignIn").empty());
}

TEST_F(NewSplashScreenTest, ASignInStoresTheUserClosesTheFlowUnanimatedThenLogsInToIm)
{
    presentFlow();
    auto signedIn = user();
    signedIn["is_have_yueorder"] = "1";
    transport->reply("SignIn", answer("8000", signedIn));
    typePhoneAndPassword("13800138000", "123456");
    signIn->confirmButtonAction();
    // Read before runUntilIdle(), while the request is still waiting for its answer.
    EXPECT_EQ(hudTexts(*signIn->view()), (std::vector<std::string>{"处理中..."}));
    runUntilIdle();

    const auto body = transport->receivedFor("SignIn").at(0).body;
    // The blanks are only for display: the service receives the bare digits, while the remembered
    // number further down keeps the grouping.
    EXPECT_EQ(body["mobile"], "13800138000");
    // The password is not sent as typed; a 32-character hexadecimal form of it goes into the body.
    EXPECT_EQ(body["password"], "e14fcd72fc01736928c70c08a0328de5");
    EXPECT_EQ(body["client_is_validate"], "1");
    EXPECT_EQ(body["sign_type"], "1");
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken);
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("userIphoneNum"), "138 0013 8000");
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().orderListFirstLoad);
    EXPECT_TRUE(flowClosed());
    EXPECT_EQ(imAccount(), kUserToken);
}

TEST_F(NewSplashScreenTest, RefusedFailedAndOddAnswersKeepTheScreenAsTyped)
{
    // A reply with the messages that may be on screen after it. An empty list means the failure is
    // silent.
    struct Case {
        FakeTransport::Reply reply;
        std::vector<std::string> huds;
    };
    // Only the "8020" answer shows its message. An unknown code stays silent even though it
    // carries a text, as do a dead connection, a body that is not JSON, and an accepted answer
    // whose user has no token.
    const Case cases[] = {
        {answer("8020", "", "手机号或密码错误"), {"手机号或密码错误"}},
        {answer("9999", "", "未知"), {}},
        {FakeTransport::failure(), {}},
        {FakeTransport::text("<html>bad gateway</html>", "text/html"), {}},
        {answer("8000", {{"nickname", "没有令牌"}}), {}},  // no user with a token: nothing stored
    };
    for (const auto& c : cases) {
        presentFlow();
        transport->replyOnce("SignIn", c.reply);
        typePhoneAndPassword("13800138000", "123456");
        signIn->login();
        runUntilIdle();
        EXPECT_EQ(hudTexts(*signIn->view()), c.huds);
        EXPECT_FALSE(flowClosed());
        EXPECT_EQ(signIn->phoneNumberTextField()->text(), "138 0013 8000");
        EXPECT_EQ(signIn->passwordTextField()->text(), "123456");
        // No case may leave a half-made session behind, including the accepted answer without a
        // token.
        EXPECT_TRUE(MySelfSingleton::sharedInstance().token().empty());
        // One second is enough for the message to go away by itself, so nothing blocks another
        // attempt.
        advance(1);
        EXPECT_TRUE(hudTexts(*signIn->view()).empty());
        host->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(NewSplashScreenTest, AnAccountMadeOnTheWebGoesToTheProfileStepSignedInButOutOfIm)
{
    presentFlow();
    auto h5 = user();
    // These two fields turn an otherwise normal user into one made on the web whose profile is not
    // finished. The answer is still "8000", so the branch depends on the record and not on the
    // code.
    h5["is_signed"] = "0";
    h5["source"] = "h5";
    transport->reply("SignIn", answer("8000", h5));
    typePhoneAndPassword("13800138000", "123456");
    signIn->login();
    runUntilIdle();

    auto profile = std::dynamic_pointer_cast<PerfectUserInfoViewController>(topScreen());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->variant(), PerfectUserInfoViewController::Variant::Html5);
    // The token is already stored at this point, but the flow stays open and the IM login is held
    // back. A signed-in session therefore does not imply an IM account.
    EXPECT_FALSE(flowClosed());
    EXPECT_EQ(MySelfSingleton::sharedInstance().token(), kUserToken);
    EXPECT_TRUE(imAccount().empty());
    const auto recorded = events();
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "register_h5_enter"), recorded.end());
}

TEST_F(NewSplashScreenTest, TheBottomRowShowsTheInstalledApps)
{
    // Which of the two apps is present, with the frame the register button must get. The trailing
    // underscore is needed because register is a C++ keyword.
    struct Case {
        bool qq;
        bool weChat;
        ui::Rect register_;
    };
    // The button widens as the others disappear. With neither app it takes half of the 375-point
    // width and is centred: 93.75 on either side of 187.5.
    const Case cases[] = {{true, true, {251.5, 639, 122, 20}}, {false, true, {188.5, 639, 185.5, 20}}, {false, false, {93.75, 639, 187.5, 20}}};
    for (const auto& c : cases) {
        presentFlow();
        signIn->setupLoginButtonsUIShowQQButton(c.qq, c.weChat);
        driver.settle();
        EXPECT_EQ(signIn->qqLoginButton()->isHidden(), !c.qq);
        EXPECT_EQ(signIn->weixinLoginButton()->isHidden(), !c.weChat);
        EXPECT_EQ(signIn->phoneRegisterButton()->frame(), c.register_);
        host->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(NewSplashScreenTest, WeChatProfilesAreFetchedInOrderAndBadRepliesStopTheFlow)
{
    // The app has to count as installed before the button is pressed, as the authorization goes
    // through it.
    svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
    const auto tokenUrl = "https://wechat.test/sns/oauth2/access_token";
    const auto userUrl = "https://wechat.test/sns/userinfo";
    const nlohmann::json token{{"access_token", "ACCESS_1"}, {"openid", "OPEN_1"}};
    const nlohmann::json profile{{"nickname", "微信玩家"}, {"sex", 2}, {"openid", "OPEN_1"}, {"unionid", "UNION_1"}};
    // Replies to the two WeChat calls, and whether the identity may then reach our own service.
    // name only labels failures.
    struct Case {
        const char* name;
        FakeTransport::Reply tokenReply;
        FakeTransport::Reply userReply;
        bool checked;
    };
    // The bad cases break the chain at different places: a profile without a union id, an error
    // object in place of a token, and a body that cannot be parsed. The good case comes first
    // because the URL checks after the loop read the first recorded request.
    const Case cases[] = {
        {"good", FakeTransport::text(token.dump()), FakeTransport::text(profile.dump()), true},
        {"no unionid", FakeTransport::text(token.dump()), FakeTransport::text(nlohmann::json{{"openid", "OPEN_1"}}.dump()), false},
        {"errcode", FakeTransport::text(R"({"errcode":40029,"errmsg":"invalid code"})"), FakeTransport::text(profile.dump()), false},
        {"not json", FakeTransport::text("<html>"), FakeTransport::text(profile.dump()), false},
    };
    for (const auto& c : cases) {
        presentFlow();
        transport->replyOnce(tokenUrl, c.tokenReply);
        transport->replyOnce(userUrl, c.userReply);
        transport->replyOnce("CheckWeChatUser", answer("8000", {{"isExist", "0"}}));
        // The transport keeps its requests across cases, so only the difference belongs to the
        // current one.
        const auto checksBefore = transport->receivedFor("CheckWeChatUser").size();
        signIn->weixinLoginButtonAction();
        // Plays the app returning with a code; that code must reappear in the token URL checked
        // below.
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).answerAuth(0, "CODE_1");
        runUntilIdle();
        EXPECT_TRUE(hudTexts(*signIn->view()).empty()) << c.name;
        EXPECT_EQ(transport->receivedFor("CheckWeChatUser").size() - checksBefore, c.checked ? 1u : 0u) << c.name;
        host->dismissViewController(false);
        runUntilIdle();
    }
    const auto tokenCall = transport->receivedFor(tokenUrl).at(0).exchange.url;
    EXPECT_EQ(tokenCall, std::string(tokenUrl) + "?appid=wx0a1b2c3d4e5f6071&secret=d47674ac2c7e54972b55dccb0338e717&code=CODE_1"
                                                  "&grant_type=authorization_code");
    // Both parameters come from the token reply, which shows that the second call waits for the
    // first and uses its result.
    EXPECT_EQ(transport->receivedFor(userUrl).at(0).exchange.url, std::string(userUrl) + "?access_token=ACCESS_1&openid=OPEN_1");
    EXPECT_EQ(transport->receivedFor("CheckWeChatUser").at(0).body["union_id"], "UNION_1");
    EXPECT_EQ(svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).pendingAuth(), std::nullopt);
}

TEST_F(NewSplashScreenTest, AWeChatIdentityWithoutAccountBindsAPhoneAndAKnownOneSignsIn)
{
    svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
    transport->reply("https://wechat.test/sns/oauth2/access_token", FakeTransport::text(R"({"access_token":"A","openid":"O"})"));
    transport->reply("https://wechat.test/sns/userinfo",
                     FakeTransport::text(R"({"nickname":"微信玩家","sex":2,"openid":"O","unionid":"U"})"));
    transport->replyOnce("CheckWeChatUser", answer("8000", {{"isExist", "0"}}));
    presentFlow();
    // Starts from the code directly, leaving out the round trip through the app that the previous
    // test covers.
    signIn->weChatAuthorized("CODE");
    runUntilIdle();
    auto binding = std::dynamic_pointer_cast<PerfectPhoneNumberViewController>(topScreen());
    ASSERT_TRUE(binding);
    EXPECT_EQ(binding->mode(), PerfectPhoneNumberViewController::Mode::WeChatBinding);

    // A known account whose record has no phone number at all, for the check on the remembered
    // number at the end.
    auto known = user(kUserToken, "");
    known.erase("mobile");
    transport->replyOnce("CheckWeChatUser", answer("8000", {{"isExist", "1"}, {"member_info", known}}));
    // Seeds an old number, so the empty value expected later proves that it was overwritten and
    // not simply absent.
    ns::UserDefaults::standardUserDefaults().setString("138 0013 8000", "userIphoneNum");
    host->dismissViewController(false);
    presentFlow();
    signIn->weChatAuthorized("CODE");
    runUntilIdle();
    EXPECT_TRUE(flowClosed());
    EXPECT_EQ(imAccount(), kUserToken);
    // The remembered number is the session's, empty when the record had none.
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("userIphoneNum"), "");
}

TEST_F(NewSplashScreenTest, AQQIdentityWithoutAccountBindsAPhoneWithItsGender)
{
    svc::social::SocialLoginApp::setInstalled(true);
    // Only "男" is handed on as "1"; "女" and a missing gender both become "0".
    for (const auto& [given, handed] : {std::pair{"男", "1"}, std::pair{"女", "0"}, std::pair{"", "0"}}) {
        presentFlow();
        transport->replyOnce("CheckQQUser", answer("8000", {{"isExist", "0"}}));
        signIn->qqLoginButtonAction();
        EXPECT_EQ(svc::social::SocialLoginApp::pendingAuthorization(),
                  (std::vector<std::string>{"get_info", "get_user_info", "get_simple_userinfo"}));
        // QQ answers in two steps, the approval first and the user's details after it. The queue
        // is drained in between because the details are requested only once the approval has been
        // handled.
        svc::social::SocialLoginApp::approve("QQOPEN", "QQTOKEN");
        runUntilIdle();
        svc::social::SocialLoginApp::answerUserInfo({{"nickname", "QQ玩家"}, {"gender", given}});
        runUntilIdle();
        // The identity sent for checking is the one given with the approval, not something taken
        // from the profile.
        EXPECT_EQ(transport->receivedFor("CheckQQUser").back().body["qq_openid"], "QQOPEN");
        auto binding = std::dynamic_pointer_cast<PerfectPhoneNumberViewController>(topScreen());
        ASSERT_TRUE(binding);
        EXPECT_EQ(binding->mode(), PerfectPhoneNumberViewController::Mode::QQBinding);
        EXPECT_EQ(binding->gender(), handed);
        host->dismissViewController(false);
        runUntilIdle();
    }
}

} // namespace
} // namespace kvr::test

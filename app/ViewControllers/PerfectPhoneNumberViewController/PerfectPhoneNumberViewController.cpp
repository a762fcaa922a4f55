/*
 * Collects a phone number and a texted code, then moves the user on according to mode_, which the
 * factory functions fix before the view loads. SendVericodeRequest asks for the code, and a
 * successful reply starts a countdown that locks the verify button until another may be requested.
 * Sign-up and password reset check the code with the service before the password step is pushed,
 * while a WeChat or QQ binding sends the code along with its sign-up request and branches on the
 * reply. The text fields are the working state: the requests and the next screens read number,
 * code and invite code straight from them. Replies come back through weakCall, and each reply
 * handler first clears the progress HUD that its request put up.
 */
#include "ViewControllers/PerfectPhoneNumberViewController/PerfectPhoneNumberViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/KvrUserDealViewController/KvrUserDealViewController.h"
#include "ViewControllers/NewSplashScreenViewController/PhoneNumberGrouping.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"
#include "ViewControllers/PerfectPasswordViewController/PerfectPasswordViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/Log.h"
#include "services/analytics/AnalyticsClient.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace kvr {

namespace {

// codeSent loads this value and calls timePass at once, so the first number on the button is 59,
// not 60.
constexpr int kBindPhoneResendSeconds = 60;
// Reaching this length closes the keyboard; a shorter code is still accepted by the Next button.
constexpr size_t kCodeLength = 4;

} // namespace

// ---- Creation ----

std::shared_ptr<PerfectPhoneNumberViewController> PerfectPhoneNumberViewController::initWithIsForgetPassword(bool isForgetPassword)
{
    // With false the result equals a default-constructed screen, since mode_ starts as SignUp.
    auto screen = std::make_shared<PerfectPhoneNumberViewController>();
    screen->mode_ = isForgetPassword ? Mode::ForgetPassword : Mode::SignUp;
    return screen;
}

// The WeChat profile is only carried along here: bindingArrived hands it to the profile step if
// the number has no account. With isFromWeChat false the screen acts as a plain sign-up, and
// codeChecked passes none of these values on.
std::shared_ptr<PerfectPhoneNumberViewController> PerfectPhoneNumberViewController::initWithFromWeChat(
    bool isFromWeChat, ui::ImagePtr weChatAvatarImage, std::string nickname, std::string gender, std::string weChatOpenId,
    std::string wechatUnionid)
{
    auto screen = std::make_shared<PerfectPhoneNumberViewController>();
    screen->mode_ = isFromWeChat ? Mode::WeChatBinding : Mode::SignUp;
    screen->avatarImage_ = std::move(weChatAvatarImage);
    screen->nickName_ = std::move(nickname);
    screen->gender_ = std::move(gender);
    screen->openid_ = std::move(weChatOpenId);
    screen->wechatUnionid_ = std::move(wechatUnionid);
    return screen;
}

// Works like the WeChat factory, but QQ brings a single identifier, which serves both the binding
// request and the profile step.
std::shared_ptr<PerfectPhoneNumberViewController> PerfectPhoneNumberViewController::initWithFromQQ(
    bool isFromQQ, ui::ImagePtr qqAvatarImage, std::string nickname, std::string gender, std::string qqOpenId)
{
    auto screen = std::make_shared<PerfectPhoneNumberViewController>();
    screen->mode_ = isFromQQ ? Mode::QQBinding : Mode::SignUp;
    screen->avatarImage_ = std::move(qqAvatarImage);
    screen->nickName_ = std::move(nickname);
    screen->gender_ = std::move(gender);
    screen->qqOpenid_ = std::move(qqOpenId);
    return screen;
}

// A countdown may still be running when the screen goes away, so the timer is cancelled before it
// is released.
PerfectPhoneNumberViewController::~PerfectPhoneNumberViewController() { stopTimer(); }

// Sending and checking a code both use this value. It cannot differ between the two requests,
// because mode_ is set only at creation. The return after the switch is not reached for the four
// declared modes.
std::string PerfectPhoneNumberViewController::typeId() const
{
    switch (mode_) {
    case Mode::SignUp:
        return "1";
    case Mode::ForgetPassword:
        return "2";
    case Mode::WeChatBinding:
        return "7";
    case Mode::QQBinding:
        return "8";
    }
    return "1";
}

// The field holds the grouping blanks that shouldChangeCharactersInRange puts in, so requests and
// later screens must take the number from here: "138 1234 5678" becomes "13812345678".
std::string PerfectPhoneNumberViewController::phoneNumber() const { return phonegrouping::withoutBlanks(phoneTextField_->text()); }

// ---- Views ----

void PerfectPhoneNumberViewController::viewDidLoad()
{
    // mode_ has to be final by now, because buildViews uses it to decide which rows and labels are
    // hidden. The reset mode sets a title but reports no analytics event.
    ui::ViewController::viewDidLoad();
    buildViews();
    auto& analytics = svc::analytics::AnalyticsClient::shared();
    switch (mode_) {
    case Mode::SignUp:
        setTitle(localizedString("Register"));
        navigationItem().setTitleView(signinform::stepTitleView(localizedString("Register"), "(1/3)"));
        analytics.event("register_app_phone");
        break;
    case Mode::ForgetPassword:
        setTitle("忘记密码");
        break;
    case Mode::WeChatBinding:
        setTitle(localizedString("Binding Iphone"));
        analytics.event("register_wechat_bindphone");
        break;
    case Mode::QQBinding:
        setTitle(localizedString("Binding Iphone"));
        analytics.event("register_qq_bindphone");
        break;
    }
}

void PerfectPhoneNumberViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The number takes the focus when the screen first comes on screen.
    if (!std::exchange(appeared_, true))
        phoneTextField_->becomeFirstResponder();
}

void PerfectPhoneNumberViewController::buildViews()
{
    // shared_from_this needs the screen to be owned by a shared_ptr already, which is why the
    // factories use make_shared and the views are built here and not in the constructor.
    auto self = std::dynamic_pointer_cast<PerfectPhoneNumberViewController>(shared_from_this());
    auto& root = *view();
    root.setBackgroundColor(ui::Color::whiteColor());
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));

    // Builds one caption, field and line, makes this screen the field's delegate and adds the
    // three parts to the root view. The delegate methods later tell the fields apart by address.
    const auto makeRow = [&](const std::string& caption, ui::KeyboardType keyboard) {
        Row row{signinform::captionLabel(caption), signinform::entryField(keyboard), signinform::lineView()};
        row.field->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{row.caption, row.field, row.line})
            root.addSubview(part);
        return row;
    };
    phoneRow_ = makeRow("Phone Number", ui::KeyboardType::NumberPad);
    codeRow_ = makeRow("Verify Code", ui::KeyboardType::NumberPad);
    inviteRow_ = makeRow("Invite Code", ui::KeyboardType::Default);
    phoneTextField_ = phoneRow_.field;
    codeTextField_ = codeRow_.field;
    inviteTextField_ = inviteRow_.field;
    inviteTextField_->setPlaceholder(localizedString("Optional"));
    phoneTextField_->setAccessibilityLabel("phone");
    codeTextField_->setAccessibilityLabel("code");
    inviteTextField_->setAccessibilityLabel("invite");
    // A password reset has no use for an invite code, and codeChecked passes none on in that mode.
    // The row is still built, so the layout code can use its field without a null check.
    const bool invites = mode_ != Mode::ForgetPassword;
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{inviteRow_.caption, inviteRow_.field, inviteRow_.line})
        part->setHidden(!invites);

    verifyButton_ = signinform::actionButton(localizedString("Get verify code"));
    verifyButton_->titleLabel()->setFont(ui::Font::systemFont(13));
    signinform::setActionEnabled(*verifyButton_, true);
    verifyButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PerfectPhoneNumberViewController::verifyButtonAction));
    root.addSubview(verifyButton_);

    nextButton_ = signinform::actionButton(localizedString("Next Step"));
    nextButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PerfectPhoneNumberViewController::nextButtonAction));
    root.addSubview(nextButton_);

    agreeImageView_ = std::make_shared<ui::ImageView>();
    agreeImageView_->setImage(ui::Image::named("agree"));
    agreementLabel_ = signinform::agreementLabel(10, ui::weakAction(this, &PerfectPhoneNumberViewController::kvrAgreementAction));
    // The agreement is shown here for phone sign-up only; WeChat and QQ users get it on the
    // profile step instead.
    agreeImageView_->setHidden(mode_ != Mode::SignUp);
    agreementLabel_->setHidden(mode_ != Mode::SignUp);
    root.addSubview(agreeImageView_);
    root.addSubview(agreementLabel_);
    signinform::endEditingOnBackgroundTap(*this);
}

void PerfectPhoneNumberViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    double top = topLayoutGuideLength() + 65;
    // Places one row at top and moves top past it. A hidden row gets height 0 and adds no gap, so
    // whatever follows closes up. The caption is sized first because its own height is needed to
    // centre it in the row.
    const auto place = [&](const Row& row) {
        const double height = row.field->isHidden() ? 0 : signinform::kRowHeight;
        row.field->setFrame({signinform::kFieldLeft, top, width - signinform::kFieldLeft - signinform::kMargin, height});
        row.caption->sizeToFit();
        row.caption->setFrame({signinform::kMargin, top + (height - row.caption->frame().height()) / 2, signinform::kFieldLeft - signinform::kMargin, row.caption->frame().height()});
        row.line->setFrame({signinform::kMargin, top + height, width - 2 * signinform::kMargin, row.field->isHidden() ? 0 : 0.5});
        top += height + (row.field->isHidden() ? 0 : 2);
    };
    place(phoneRow_);
    place(codeRow_);
    place(inviteRow_);
    // The verify button lies over the right-hand 100 points of the code field, centred on it: with
    // midY at 200, its 33 points run from 183.5 to 216.5.
    const auto& code = codeTextField_->frame();
    verifyButton_->setFrame({code.maxX() - 100, code.midY() - 16.5, 100, 33});
    // With the invite row hidden, the code field is the last visible row. The hidden field's frame
    // already sits 2 points lower, after the row gap, so it is not used for the measure.
    const double bottomOfRows = (inviteTextField_->isHidden() ? codeTextField_ : inviteTextField_)->frame().maxY();
    nextButton_->setFrame({signinform::kMargin, bottomOfRows + 30, width - 2 * signinform::kMargin, signinform::kButtonHeight});
    agreementLabel_->sizeToFit();
    const auto label = agreementLabel_->frame().size;
    // Icon and label are centred as a pair. The icon is 10 wide with a gap of 2, so the label
    // shifts right by half of 12. With width 320 and a label of 200, the label starts at 66 and
    // the icon at 54, leaving 54 points free on both sides.
    const double labelX = width / 2 + 6 - label.width / 2;
    agreementLabel_->setFrame({labelX, nextButton_->frame().maxY() + 10, label.width, label.height});
    agreeImageView_->setFrame({labelX - 2 - 10, agreementLabel_->frame().midY() - 5, 10, 10});
}

void PerfectPhoneNumberViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    view()->endEditing(true);
}

// ---- Typing ----

bool PerfectPhoneNumberViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange, const std::string& replacement)
{
    // An empty replacement is a deletion. It passes untouched, so deleting neither inserts a blank
    // nor moves the focus.
    if (replacement.empty())
        return true;
    const size_t length = ui::utf16::length(field.text());
    const size_t after = length + ui::utf16::length(replacement);
    if (&field == phoneTextField_.get()) {
        // The blank is added just before the 4th and the 8th digit. With "138" in the field and
        // "1" typed, the text becomes "138 " here, and returning true lets the field add the "1"
        // itself, giving "138 1". Length 8 is "138 1234", where the second blank belongs.
        if (length == 3 || length == 8) {
            field.setText(field.text() + " ");
            return true;
        }
        // The last digit completes the number, so the focus jumps to the code. The text is written
        // before the focus moves, so that textFieldDidEndEditing sees the full number, and false
        // keeps the field from adding the digit a second time.
        if (after == phonegrouping::kGroupedLength) {
            field.setText(field.text() + replacement);
            codeTextField_->becomeFirstResponder();
            return false;
        }
        return true;
    }
    // The same pattern ends the code: "123" plus "4" is stored as "1234", the keyboard closes, and
    // false stops a second "4".
    if (&field == codeTextField_.get() && after == kCodeLength) {
        field.setText(field.text() + replacement);
        view()->endEditing(true);
        return false;
    }
    return true;
}

void PerfectPhoneNumberViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (&field != phoneTextField_.get() && &field != codeTextField_.get())
        return;
    // Next needs both fields filled, whatever their length; whether number and code are right is
    // left to the service. The state is worked out when editing ends, not on each key.
    signinform::setActionEnabled(*nextButton_, !phoneTextField_->text().empty() && !codeTextField_->text().empty());
}

// ---- The code ----

void PerfectPhoneNumberViewController::verifyButtonAction()
{
    // An empty number is refused here, before the HUD appears and before a request is sent.
    if (phoneTextField_->text().empty()) {
        KvrNestUtility::showSimpleAlertViewWithMessage(localizedString("Please enter phone number"));
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<SendVericodeRequest>(phoneNumber(), typeId(), "1")
        ->start(ui::weakCall(this, &PerfectPhoneNumberViewController::codeSent),
                ui::weakCall(this, &PerfectPhoneNumberViewController::requestFailed));
}

void PerfectPhoneNumberViewController::codeSent(const std::shared_ptr<net::Request>& request)
{
    // The waiting HUD has to go first, because hideAllForView would also take away a message shown
    // before it.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "验证码已发送至您手机", 1.5);
    // Restarts the countdown. timePass runs once by hand so the button locks right away, then an
    // earlier timer is dropped so that two cannot count down together. After the step from 60 to
    // 59, another 59 ticks bring the value to 0.
    enableTime_ = kBindPhoneResendSeconds;
    timePass();
    stopTimer();
    timer_ = gcd::Timer::create(1, 1, ui::weakAction(this, &PerfectPhoneNumberViewController::timePass));
    timer_->resume();
}

void PerfectPhoneNumberViewController::timePass()
{
    // Clamped at 0, so a call after the end cannot make the count negative; it just takes the
    // finishing branch again.
    enableTime_ = std::max(0, enableTime_ - 1);
    if (enableTime_ == 0) {
        signinform::setActionEnabled(*verifyButton_, true);
        verifyButton_->setTitle(localizedString("Get verify code"));
        stopTimer();
        return;
    }
    signinform::setActionEnabled(*verifyButton_, false);
    // The countdown is the title for the disabled state only, so the button must be disabled for
    // it to show. With untranslated texts it reads "(59Second)Can resend".
    verifyButton_->setTitle(fmt::format("({}{}){}", enableTime_, localizedString("Second"), localizedString("Can resend")),
                            ui::ControlState::Disabled);
}

// May be called with no timer running. Resetting the pointer keeps timer() null whenever no
// countdown is active.
void PerfectPhoneNumberViewController::stopTimer()
{
    if (timer_)
        timer_->cancel();
    timer_.reset();
}

// ---- Going on ----

void PerfectPhoneNumberViewController::nextButtonAction()
{
    const auto vericode = codeTextField_->text();
    if (vericode.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Please enter verify code"), 0.5);
        return;
    }
    // Sign-up and reset need a separate check of the code. A binding skips it, since its own
    // request carries the code.
    switch (mode_) {
    case Mode::SignUp:
    case Mode::ForgetPassword:
        checkCode();
        return;
    case Mode::WeChatBinding:
    case Mode::QQBinding:
        sendBinding();
        return;
    }
}

void PerfectPhoneNumberViewController::checkCode()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<CheckVericodeRequest>(phoneNumber(), typeId(), codeTextField_->text())
        ->start(ui::weakCall(this, &PerfectPhoneNumberViewController::codeChecked),
                ui::weakCall(this, &PerfectPhoneNumberViewController::requestFailed));
}

void PerfectPhoneNumberViewController::codeChecked(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    // An unsuccessful reply shows the same fixed text here; the service's own message is not used.
    if (!KvrResult::of(*request).succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Verify code incorrect"), 0.5);
        return;
    }
    const auto vericode = codeTextField_->text();
    // Sign-up hands the invite code on to the password step, while the reset uses the other way of
    // creating that screen.
    if (mode_ == Mode::SignUp)
        navigationController()->pushViewController(
            std::make_shared<PerfectPasswordViewController>(phoneNumber(), inviteTextField_->text(), vericode), true);
    else
        navigationController()->pushViewController(PerfectPasswordViewController::initWithPhoneNumber(phoneNumber(), true, vericode), true);
}

void PerfectPhoneNumberViewController::sendBinding()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const auto udid = KvrNestUtility::deviceIdFromKeyChain();
    std::shared_ptr<net::Request> request;
    // Both requests take the same run of arguments and differ in the identity sent. WeChat sends
    // wechatUnionid_ here; openid_ is used only later, for the profile step.
    if (mode_ == Mode::WeChatBinding)
        request = std::make_shared<WechatSignUpRequest>(phoneNumber(), "", "", "", "", inviteTextField_->text(), "1", "1", udid,
                                                        wechatUnionid_, "", "iOS", codeTextField_->text());
    else
        request = std::make_shared<QQSignUpRequest>(phoneNumber(), "", "", "", "", inviteTextField_->text(), "1", "1", udid,
                                                    qqOpenid_, "", "iOS", codeTextField_->text());
    request->start(ui::weakCall(this, &PerfectPhoneNumberViewController::bindingArrived),
                   ui::weakCall(this, &PerfectPhoneNumberViewController::requestFailed));
}

void PerfectPhoneNumberViewController::bindingArrived(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    // Success means the number already has an account, so the user is signed in from the reply and
    // the profile step is skipped.
    if (reply.succeeded()) {
        SignedInSessionOptions options;
        options.notice = "您已经是Kestrova用户";
        SignedInSession::start(reply.result, *this, options);
        return;
    }
    // This one code is the expected answer for a number without an account, for QQ as well as
    // WeChat, and leads on to the profile step. Other failures show the service's message and the
    // screen stays.
    if (reply.code != WechatSignUpRequest::kCodeNoAccount) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    // The invite code typed here goes on with the profile into the second step.
    const auto profile = mode_ == Mode::WeChatBinding
        ? PerfectUserInfoViewController::initWithWeChatUserWithWeChatNickName(nickName_, avatarImage_, gender_, openid_, wechatUnionid_,
                                                                              phoneNumber(), inviteTextField_->text(), codeTextField_->text())
        : PerfectUserInfoViewController::initWithQQUserWithWeChatNickName(nickName_, avatarImage_, gender_, qqOpenid_, phoneNumber(),
                                                                          inviteTextField_->text(), codeTextField_->text());
    navigationController()->pushViewController(profile, true);
}

// Shared failure handler of the send, check and binding requests. It only takes the HUD away:
// typed text stays, and as no countdown was started the user can try again.
void PerfectPhoneNumberViewController::requestFailed(const std::shared_ptr<net::Request>&)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
}

void PerfectPhoneNumberViewController::kvrAgreementAction()
{
    navigationController()->pushViewController(std::make_shared<KvrUserDealViewController>(), true);
}

} // namespace kvr

/*
 * Builds the sign-in form, lays it out and carries a phone-and-password sign-in from the typed
 * text to the running session. viewDidLoad creates the views once; each layout pass then sets
 * their frames, with the bottom row depending on two flags that say which outside apps are
 * installed. Typing passes through the delegate hook first and the editing action second, and the
 * two share the text saved before the edit. login() checks the fields and sends the request;
 * signInArrived stores the user before it chooses between the profile step and closing the flow.
 * Request handlers are bound weakly, and both outcomes take down the progress HUD.
 */
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/AccountModels.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NewSplashScreenViewController/PhoneNumberGrouping.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"
#include "ViewControllers/PerfectPhoneNumberViewController/PerfectPhoneNumberViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "foundation/UserDefaults.h"
#include "services/analytics/AnalyticsClient.h"
#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {

// ---- Views ----

void NewSplashScreenViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Login"));
    // The views have to exist before the remembered number is written below, because the text
    // field is created in buildViews.
    buildViews();
    if (const auto remembered = ns::UserDefaults::standardUserDefaults().stringForKey(kUserIphoneNumKey)) {
        phoneNumberTextField_->setText(*remembered);
        // The remembered number also becomes the saved earlier text, so the first edit is compared
        // with what the field really showed and not with an empty string.
        previousTextFieldContent_ = *remembered;
    }
    // The handler is stored in the app delegate, which can outlive this screen, so it holds a weak
    // pointer and does nothing once the screen is gone. The static_cast holds because the pointer
    // was made from this very object.
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    AppDelegate::shared().setWeChatSendAuthRespBlock([weakSelf](const std::string& code) {
        if (auto self = weakSelf.lock())
            static_cast<NewSplashScreenViewController&>(*self).weChatAuthorized(code);
    });
}

void NewSplashScreenViewController::buildViews()
{
    // shared_from_this needs the controller to be owned by a shared_ptr already; on a stack
    // object, or from the constructor, it would throw. The cast back to this class is what allows
    // the conversion to the text field delegate type further down.
    auto self = std::dynamic_pointer_cast<NewSplashScreenViewController>(shared_from_this());
    auto& root = *view();
    root.setBackgroundColor(ui::Color::whiteColor());

    phoneNumberStaticLabel_ = signinform::captionLabel("Phone number");
    passwordStaticLabel_ = signinform::captionLabel("Password");
    phoneNumberTextField_ = signinform::entryField(ui::KeyboardType::NumberPad);
    phoneNumberTextField_->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);
    // Only the phone field gets an editing action, as only its text is regrouped. The password
    // field needs just the delegate, for its return key.
    phoneNumberTextField_->addAction(ui::ControlEvent::EditingChanged, ui::weakAction(this, &NewSplashScreenViewController::textFieldEditing));
    passwordTextField_ = signinform::entryField(ui::KeyboardType::Default);
    passwordTextField_->secureTextEntry = true;
    phoneNumberTextField_->setAccessibilityLabel("phone");
    passwordTextField_->setAccessibilityLabel("password");
    passwordTextField_->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);

    confirmButton_ = signinform::actionButton(localizedString("Confirm"));
    signinform::setActionEnabled(*confirmButton_, true);
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &NewSplashScreenViewController::confirmButtonAction));

    const auto bottomButton = [](const std::string& image, const std::string& title) {
        auto button = std::make_shared<ui::Button>();
        button->setImage(ui::Image::named(image));
        button->setImage(ui::Image::named(image), ui::ControlState::Highlighted);
        button->setTitle(title);
        button->setTitleColor(ui::Color::white(0.608));
        button->titleLabel()->setFont(ui::Font::systemFont(12));
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        return button;
    };
    weixinLoginButton_ = bottomButton("weChatLogin", localizedString("WeiXin Login"));
    weixinLoginButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &NewSplashScreenViewController::weixinLoginButtonAction));
    qqLoginButton_ = bottomButton("qqLogin.png", "QQ登录");
    qqLoginButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &NewSplashScreenViewController::qqLoginButtonAction));
    phoneRegisterButton_ = bottomButton("PhoneRegister", localizedString("Phone Register"));
    phoneRegisterButton_->setImageEdgeInsets({0, -10, 0, 0});
    phoneRegisterButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &NewSplashScreenViewController::registerAction));

    lineView_0_ = signinform::lineView();
    lineView_1_ = signinform::lineView();
    bottomLineViewOne_ = signinform::lineView();
    bottomLineViewTwo_ = signinform::lineView();

    forgotPasswordLabel_ = std::make_shared<ui::Label>();
    forgotPasswordLabel_->setText(localizedString("Forgot password"));
    forgotPasswordLabel_->setFont(ui::Font::systemFont(11));
    forgotPasswordLabel_->setTextColor(themeColor());
    forgotPasswordLabel_->setUserInteractionEnabled(true);
    forgotPasswordLabel_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &NewSplashScreenViewController::forgotPasswordAction)));

    hidePasswordImageView_ = std::make_shared<ui::ImageView>();
    hidePasswordImageView_->setImage(ui::Image::named("passwordHide"));
    hidePasswordImageView_->setUserInteractionEnabled(true);
    hidePasswordImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &NewSplashScreenViewController::hidePasswordAction)));

    // Each view in this list is dereferenced during layout, so a new one must be created above,
    // added here and given a frame in the layout methods.
    for (const auto& subview : std::initializer_list<std::shared_ptr<ui::View>>{
             phoneNumberStaticLabel_, passwordStaticLabel_, phoneNumberTextField_, passwordTextField_, confirmButton_,
             weixinLoginButton_, qqLoginButton_, lineView_0_, lineView_1_, forgotPasswordLabel_, phoneRegisterButton_,
             hidePasswordImageView_, bottomLineViewOne_, bottomLineViewTwo_})
        root.addSubview(subview);

    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::named("navi_back"), ui::weakAction(this, &NewSplashScreenViewController::goBackBarButtonAction)));
    signinform::endEditingOnBackgroundTap(*this);
    // This comes last because it hides or shows the two app buttons, which must have been created
    // by then. It also fills the flags that layoutBottomRow reads.
    setupLoginButtonsUIShowQQButton(svc::social::SocialLoginClient::isAppInstalled(),
                                    svc::social::MessengerAppClient::shared().isAppInstalled());
}

// Frames are worked out from top to bottom, each row starting from the maxY of the one above, so
// the order of the statements matters: moving a row above the one it reads would use that view's
// old frame.
void NewSplashScreenViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const double top = topLayoutGuideLength();
    // Centres a caption on its field's middle line, so the field's frame must be set first. With a
    // field midY of 100 and a caption 20 high, the caption starts at y 90.
    const auto besides = [](ui::View& label, const ui::View& field) {
        label.sizeToFit();
        label.setFrame({signinform::kMargin, field.frame().midY() - label.frame().height() / 2, label.frame().width(), label.frame().height()});
    };
    phoneNumberTextField_->setFrame({signinform::kFieldLeft, top + 65, width - signinform::kFieldLeft - signinform::kMargin, signinform::kRowHeight});
    besides(*phoneNumberStaticLabel_, *phoneNumberTextField_);
    lineView_0_->setFrame({signinform::kMargin, phoneNumberTextField_->frame().maxY() + 0.5, width - 2 * signinform::kMargin, 0.5});
    // The field stops 27 points short of the right margin to make room for the 30-point eye icon
    // placed there two statements later.
    passwordTextField_->setFrame({signinform::kFieldLeft, phoneNumberTextField_->frame().maxY() + 2, width - signinform::kFieldLeft - signinform::kMargin - 27, signinform::kRowHeight});
    besides(*passwordStaticLabel_, *passwordTextField_);
    hidePasswordImageView_->setFrame({width - signinform::kMargin - 30, passwordTextField_->frame().midY() - 15, 30, 30});
    lineView_1_->setFrame({signinform::kMargin, passwordTextField_->frame().maxY() + 0.5, width - 2 * signinform::kMargin, 0.5});
    confirmButton_->setFrame({signinform::kMargin, lineView_1_->frame().maxY() + 40, width - 2 * signinform::kMargin, signinform::kButtonHeight});
    forgotPasswordLabel_->sizeToFit();
    const auto forgot = forgotPasswordLabel_->frame().size;
    forgotPasswordLabel_->setFrame({width - signinform::kMargin - forgot.width, confirmButton_->frame().maxY() + 10, forgot.width, forgot.height});
    layoutBottomRow();
}

// Shares the width equally among the visible buttons; phone sign-up is always the last. At a width
// of 360, three buttons are centred at 60, 180 and 300, each 117 wide, with separators at 120 and
// 240. Two are centred at 90 and 270, each 178 wide, with one separator at 180. Phone sign-up
// alone is centred at 180 and is 180 wide.
void NewSplashScreenViewController::layoutBottomRow()
{
    const double width = view()->bounds().width();
    const double centreY = view()->bounds().height() - 18;
    const auto place = [centreY](ui::View& button, double centreX, double buttonWidth) {
        button.setFrame({centreX - buttonWidth / 2, centreY - 10, buttonWidth, 20});
    };
    const auto separator = [centreY](ui::View& line, double x) { line.setFrame({x - 0.5, centreY - 12.5, 1, 25}); };
    // Both separators start hidden on each pass, so one left over from an earlier arrangement does
    // not stay when fewer buttons are shown; the branches reveal just those they place.
    bottomLineViewOne_->setHidden(true);
    bottomLineViewTwo_->setHidden(true);
    if (showQQButton_ && showWeChatButton_) {
        place(*qqLoginButton_, width / 6, width / 3 - 3);
        place(*weixinLoginButton_, width / 2, width / 3 - 3);
        place(*phoneRegisterButton_, width * 5 / 6, width / 3 - 3);
        separator(*bottomLineViewOne_, width / 3);
        separator(*bottomLineViewTwo_, width * 2 / 3);
        bottomLineViewOne_->setHidden(false);
        bottomLineViewTwo_->setHidden(false);
    } else if (showQQButton_ || showWeChatButton_) {
        // Exactly one flag is set here, since the case of both was taken above, so testing the QQ
        // flag is enough to pick the button.
        place(showQQButton_ ? *qqLoginButton_ : *weixinLoginButton_, width / 4, width / 2 - 2);
        place(*phoneRegisterButton_, width * 3 / 4, width / 2 - 2);
        separator(*bottomLineViewOne_, width / 2);
        bottomLineViewOne_->setHidden(false);
    } else {
        place(*phoneRegisterButton_, width / 2, width / 2);
    }
}

void NewSplashScreenViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Ends editing whichever field has the focus, so the keyboard does not stay up over the next
    // screen.
    view()->endEditing(true);
}

// ---- Typing ----

bool NewSplashScreenViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange, const std::string& replacement)
{
    // Runs before the edit is applied, so field.text() is still the old text. An empty replacement
    // is a deletion and leaves the saved text as it was: typing "8" after "13" saves "13", and
    // deleting that "8" keeps "13" saved.
    if (&field == phoneNumberTextField_.get() && !replacement.empty())
        previousTextFieldContent_ = field.text();
    return true;
}

void NewSplashScreenViewController::textFieldEditing()
{
    auto& field = *phoneNumberTextField_;
    // Takes the text as it stands after the edit, the caret position and the text saved before the
    // last insertion, and gets back both the regrouped text and where the caret belongs in it.
    const auto grouped = phonegrouping::regroup(field.text(), field.selectedRange().location, previousTextFieldContent_);
    field.setText(grouped.text);
    // The caret is set after the text, because its position counts in the regrouped string, where
    // blanks may have been added or removed before it. A length of 0 makes it a plain caret with
    // nothing selected.
    field.setSelectedRange({grouped.caret, 0});
    // The length is counted in UTF-16 units with the blanks included, so "138 0013 8000" counts as
    // 13. Reaching the full length moves the focus on to the password.
    if (ui::utf16::length(grouped.text) == phonegrouping::kGroupedLength)
        passwordTextField_->becomeFirstResponder();
}

bool NewSplashScreenViewController::textFieldShouldReturn(ui::TextField& field)
{
    // Return submits from the password field alone; in the phone field it has no further effect
    // here.
    if (&field == passwordTextField_.get())
        login();
    return true;
}

void NewSplashScreenViewController::hidePasswordAction()
{
    // hidePassword_ holds what the next tap will do, not the present state. It starts false while
    // the field is masked: the first tap unmasks the text, shows the "password" image and sets the
    // flag to true; the second masks it again, shows "passwordHide" and sets it back to false.
    passwordTextField_->secureTextEntry = hidePassword_;
    passwordTextField_->setNeedsDisplay();
    hidePasswordImageView_->setImage(ui::Image::named(hidePassword_ ? "passwordHide" : "password"));
    hidePassword_ = !hidePassword_;
}

// ---- Actions ----

void NewSplashScreenViewController::confirmButtonAction()
{
    view()->endEditing(true);
    login();
}

void NewSplashScreenViewController::forgotPasswordAction()
{
    navigationController()->pushViewController(PerfectPhoneNumberViewController::initWithIsForgetPassword(true), true);
}

void NewSplashScreenViewController::registerAction()
{
    svc::analytics::AnalyticsClient::shared().event("register_app_phone");
    navigationController()->pushViewController(std::make_shared<PerfectPhoneNumberViewController>(), true);
}

// This screen is the root of its navigation, so there is nothing to pop and going back dismisses
// the whole flow.
void NewSplashScreenViewController::goBackBarButtonAction() { dismissViewController(true); }

// ---- Signing in ----

void NewSplashScreenViewController::login()
{
    // Only emptiness is checked here, phone first, so with both fields empty one alert appears.
    // Neither the length nor the form of the number is tested before sending.
    if (phoneNumberTextField_->text().empty()) {
        KvrNestUtility::showSimpleAlertViewWithMessage(localizedString("Please enter phone number"));
        return;
    }
    if (passwordTextField_->text().empty()) {
        KvrNestUtility::showSimpleAlertViewWithMessage(localizedString("Please enter the password"));
        return;
    }
    // Shown only after both checks have passed, since the early returns have no request whose
    // answer would take the HUD down again.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<SignInRequest>(phonegrouping::withoutBlanks(phoneNumberTextField_->text()),
                                                   passwordTextField_->text(), "1", "1", "1",
                                                   KvrNestUtility::deviceIdFromKeyChain());
    request->start(ui::weakCall(this, &NewSplashScreenViewController::signInArrived),
                   ui::weakCall(this, &NewSplashScreenViewController::requestFailed));
}

void NewSplashScreenViewController::signInArrived(const std::shared_ptr<net::Request>& request)
{
    // Must come before the refusal message below: it hides every HUD on the view and would take
    // that message away too.
    hideHuds();
    const auto reply = KvrResult::of(*request);
    // A refusal is handled ahead of the general test because it alone shows the service's message;
    // other unsuccessful codes just end with the HUD gone.
    if (reply.code == SignInRequest::kCodeRefused) {
        KvrNestUtility::showDetailTextHudInView(view().get(), true, reply.msg, 1);
        return;
    }
    if (!reply.succeeded())
        return;
    SignedInSessionOptions options;
    // The number is remembered as shown in the field, blanks included, so viewDidLoad can put it
    // back without regrouping it.
    options.rememberedPhone = phoneNumberTextField_->text();
    options.resetFirstLoadFlags = true;
    options.animated = false;
    // The user is stored before the singleton is asked about the profile below. When no user comes
    // back, the screen stays open and nothing further is started.
    const auto myself = SignedInSession::storeUser(reply.result, options);
    if (!myself)
        return;
    if (MySelfSingleton::sharedInstance().awaitsProfileCompletion()) {
        svc::analytics::AnalyticsClient::shared().event("register_h5_enter");
        navigationController()->pushViewController(PerfectUserInfoViewController::initHtml5Perfection(true, *myself->token), true);
        return;
    }
    if (myself->is_have_yueorder.value_or("") == "1") {
        // The tab bar controller may not exist yet, in which case the order effect is skipped and
        // the sign-in still completes.
        if (auto tabBar = AppDelegate::shared().mainController())
            tabBar->startOrderEffect();
    }
    SignedInSession::closeFlow(*this, myself->user_token.value_or(""), options);
}

// Shared by the password, WeChat and QQ requests. It shows no message of its own; the user is left
// on the form and can try again.
void NewSplashScreenViewController::requestFailed(const std::shared_ptr<net::Request>&) { hideHuds(); }

void NewSplashScreenViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

} // namespace kvr

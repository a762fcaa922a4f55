/*
 * Takes a new password and, depending on one mode flag, passes it to the next sign-up screen or
 * sends its digest to reset a forgotten one. The flag is chosen at creation and read in
 * viewDidLoad and again on Next. While the user types, a rough length check switches the Next
 * button; the real check runs when Next is tapped. A successful reset shows a message and then
 * unwinds the navigation stack to an earlier screen.
 */
#include "ViewControllers/PerfectPasswordViewController/PerfectPasswordViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"
#include "ViewControllers/ForgetPasswordViewController/ForgetPasswordViewController.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"

#include "services/analytics/AnalyticsClient.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/WeakCall.h"

#include <utility>

namespace kvr {

namespace {

// These limits only drive the state of the Next button; whether a password is accepted is decided
// by regular::isPassword in nextButtonAction.
constexpr size_t kShortestPassword = 6;
constexpr size_t kLongestPassword = 20;

} // namespace

PerfectPasswordViewController::PerfectPasswordViewController(std::string phoneNumber, std::string inviteCode, std::string vericode)
    : phoneNumber_(std::move(phoneNumber)), inviteCode_(std::move(inviteCode)), vericode_(std::move(vericode))
{
}

// The invite code stays empty, as the reset path never reads it. The flag is set before the screen
// is returned because viewDidLoad picks the title and the analytics by it. With isForgetPassword
// false the result is a sign-up screen without an invite code.
std::shared_ptr<PerfectPasswordViewController> PerfectPasswordViewController::initWithPhoneNumber(std::string phoneNumber,
                                                                                                  bool isForgetPassword,
                                                                                                  std::string vericode)
{
    auto screen = std::make_shared<PerfectPasswordViewController>(std::move(phoneNumber), "", std::move(vericode));
    screen->isForgetPassword_ = isForgetPassword;
    return screen;
}

void PerfectPasswordViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<PerfectPasswordViewController>(shared_from_this());
    auto& root = *view();
    root.setBackgroundColor(ui::Color::whiteColor());
    if (isForgetPassword_) {
        setTitle("重置密码");
    } else {
        setTitle(localizedString("Setting password"));
        navigationItem().setTitleView(signinform::stepTitleView(localizedString("Setting password"), "(2/3)"));
        navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
        // Recorded twice on every load, as the service's reports count it.
        svc::analytics::AnalyticsClient::shared().event("register_app_password");
        svc::analytics::AnalyticsClient::shared().event("register_app_password");
    }

    passwordStaticLabel_ = signinform::captionLabel("Password");
    passwordTextField_ = signinform::entryField(ui::KeyboardType::ASCIICapable);
    // Starts hidden, which matches hidePassword_ being false and the "passwordHide" image below;
    // the three have to agree for the first tap to reveal the text.
    passwordTextField_->secureTextEntry = true;
    passwordTextField_->setPlaceholder("6-20个字符");
    passwordTextField_->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);
    hidePasswordButton_ = std::make_shared<ui::Button>();
    hidePasswordButton_->setImage(ui::Image::named("passwordHide"));
    hidePasswordButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PerfectPasswordViewController::hidePasswordButtonAction));
    lineView_ = signinform::lineView();
    hintLabel_ = std::make_shared<ui::Label>();
    hintLabel_->setText("可输入6~20位,不得使用符号表情");
    hintLabel_->setFont(ui::Font::systemFont(11));
    hintLabel_->setTextColor(ui::Color::grayColor());
    nextButton_ = signinform::actionButton("下一步");
    nextButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PerfectPasswordViewController::nextButtonAction));
    for (const auto& subview : std::initializer_list<std::shared_ptr<ui::View>>{passwordStaticLabel_, passwordTextField_,
                                                                                hidePasswordButton_, lineView_, hintLabel_, nextButton_})
        root.addSubview(subview);
    signinform::endEditingOnBackgroundTap(*this);
}

void PerfectPasswordViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // exchange returns the old value, so only the first appearance opens the keyboard; coming back
    // from the next screen does not.
    if (!std::exchange(appeared_, true))
        passwordTextField_->becomeFirstResponder();
}

// Everything hangs from one top value, recomputed on each pass because the top guide and the width
// can change. The order matters in places: the caption is sized before its height is used for
// centring, and the line is placed before the hint reads its bottom edge.
void PerfectPasswordViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const double top = topLayoutGuideLength() + 110;
    passwordTextField_->setFrame({signinform::kFieldLeft, top, width - signinform::kFieldLeft - 53, signinform::kRowHeight});
    passwordStaticLabel_->sizeToFit();
    const double captionHeight = passwordStaticLabel_->frame().height();
    // Only the height of the fitted caption is kept; its width is set to end exactly where the
    // field begins.
    passwordStaticLabel_->setFrame({signinform::kMargin, top + (signinform::kRowHeight - captionHeight) / 2, signinform::kFieldLeft - signinform::kMargin, captionHeight});
    hidePasswordButton_->setFrame({width - signinform::kMargin - 30, top + (signinform::kRowHeight - 30) / 2, 30, 30});
    lineView_->setFrame({signinform::kMargin, top + signinform::kRowHeight, width - 2 * signinform::kMargin, 0.5});
    hintLabel_->sizeToFit();
    hintLabel_->setFrame({signinform::kFieldLeft, lineView_->frame().maxY() + 5, hintLabel_->frame().width(), hintLabel_->frame().height()});
    nextButton_->setFrame({signinform::kMargin, top + signinform::kRowHeight + 40, width - 2 * signinform::kMargin, signinform::kButtonHeight});
}

// Called before the edit is applied, so the field still holds the old text. It returns true for
// each edit: the button is gated, the typing is not.
bool PerfectPasswordViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange, const std::string& replacement)
{
    // An estimate of the length after the change: a replaced selection is not taken off, and a
    // deletion counts one character.
    const size_t length = ui::utf16::length(field.text());
    // With 5 characters, typing one gives 6 and enables Next; with 6, a deletion gives 5 and
    // disables it. Lengths are in UTF-16 units, so an emoji outside the basic plane counts as 2.
    // The test for 0 keeps a deletion in an empty field from wrapping the unsigned length to a
    // huge number.
    const size_t estimate = replacement.empty() ? (length == 0 ? 0 : length - 1) : length + ui::utf16::length(replacement);
    signinform::setActionEnabled(*nextButton_, estimate >= kShortestPassword && estimate <= kLongestPassword);
    return true;
}

void PerfectPasswordViewController::hidePasswordButtonAction()
{
    passwordTextField_->resignFirstResponder();
    // hidePassword_ holds what the next tap will do, not what is shown now. It starts false, so
    // the first tap reveals the text and sets it to true, and the second hides the text again. The
    // field and the image must both be set before the flip.
    passwordTextField_->secureTextEntry = hidePassword_;
    hidePasswordButton_->setImage(ui::Image::named(hidePassword_ ? "passwordHide" : "password"));
    hidePassword_ = !hidePassword_;
}

void PerfectPasswordViewController::nextButtonAction()
{
    const auto& password = passwordTextField_->text();
    // Needed even though the button is gated, since that gate looks only at an estimated length
    // and never at which characters were typed.
    if (!regular::isPassword(password)) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请输入6到20的英文字母和数字", 0.5);
        return;
    }
    // Sign-up makes no request here: the password moves on as typed, together with the values
    // given at creation. Only the reset path below turns it into a digest.
    if (!isForgetPassword_) {
        navigationController()->pushViewController(std::make_shared<PerfectUserInfoViewController>(phoneNumber_, password, inviteCode_, vericode_),
                                                   true);
        return;
    }
    const auto digest = KvrNestUtility::generateMd5_32Bit_String(password);
    // The one digest fills two arguments of the request, as the screen has a single password
    // field.
    std::make_shared<ResetPasswordRequest>(phoneNumber_, digest, digest, "1", vericode_)
        ->start(ui::weakCall(this, &PerfectPasswordViewController::resetArrived), nullptr);
}

void PerfectPasswordViewController::resetArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A refused reset shows the service's text and stays on this screen, with the entered password
    // still in the field for another try.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // The pop is handed to the HUD call and not run here, so that the success text is seen on this
    // screen first.
    KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 0.5, ui::weakAction(this, &PerfectPasswordViewController::popToStartOfFlow));
}

// Goes to the first screen in the stack list that is of either type, so with a splash screen, then
// the forgotten-password screen, then this one, it lands on the splash screen. If neither type is
// present, nothing is popped.
void PerfectPasswordViewController::popToStartOfFlow()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& screen : navigation->viewControllers()) {
        if (std::dynamic_pointer_cast<ForgetPasswordViewController>(screen) || std::dynamic_pointer_cast<NewSplashScreenViewController>(screen)) {
            navigation->popToViewController(screen.get(), true);
            // Leaving at once also keeps the loop from going on over a stack the pop may have
            // changed.
            return;
        }
    }
}

} // namespace kvr

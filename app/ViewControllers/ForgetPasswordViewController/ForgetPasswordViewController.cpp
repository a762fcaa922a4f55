/*
 * Requests a code for a phone number, holds back repeat requests with a countdown and passes
 * number and code to the next screen. clickVerifyButton raises a progress display that both
 * codeAnswered and codeFailed take down. A successful answer sets codeSent_, which
 * nextStepButtonAction requires, and starts the timer that drives timePass. enableTime_ holds the
 * seconds left, and timePass alone turns it into the state of the button.
 */
#include "ViewControllers/ForgetPasswordViewController/ForgetPasswordViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ForgetPasswordNextStepViewController/ForgetPasswordNextStepViewController.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

// The first timePass runs as soon as the answer arrives, so the first number shown is one less.
constexpr int kResendSeconds = 50;
constexpr char kForgottenPasswordPurpose[] = "2";

} // namespace

// stopTimer accepts a missing timer, so a screen that never got a code closes the same way.
ForgetPasswordViewController::~ForgetPasswordViewController() { stopTimer(); }

void ForgetPasswordViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Forgot password"));
    view()->setBackgroundColor(settingslook::backgroundColor());
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        localizedString("Next Step"), ui::weakAction(this, &ForgetPasswordViewController::nextStepButtonAction), ui::BarButtonItem::Style::Done));

    panel_ = settingslook::panel();
    phoneNumTF_ = settingslook::entry("Input validation phone number", ui::KeyboardType::NumberPad, false);
    phoneNumTF_->setAccessibilityLabel("phone");
    verifyTF_ = settingslook::entry("Input validation code", ui::KeyboardType::NumberPad, false);
    verifyTF_->clearButtonMode = ui::TextFieldViewMode::Always;
    verifyTF_->setAccessibilityLabel("code");
    line_ = settingslook::hairline();
    verifyButton_ = settingslook::themeButton(localizedString("Access to verify"));
    verifyButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ForgetPasswordViewController::clickVerifyButton));
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{panel_, phoneNumTF_, line_, verifyTF_, verifyButton_})
        view()->addSubview(part);
    signinform::endEditingOnBackgroundTap(*this);
}

void ForgetPasswordViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    panel_->setFrame({-0.5, topLayoutGuideLength() + 10, width + 1, 110});
    const double left = panel_->frame().minX() + 20;
    phoneNumTF_->setFrame({left, panel_->frame().minY() + 2, panel_->frame().width() - 40, 50});
    line_->setFrame({0, phoneNumTF_->frame().maxY() + 2, width, 0.5});
    verifyTF_->setFrame({left, phoneNumTF_->frame().maxY() + 5, 105, 50});
    // Placed from the right edge: in a view 320 wide it spans 200 to 310, clear of the code field,
    // which ends at 124.5.
    verifyButton_->setFrame({width - 10 - 110, phoneNumTF_->frame().maxY() + 9, 110, 42});
}

// ---- The code ----

void ForgetPasswordViewController::clickVerifyButton()
{
    // Only an empty number is stopped here; its format is not checked before sending.
    if (phoneNumTF_->text().empty()) {
        KvrNestUtility::showSimpleAlertViewWithMessage("请填写手机号");
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    std::make_shared<SendVericodeRequest>(phoneNumTF_->text(), kForgottenPasswordPurpose, "1")
        ->start(ui::weakCall(this, &ForgetPasswordViewController::codeAnswered), ui::weakCall(this, &ForgetPasswordViewController::codeFailed));
}

void ForgetPasswordViewController::codeAnswered(const std::shared_ptr<net::Request>& request)
{
    // Hidden before the reply is read, because hiding everything later would also remove a message
    // shown below.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        codeSent_ = true;
        enableTime_ = kResendSeconds;
        // Called once directly so that the button is disabled at once and not only after the first
        // second.
        timePass();
        // A timer left from an earlier code must stop first, or both would tick and the count
        // would fall twice as fast.
        stopTimer();
        timer_ = gcd::Timer::create(1, 1, ui::weakAction(this, &ForgetPasswordViewController::timePass));
        timer_->resume();
    } else if (reply.code == "8020") {
        // Only this refusal is shown to the user; others are just logged. Neither changes
        // codeSent_, so a code sent earlier still lets the user go on.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
    } else {
        KVR_LOGE("no code was sent: {} {}", reply.code, reply.msg);
    }
}

void ForgetPasswordViewController::codeFailed(const std::shared_ptr<net::Request>& request)
{
    // No countdown starts after a failed request, so the button can be pressed again right away.
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGE("the code request got no answer (HTTP {})", request->responseStatusCode());
}

void ForgetPasswordViewController::timePass()
{
    // The value before the step decides: 50 shows 49, 2 shows 1, and 1 drops to 0 and enables the
    // button. The timer is not stopped at that point; later ticks stay at 0 through max and set
    // the same ready state again.
    const int old = enableTime_;
    enableTime_ = std::max(0, old - 1);
    if (old >= 2) {
        verifyButton_->setEnabled(false);
        // The count is the title for the disabled state only, so the ready title is set separately
        // below.
        verifyButton_->setTitle(fmt::format("({}秒)可重发", enableTime_), ui::ControlState::Disabled);
        return;
    }
    verifyButton_->setEnabled(true);
    verifyButton_->setTitle("获取验证");
}

void ForgetPasswordViewController::stopTimer()
{
    if (timer_)
        timer_->cancel();
    timer_.reset();
}

// ---- Going on ----

void ForgetPasswordViewController::nextStepButtonAction()
{
    // codeSent_ is never set back to false, so one sent code is enough for the life of this
    // screen. It is checked before the field so that the user is first told to request a code.
    if (!codeSent_) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请先获取验证码", 0.5);
        return;
    }
    if (verifyTF_->text().empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请输入验证码", 0.5);
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<ForgetPasswordNextStepViewController>(phoneNumTF_->text(), isFromLogin_, verifyTF_->text()), true);
}

} // namespace kvr

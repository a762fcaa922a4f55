/*
 * Lets the user change the password with three entries, the old one and the new one twice, checked
 * on the device before a request is sent. confirmButtonClicked asks entryProblem for the first
 * failing check and shows it, or starts the request, whose outcome goes to changeAnswered or
 * changeFailed. viewDidLoad creates the views without frames; viewWillLayoutSubviews places them
 * from top to bottom and relies on all of them existing.
 */
#include "ViewControllers/ChangePasswordSettingViewController/ChangePasswordSettingViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Navigation/PopBack.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"
#include "ViewControllers/ForgetPasswordViewController/ForgetPasswordViewController.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Height of one entry; layout adds 1 point between entries to leave room for a hairline.
constexpr double kPasswordRowHeight = 45;
constexpr double kInset = 20;

// One maker for the three entries, so they share keyboard type and settings.
std::shared_ptr<ui::TextField> passwordEntry(const std::string& placeholderKey)
{
    return settingslook::entry(placeholderKey, ui::KeyboardType::ASCIICapable, true);
}

} // namespace

void ChangePasswordSettingViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Change the password"));
    view()->setBackgroundColor(settingslook::backgroundColor());
    panel_ = settingslook::panel();
    panel_->setBorderWidth(0);
    agoPassword_ = passwordEntry("Please enter the old password");
    password_ = passwordEntry("Please enter a new password");
    againSend_ = passwordEntry("Enter a new password again");
    firstLine_ = settingslook::hairline();
    secondLine_ = settingslook::hairline();
    for (const auto& part : {agoPassword_, password_, againSend_})
        panel_->addSubview(part);
    panel_->addSubview(firstLine_);
    panel_->addSubview(secondLine_);
    view()->addSubview(panel_);

    forgetPassword_ = std::make_shared<ui::Button>();
    forgetPassword_->setTitle(localizedString("Forgot password"));
    forgetPassword_->setTitleColor(ui::Color::white(0.608));
    forgetPassword_->titleLabel()->setFont(ui::Font::systemFont(12));
    // The screen owns its buttons, so their actions refer back to it weakly; a strong reference
    // would form a cycle.
    forgetPassword_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ChangePasswordSettingViewController::forgetPasswordClick));
    view()->addSubview(forgetPassword_);

    confirmButton_ = settingslook::themeButton(localizedString("Confirm"));
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ChangePasswordSettingViewController::confirmButtonClicked));
    view()->addSubview(confirmButton_);
    signinform::endEditingOnBackgroundTap(*this);
}

void ChangePasswordSettingViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    // The top guide can differ between layout passes, so the panel's place is worked out here each
    // time and everything below follows from it.
    panel_->setFrame({0, topLayoutGuideLength() + 10, width, 135});
    double top = 0;
    // The entries start at 0, 46 and 92 inside the panel. Their frames have to be set before the
    // hairlines, which read the bottom edges and so land at 45 and 91.
    for (const auto& field : {agoPassword_, password_, againSend_}) {
        field->setFrame({kInset, top, width - kInset, kPasswordRowHeight});
        top += kPasswordRowHeight + 1;
    }
    firstLine_->setFrame({0, agoPassword_->frame().maxY(), width, 0.5});
    secondLine_->setFrame({0, password_->frame().maxY(), width, 0.5});
    // Placed against the right edge with a margin of 20: on a 375 wide screen x is 275. The
    // confirm button then hangs below it, so this frame must come first.
    forgetPassword_->setFrame({width - 20 - 80, panel_->frame().maxY() + 10, 80, 20});
    confirmButton_->setFrame({20, forgetPassword_->frame().maxY() + 10, width - 40, 46});
}

std::optional<std::string> ChangePasswordSettingViewController::entryProblem() const
{
    // The old password is tested only for being given, not for its form.
    if (agoPassword_->text().empty())
        return "请输入原密码";
    if (password_->text().empty())
        return "请输入新密码";
    if (!regular::isPassword(password_->text()))
        return "新密码必须为6-20位的字母或数字";
    // The new password is known to be non-empty here, so an empty repeat also ends up as a
    // mismatch and needs no check of its own.
    if (againSend_->text() != password_->text())
        return "两次密码输入不一致";
    return std::nullopt;
}

void ChangePasswordSettingViewController::confirmButtonClicked()
{
    // A failed check ends the tap here, with the entries left as typed and no request sent.
    if (const auto problem = entryProblem()) {
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, 0.5);
        return;
    }
    // entryProblem has just proved the repeat equal to the new password, so its digest stands for
    // either entry. Both passwords go out as digests, not as typed.
    std::make_shared<EditPassWordRequest>(MySelfSingleton::sharedInstance().token(),
                                          KvrNestUtility::generateMd5_32Bit_String(agoPassword_->text()),
                                          KvrNestUtility::generateMd5_32Bit_String(againSend_->text()), "1", "1")
        ->start(ui::weakCall(this, &ChangePasswordSettingViewController::changeAnswered),
                ui::weakCall(this, &ChangePasswordSettingViewController::changeFailed));
}

void ChangePasswordSettingViewController::changeAnswered(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        // Going back is handed to the message as its follow-up instead of being called here, so
        // the user can read the confirmation on this screen.
        KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 1.5,
                                          ui::weakAction(this, &ChangePasswordSettingViewController::goBackToOpener));
        return;
    }
    // A refused change shows the server's own message and stays on the screen, so the entries can
    // be corrected and sent again.
    KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
    KVR_LOGE("the password was not changed: {} {}", reply.code, reply.msg);
}

void ChangePasswordSettingViewController::changeFailed(const std::shared_ptr<net::Request>& request)
{
    // Goes to the log alone; the screen and its entries stay as they are.
    KVR_LOGE("the password change got no answer: {}", request->responseString());
}

void ChangePasswordSettingViewController::goBackToOpener()
{
    // The navigation controller is looked up at this moment, since the screen may have left its
    // stack while the message was up; then nothing is popped.
    if (auto* navigation = navigationController())
        popScreensBack(*navigation, 2, true);
}

void ChangePasswordSettingViewController::forgetPasswordClick()
{
    // Pushed on top, so this screen stays beneath it in the stack.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<ForgetPasswordViewController>(false), true);
}

} // namespace kvr

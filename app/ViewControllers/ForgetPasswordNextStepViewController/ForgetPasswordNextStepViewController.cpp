/*
 * Takes a new password, sends its digests and leaves the flow. finishButtonClick sends nothing
 * until entryProblem finds no fault; resetAnswered then shows either the refusal, which keeps the
 * screen open, or the success message, which is given goBackToOpener as its follow-up. The views
 * are made in viewDidLoad and placed in viewWillLayoutSubviews, where most frames are derived from
 * those set just before.
 */
#include "ViewControllers/ForgetPasswordNextStepViewController/ForgetPasswordNextStepViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Navigation/KvrNavigationController.h"
#include "Navigation/PopBack.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"
#include "ViewControllers/NewSplashScreenViewController/SignInFormViews.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

void ForgetPasswordNextStepViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Forgot password"));
    view()->setBackgroundColor(settingslook::backgroundColor());
    panel_ = settingslook::panel();
    passwordTF_ = settingslook::entry("Please enter a new password", ui::KeyboardType::Default, true);
    againTF_ = settingslook::entry("Enter a new password again", ui::KeyboardType::Default, true);
    line_ = settingslook::hairline();
    hintLabel_ = std::make_shared<ui::Label>();
    hintLabel_->setText(localizedString("In order to protect your account security, please do not set too simple password, "
                                        "Kestrova does not leak anywhere you cell phone number"));
    hintLabel_->setTextColor(ui::Color::rgb(150, 150, 150));
    hintLabel_->setFont(ui::Font::systemFont(12));
    hintLabel_->setNumberOfLines(0);
    finishButton_ = settingslook::themeButton(localizedString("Finish"));
    finishButton_->setBackgroundColor(ui::Color::rgb(174, 223, 238));
    finishButton_->setTitleColor(themeColor());
    finishButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ForgetPasswordNextStepViewController::finishButtonClick));
    // panel_ is added first so that it lies behind the fields and the hairline.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{panel_, passwordTF_, line_, againTF_, hintLabel_, finishButton_})
        view()->addSubview(part);
    signinform::endEditingOnBackgroundTap(*this);
}

void ForgetPasswordNextStepViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    // Half a point sticks out on each side: a view 320 wide gets a panel from -0.5 to 320.5.
    panel_->setFrame({-0.5, topLayoutGuideLength() + 10, width + 1, 110});
    const double left = panel_->frame().minX() + 35;
    // In that 320 case left is 34.5 and the width is 320.5 - 20 - 34.5 = 266. Vertically the first
    // field takes 2 to 52 of the panel's 110 points, the line sits at 54 and the second field
    // takes 57 to 107, so changing one height means checking the rest.
    passwordTF_->setFrame({left, panel_->frame().minY() + 2, panel_->frame().maxX() - 20 - left, 50});
    line_->setFrame({0, passwordTF_->frame().maxY() + 2, width, 0.5});
    againTF_->setFrame({left, passwordTF_->frame().maxY() + 5, 200, 50});
    hintLabel_->setFrame({panel_->frame().minX() + 20, panel_->frame().maxY() + 3, panel_->frame().width() - 40, 30});
    finishButton_->setFrame({hintLabel_->frame().minX(), hintLabel_->frame().maxY() + 30, hintLabel_->frame().width(), 40});
}

// Gives the message for the first rule broken, or nullopt when the entries may be sent. The empty
// checks come first so that a blank field gets its own message and not the one about the format.
std::optional<std::string> ForgetPasswordNextStepViewController::entryProblem() const
{
    if (passwordTF_->text().empty())
        return "请先输入密码";
    if (againTF_->text().empty())
        return "请再次输入密码";
    if (!regular::isPassword(passwordTF_->text()) || !regular::isPassword(againTF_->text()))
        return "请输入6到20的英文字母和数字";
    return std::nullopt;
}

void ForgetPasswordNextStepViewController::finishButtonClick()
{
    if (const auto problem = entryProblem()) {
        KvrNestUtility::showTextHudInView(view().get(), true, *problem, 0.5);
        return;
    }
    // Each entry is turned into its MD5 digest here, while the number and the code go as the
    // constructor received them. If the request fails outright, the failure is logged and the
    // entries stay, so Finish can be pressed again.
    std::make_shared<ResetPasswordRequest>(mobile_, KvrNestUtility::generateMd5_32Bit_String(passwordTF_->text()),
                                           KvrNestUtility::generateMd5_32Bit_String(againTF_->text()), "1", vericode_)
        ->start(ui::weakCall(this, &ForgetPasswordNextStepViewController::resetAnswered),
                [](const std::shared_ptr<net::Request>&) { KVR_LOGE("修改密码请求失败"); });
}

void ForgetPasswordNextStepViewController::resetAnswered(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 0.5,
                                      ui::weakAction(this, &ForgetPasswordNextStepViewController::goBackToOpener));
}

// The 2 counts this screen and step 1 beneath it, so a screen added between them would have to
// change it. Outside a navigation controller nothing happens.
void ForgetPasswordNextStepViewController::goBackToOpener()
{
    if (auto* navigation = navigationController())
        popScreensBack(*navigation, 2, true);
}

} // namespace kvr

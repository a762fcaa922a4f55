/*
 * Shows progress and text HUDs, a one-button alert and an action sheet supplied by the caller. The
 * HUDs are all built by one helper that applies the shared settings, adds the HUD to the view and
 * shows it; the public methods then set the text and, for short messages, schedule the hiding. A
 * progress HUD gets no such timer and stays up until hideHudInView is called for its view.
 */
#include "KvrNestUtility.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ProgressHUD.h"
#include "ui/Window.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kHudMargin = 10;

/// A HUD added over `view` with the shared settings; nothing (logged) without a view.
ui::ProgressHUDPtr addHud(ui::View* view, bool animate, ui::ProgressHUD::Mode mode)
{
    if (!view) {
        KVR_LOGW("HUD asked for without a view; nothing shown");
        return nullptr;
    }
    auto hud = std::make_shared<ui::ProgressHUD>(*view);
    hud->setMode(mode);
    hud->animationType = ui::ProgressHUD::Animation::Fade;
    hud->margin = kHudMargin;
    hud->setUserInteractionEnabled(true);
    // Hiding also takes the HUD out of the view, so repeated messages do not pile up as hidden
    // subviews.
    hud->removeFromSuperViewOnHide = true;
    view->addSubview(hud);
    hud->show(animate);
    return hud;
}

ui::ProgressHUDPtr addTextHud(ui::View* view, bool animate, const std::string& text)
{
    auto hud = addHud(view, animate, ui::ProgressHUD::Mode::Text);
    if (hud)
        hud->setLabelText(text);
    return hud;
}

} // namespace

void KvrNestUtility::showHudWithTextInView(ui::View* view, bool animate, const std::string& text)
{
    if (auto hud = addHud(view, animate, ui::ProgressHUD::Mode::Indeterminate))
        hud->setLabelText(text);
}

void KvrNestUtility::hideHudInView(ui::View* view)
{
    if (view)
        ui::ProgressHUD::hideForView(*view, true);
}

void KvrNestUtility::showTextHudInView(ui::View* view, bool animate, const std::string& text, double duration)
{
    if (auto hud = addTextHud(view, animate, text))
        hud->hide(true, duration);
}

// The fourth argument is a font size here but the duration in the overload that ends with a
// completion, so moving a call from one to the other changes what that number means.
void KvrNestUtility::showTextHudInView(ui::View* view, bool animate, const std::string& text, double font,
                                       double duration)
{
    if (auto hud = addTextHud(view, animate, text)) {
        hud->setLabelFont(ui::Font::systemFont(font));
        hud->hide(true, duration);
    }
}

void KvrNestUtility::showDetailTextHudInView(ui::View* view, bool animate, const std::string& text, double duration)
{
    // The text goes to the details label, and the main label is left unset.
    if (auto hud = addHud(view, animate, ui::ProgressHUD::Mode::Text)) {
        hud->setDetailsLabelText(text);
        hud->hide(true, duration);
    }
}

void KvrNestUtility::showTextHudInView(ui::View* view, bool animate, const std::string& text, double duration,
                                       std::function<void()> completion)
{
    if (auto hud = addTextHud(view, animate, text)) {
        // Set before the hide is scheduled, so it is in place when the HUD goes. With a null view
        // there is no HUD, and the completion is dropped without being called.
        hud->completionBlock = std::move(completion);
        hud->hide(true, duration);
    }
}

void KvrNestUtility::showSimpleAlertViewWithMessage(const std::string& message)
{
    // The empty weak pointer means that no delegate hears of the button press; the alert only
    // informs.
    auto alert = std::make_shared<ui::AlertView>("", message, std::weak_ptr<ui::AlertViewDelegate>{}, "确定");
    alert->show();
}

void KvrNestUtility::showKvrActionSheet(const std::shared_ptr<ui::View>& sheet)
{
    if (!sheet)
        return;
    const auto& windows = ui::Application::shared().windows();
    // Windows are listed back to front, so searching from the end finds the frontmost one. The
    // level test passes over windows that float above the normal level.
    const auto front = std::find_if(windows.rbegin(), windows.rend(), [](const auto& window) {
        return window->windowLevel() == ui::Window::NormalLevel;
    });
    if (front == windows.rend()) {
        KVR_LOGW("no window of normal level; action sheet not shown");
        return;
    }
    (*front)->addSubview(sheet);
}

} // namespace kvr

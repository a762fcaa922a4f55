/*
 * Shows one status HUD at a time on the key window, remembering the latest through a weak pointer.
 * The public show calls go through show, which hides the previous HUD and applies the shared look,
 * then set their progress or hiding time on the result.
 */
#include "ui/StatusHUD.h"

#include "ui/Application.h"
#include "ui/Utf16.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui {
namespace {

std::weak_ptr<ProgressHUD>& shown()
{
    static std::weak_ptr<ProgressHUD> hud;
    return hud;
}

} // namespace

StatusHUD::Appearance& StatusHUD::appearance()
{
    static Appearance look;
    return look;
}

void StatusHUD::reset()
{
    dismiss();
    appearance() = Appearance();
}

std::shared_ptr<ProgressHUD> StatusHUD::current()
{
    auto hud = shown().lock();
    // A HUD already taken off its superview counts as gone, even if something still holds it.
    return hud && hud->superview() ? hud : nullptr;
}

bool StatusHUD::isVisible() { return current() != nullptr; }

std::shared_ptr<ProgressHUD> StatusHUD::show(ProgressHUD::Mode mode, const std::string& status)
{
    // A new HUD each time, so that an earlier error's timer cannot hide what shows now.
    if (const auto previous = current())
        previous->hide(false);
    const auto window = Application::shared().keyWindow();
    // Without a key window nothing shows, so callers must check for null.
    if (!window)
        return nullptr;
    auto hud = ProgressHUD::showAddedTo(*window, true);
    shown() = hud;
    const Appearance& look = appearance();
    hud->setMode(mode);
    hud->setLabelText(status);
    hud->color = look.backgroundColor;
    hud->setTintColor(look.foregroundColor);
    // Clear and Black both take touches, but only Black dims.
    hud->setUserInteractionEnabled(look.maskType != MaskType::None);
    hud->dimBackground = look.maskType == MaskType::Black;
    hud->show(true);
    return hud;
}

void StatusHUD::showWithStatus(const std::string& status) { show(ProgressHUD::Mode::Indeterminate, status); }

void StatusHUD::showProgress(double progress, const std::string& status)
{
    if (const auto hud = show(ProgressHUD::Mode::AnnularDeterminate, status))
        hud->setProgress(progress);
}

void StatusHUD::showErrorWithStatus(const std::string& status)
{
    if (const auto hud = show(ProgressHUD::Mode::Text, status))
        hud->hide(true, displayDuration(status));
}

void StatusHUD::dismiss()
{
    if (const auto hud = current())
        hud->hide(true);
    // Forgotten at once, so isVisible is false even while the hiding animation runs.
    shown().reset();
}

double StatusHUD::displayDuration(const std::string& status)
{
    const auto characters = static_cast<double>(utf16::length(status));
    // 10 characters compute to 1.1 and are raised to 1.5 seconds; 40 give 2.9; from 75 on it stays
    // at 5.
    return std::clamp(characters * 0.06 + 0.5, 1.5, 5.0);
}

} // namespace ui

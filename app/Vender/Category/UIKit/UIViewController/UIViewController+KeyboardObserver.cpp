/*
 * Turns keyboard notices into animations of the screen. Both subscriptions feed one handler, which
 * reads duration, curve and covered height from the notice and gives the same change to both
 * hooks. Values that are absent or not numbers are replaced by defaults.
 */
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"

#include "ui/Animations.h"
#include "ui/Keyboard.h"
#include "ui/ViewController.h"

#include <algorithm>

namespace kvr {
namespace {

// Moves the notice's plain curve number to the bits where animation options carry it.
constexpr unsigned kKeyboardCurveShift = 16;

double keyboardNumber(const nlohmann::json& userInfo, const char* key, double fallback)
{
    const auto value = userInfo.find(key);
    return value != userInfo.end() && value->is_number() ? value->get<double>() : fallback;
}

/// The height of the keyboard's end frame (screen coordinates) that lies over `view`.
double coveredHeight(const nlohmann::json& userInfo, const ui::View& view)
{
    // An end frame that is absent, not four long or not all numbers is replaced by the notice's
    // height, or 0 without one.
    const auto frame = userInfo.find("frameEnd");
    if (frame == userInfo.end() || !frame->is_array() || frame->size() != 4)
        return keyboardNumber(userInfo, "height", 0);
    for (const auto& side : *frame)
        if (!side.is_number())
            return keyboardNumber(userInfo, "height", 0);
    const ui::Rect onScreen{(*frame)[0].get<double>(), (*frame)[1].get<double>(), (*frame)[2].get<double>(), (*frame)[3].get<double>()};
    const auto inView = view.convertRectFrom(onScreen, nullptr);
    const double bottom = view.bounds().height();
    // For a view 800 high and a keyboard top at 500 this gives 300. A keyboard starting below the
    // view gives 0, and one starting above its top gives the whole height.
    return std::max(0.0, bottom - std::max(0.0, inView.y()));
}

} // namespace

KeyboardObserver::KeyboardObserver(ui::ViewController& screen, Hook animations, Hook completion)
    : screen_(screen.weak_from_this()), animations_(std::move(animations)), completion_(std::move(completion))
{
}

void KeyboardObserver::startObserving()
{
    auto& center = ns::NotificationCenter::defaultCenter();
    // The callbacks capture this, so their tokens are members and end with the observer.
    shows_ = center.addObserver(ui::Keyboard::WillShowNotification,
                                [this](const ns::Notification& notice) { keyboardChanges(notice, true); });
    hides_ = center.addObserver(ui::Keyboard::WillHideNotification,
                                [this](const ns::Notification& notice) { keyboardChanges(notice, false); });
}

void KeyboardObserver::stopObserving()
{
    shows_.remove();
    hides_.remove();
}

void KeyboardObserver::keyboardChanges(const ns::Notification& notice, bool showing) const
{
    // The lock also keeps the screen alive while its view is measured.
    const auto screen = screen_.lock();
    if (!screen || !screen->isViewLoaded())
        return;
    Change change;
    change.showing = showing;
    change.duration = keyboardNumber(notice.userInfo, "duration", ui::Keyboard::AnimationDuration);
    change.curve = static_cast<unsigned>(keyboardNumber(notice.userInfo, "curve", 0)) << kKeyboardCurveShift;
    change.height = showing ? coveredHeight(notice.userInfo, *screen->view()) : 0;
    ui::Animations::animate(
        change.duration, 0, change.curve,
        [this, change] {
            if (animations_)
                animations_(change);
        },
        [weakScreen = screen_, completion = completion_, change](bool) {
            if (completion && weakScreen.lock())
                completion(change);
        });
}

} // namespace kvr

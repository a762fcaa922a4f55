#pragma once
// The on-screen keyboard. When a text input becomes the first responder the keyboard shows, and
// when it stops being one the keyboard hides; each change is posted to the default notification
// centre as a will-show / will-hide notice (and did-show / did-hide after it) whose user info holds
// the keyboard's "height", its frames "frameBegin" and "frameEnd" [x, y, width, height] in screen
// coordinates, the animation "duration" in seconds and its "curve" (the system's keyboard curve, 7).
// A will-change-frame notice with the same user info comes before each will-show and will-hide.
// While it shows, the keyboard is a window of its own in its frame, in front of the application's
// windows without taking the key: the input's accessory view along its top, then the input's own
// input view (a custom keyboard, a keypad, a picker) or the system keyboard of the input's keyboard
// type (letters, a number pad, ...; see KeyboardLayout), drawn with the characters of its keys.
// They are laid out, drawn and touched there like any view on screen.
#include "ui/Geometry.h"
#include "ui/TextInput.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class View;
class Window;

class Keyboard {
public:
    static constexpr const char* WillShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* DidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* WillHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* DidHideNotification = "KeyboardDidHideNotification";
    static constexpr const char* WillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
    static constexpr double AnimationDuration = 0.25;
    static constexpr int AnimationCurve = 7;
    static constexpr double StandardHeight = 216;

    /// Shows the keyboard for `input` (its input view and accessory view decide the height), with
    /// those views in it in place of the ones it showed before.
    static void show(const View& input, const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView);
    static void hide();
    static bool isVisible();
    static double height();
    /// The keyboard's frame in screen coordinates while it shows.
    static Rect frame();
    /// The primary language of the active input method ("en-US", "zh-Hans"); "en-US" until set.
    static std::string inputModePrimaryLanguage();
    static void setInputModePrimaryLanguage(std::string language);
    /// The type of the system keyboard showing now; nothing while it is hidden or an input view
    /// stands in for it.
    static std::optional<KeyboardType> systemKeyboardType();
    /// The keyboard's window while it shows.
    static std::shared_ptr<Window> window();
    /// Forgets the keyboard without notices (a fresh application).
    static void reset();
};

} // namespace ui

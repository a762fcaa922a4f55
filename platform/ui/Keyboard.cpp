#include "ui/Keyboard.h"

#include "ui/Screen.h"
#include "ui/View.h"

#include "foundation/NotificationCenter.h"

namespace ui {
namespace {

/// The keyboard's own animation curve as its notices carry it: ease in and out.
constexpr unsigned kKeyboardCurve = 0;

struct KeyboardState {
    bool visible = false;
    double height = 0;
    std::string primaryLanguage = "en-US";
};

KeyboardState& state()
{
    static KeyboardState keyboard;
    return keyboard;
}

void post(const char* name, double height, const Rect& frame)
{
    ns::NotificationCenter::defaultCenter().post(
        name, {},
        {{"height", height},
         {"duration", Keyboard::AnimationDuration},
         {"curve", kKeyboardCurve},
         {"frameEnd", {frame.x(), frame.y(), frame.width(), frame.height()}}});
}

} // namespace

void Keyboard::show(const View&, const View* inputView, const View* accessoryView)
{
    const double keys = inputView ? inputView->bounds().height() : StandardHeight;
    state() = {true, keys + (accessoryView ? accessoryView->bounds().height() : 0)};
    const Rect end = frame();
    post(WillShowNotification, state().height, end);
    post(DidShowNotification, state().height, end);
}

void Keyboard::hide()
{
    if (!state().visible)
        return;
    const double height = state().height;
    const Rect screen = Screen::main().bounds();
    state() = {};
    const Rect end{0, screen.height(), screen.width(), height};
    post(WillHideNotification, height, end);
    post(DidHideNotification, height, end);
}

void Keyboard::reset() { state() = {}; }

std::string Keyboard::inputModePrimaryLanguage() { return state().primaryLanguage; }

void Keyboard::setInputModePrimaryLanguage(std::string language) { state().primaryLanguage = std::move(language); }

bool Keyboard::isVisible() { return state().visible; }

double Keyboard::height() { return state().visible ? state().height : 0; }

Rect Keyboard::frame()
{
    const Rect screen = Screen::main().bounds();
    return state().visible ? Rect{0, screen.height() - state().height, screen.width(), state().height} : Rect{0, screen.height(), screen.width(), 0};
}

} // namespace ui

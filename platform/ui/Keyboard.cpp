#include "ui/Keyboard.h"

#include "ui/Screen.h"
#include "ui/View.h"

#include "foundation/NotificationCenter.h"

namespace ui {
namespace {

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

nlohmann::json keyboardFrameJson(const Rect& frame) { return {frame.x(), frame.y(), frame.width(), frame.height()}; }

void post(const char* name, double height, const Rect& begin, const Rect& end)
{
    ns::NotificationCenter::defaultCenter().post(name, {},
                                                 {{"height", height},
                                                  {"duration", Keyboard::AnimationDuration},
                                                  {"curve", Keyboard::AnimationCurve},
                                                  {"frameBegin", keyboardFrameJson(begin)},
                                                  {"frameEnd", keyboardFrameJson(end)}});
}

} // namespace

void Keyboard::show(const View&, const View* inputView, const View* accessoryView)
{
    const double keys = inputView ? inputView->bounds().height() : StandardHeight;
    const Rect begin = frame();
    state() = {true, keys + (accessoryView ? accessoryView->bounds().height() : 0)};
    const Rect end = frame();
    post(WillChangeFrameNotification, state().height, begin, end);
    post(WillShowNotification, state().height, begin, end);
    post(DidShowNotification, state().height, begin, end);
}

void Keyboard::hide()
{
    if (!state().visible)
        return;
    const double height = state().height;
    const Rect screen = Screen::main().bounds();
    const Rect begin = frame();
    state() = {};
    const Rect end{0, screen.height(), screen.width(), height};
    post(WillChangeFrameNotification, height, begin, end);
    post(WillHideNotification, height, begin, end);
    post(DidHideNotification, height, begin, end);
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

#include "ui/Keyboard.h"

#include "ui/Application.h"
#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include "foundation/NotificationCenter.h"

#include <array>
#include <vector>

namespace ui {
namespace {

/// The system keyboard's own area: rows of blank keys on the keyboard's grey (typing reaches the
/// input through the driver, not through these keys).
class SystemKeyboardPanel final : public View {
public:
    SystemKeyboardPanel() { setBackgroundColor(Color::rgb(209, 212, 217)); }

    void draw(cairo_t* cairo, Rect) const override
    {
        constexpr std::array<int, 4> kKeysInRow{10, 9, 7, 1};
        constexpr double kGap = 6;
        const double rowHeight = (bounds().height() - kGap) / static_cast<double>(kKeysInRow.size());
        const double keyWidth = (bounds().width() - kGap) / kKeysInRow.front() - kGap;
        paint::setColor(cairo, Color::whiteColor());
        for (size_t row = 0; row < kKeysInRow.size(); ++row) {
            const bool spaceBar = row + 1 == kKeysInRow.size();
            const int keys = kKeysInRow[row];
            const double width = spaceBar ? bounds().width() / 2 : keyWidth;
            const double rowWidth = keys * width + (keys - 1) * kGap;
            for (int key = 0; key < keys; ++key) {
                const Rect cap{(bounds().width() - rowWidth) / 2 + key * (width + kGap), kGap + static_cast<double>(row) * rowHeight, width,
                               rowHeight - kGap};
                paint::roundedRectangle(cairo, cap, 5);
                cairo_fill(cairo);
            }
        }
    }
};

struct KeyboardState {
    bool visible = false;
    double height = 0;
    std::string primaryLanguage = "en-US";
    std::shared_ptr<Window> window;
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

void leaveWindow(Window& window)
{
    for (const auto& shown : std::vector(window.subviews()))
        shown->removeFromSuperview();
    Application::shared().hideWindow(&window);
}

/// The keyboard's window over `frame`, holding `accessoryView` on top and `keys` below it.
void showKeyboardWindow(const Rect& frame, const std::shared_ptr<View>& keys, const std::shared_ptr<View>& accessoryView)
{
    auto& window = state().window;
    if (!window) {
        window = std::make_shared<Window>(frame);
        window->setBackgroundColor(Color::clearColor());
        window->setWindowLevel(Window::NormalLevel + 1);
    }
    leaveWindow(*window);
    window->setFrame(frame);
    const double barHeight = accessoryView ? accessoryView->bounds().height() : 0;
    if (accessoryView) {
        accessoryView->setFrame({0, 0, frame.width(), barHeight});
        window->addSubview(accessoryView);
    }
    keys->setFrame({0, barHeight, frame.width(), frame.height() - barHeight});
    window->addSubview(keys);
    // Shown like the phone's keyboard window: in front, without taking the key.
    Application::shared().showWindow(window);
}

} // namespace

void Keyboard::show(const View&, const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView)
{
    const double keys = inputView ? inputView->bounds().height() : StandardHeight;
    const Rect begin = frame();
    state().visible = true;
    state().height = keys + (accessoryView ? accessoryView->bounds().height() : 0);
    const Rect end = frame();
    showKeyboardWindow(end, inputView ? inputView : std::make_shared<SystemKeyboardPanel>(), accessoryView);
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
    if (state().window)
        leaveWindow(*state().window);
    state().visible = false;
    state().height = 0;
    const Rect end{0, screen.height(), screen.width(), height};
    post(WillChangeFrameNotification, height, begin, end);
    post(WillHideNotification, height, begin, end);
    post(DidHideNotification, height, begin, end);
}

void Keyboard::reset()
{
    if (state().window)
        leaveWindow(*state().window);
    state() = {};
}

std::shared_ptr<Window> Keyboard::window() { return state().visible ? state().window : nullptr; }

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

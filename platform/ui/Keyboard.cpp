/*
 * Keeps the single on-screen keyboard: its state, its window and the notices about it. show
 * records the new state, fills the window with the accessory view above the keys, then posts the
 * notices; hide empties the window and clears the state before posting. frame is derived from that
 * state, so both methods must read the old frame before they change anything. Everything rests on
 * one shared state object without a lock.
 */
#include "ui/Keyboard.h"

#include "ui/Application.h"
#include "ui/KeyboardLayout.h"
#include "ui/Painter.h"
#include "ui/Font.h"
#include "ui/TextStyle.h"
#include "ui/TextInput.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include "foundation/NotificationCenter.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ui {
namespace {

/// The system keyboard's own area: the rows of keys of the field's keyboard type on the keyboard's
/// grey, each key showing what it types (typing reaches the input through the driver, which takes
/// only what these keys can type).
class SystemKeyboardPanel final : public View {
public:
    explicit SystemKeyboardPanel(KeyboardType type) : rows_(KeyboardLayout::rows(type)) { setBackgroundColor(Color::rgb(209, 212, 217)); }

    void draw(cairo_t* cairo, Rect) const override
    {
        constexpr double kGap = 6;
        // At a height of 216 with four rows each row takes (216 - 6) / 4 = 52.5, of which the cap
        // gets 46.5 and the gap 6. There must be at least one row.
        const double rowHeight = (bounds().height() - kGap) / static_cast<double>(rows_.size());
        // Every row is as wide as the widest, which sets the standard key's width.
        double widest = 0;
        for (const auto& row : rows_)
            widest = std::max(widest, widthInKeys(row));
        const double unit = (bounds().width() - kGap) / widest;
        for (size_t index = 0; index < rows_.size(); ++index) {
            // Centres the row. On a width of 320 with a widest row of 10 keys the unit is 31.4:
            // that row starts at 6, and a row of 9 keys starts at 21.7.
            double x = (bounds().width() - widthInKeys(rows_[index]) * unit) / 2 + kGap / 2;
            const double y = kGap + static_cast<double>(index) * rowHeight;
            for (const auto& key : rows_[index]) {
                drawKey(cairo, key, {x, y, key.width * unit - kGap, rowHeight - kGap});
                x += key.width * unit;
            }
        }
    }

private:
    /// How many standard key widths the keys of `row` take.
    static double widthInKeys(const KeyboardLayout::Row& row)
    {
        double units = 0;
        for (const auto& key : row)
            units += key.width;
        return units;
    }

    static void drawKey(cairo_t* cairo, const KeyboardLayout::Key& key, const Rect& cap)
    {
        if (key.face.empty())
            return;  // a pad's empty corner
        // Keys that type something are white, the others a darker grey.
        paint::setColor(cairo, key.types ? Color::whiteColor() : Color::rgb(172, 179, 188));
        paint::roundedRectangle(cairo, cap, 5);
        cairo_fill(cairo);
        TextLayoutRequest request;
        request.text = AttributedString(key.face);
        // The size counts bytes, so a single ASCII character gets the large font, while longer
        // faces and any non-ASCII character get the small one.
        request.font = Font::systemFont(key.face.size() == 1 ? 22 : 15);
        request.maxWidth = cap.width();
        request.numberOfLines = 1;
        paint::text(cairo, request, Color::blackColor(), cap, TextAlignment::Center);
    }

    std::vector<KeyboardLayout::Row> rows_;
};

struct KeyboardState {
    bool visible = false;
    /// The system keyboard's type while it shows, nothing while an input view stands in for it.
    std::optional<KeyboardType> systemType;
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

// Takes the height as an argument because hide posts after the state's height is already 0.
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
    // Loops over a copy of the list, since removing a view changes the window's own list.
    for (const auto& shown : std::vector(window.subviews()))
        shown->removeFromSuperview();
    Application::shared().hideWindow(&window);
}

/// The keyboard's window over `frame`, holding `accessoryView` on top and `keys` below it.
void showKeyboardWindow(const Rect& frame, const std::shared_ptr<View>& keys, const std::shared_ptr<View>& accessoryView)
{
    // The window is made on first use and kept across hides, so later shows only refill it.
    auto& window = state().window;
    if (!window) {
        window = std::make_shared<Window>(frame);
        window->setBackgroundColor(Color::clearColor());
        window->setWindowLevel(Window::NormalLevel + 1);
    }
    // Takes out the views of the previous show first; otherwise an old keypad would stay beneath
    // the new keys.
    leaveWindow(*window);
    window->setFrame(frame);
    const double barHeight = accessoryView ? accessoryView->bounds().height() : 0;
    if (accessoryView) {
        accessoryView->setFrame({0, 0, frame.width(), barHeight});
        window->addSubview(accessoryView);
    }
    // The frame covers both parts: with an accessory view 44 high and standard keys, 260 in all,
    // the keys start at 44 and take the other 216.
    keys->setFrame({0, barHeight, frame.width(), frame.height() - barHeight});
    window->addSubview(keys);
    // Shown like the phone's keyboard window: in front, without taking the key.
    Application::shared().showWindow(window);
}

} // namespace

// May be called while the keyboard already shows, to swap its views; the notices then run from the
// old frame to the new one, and the will-show and did-show notices are posted again.
void Keyboard::show(const View& input, const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView)
{
    const double keys = inputView ? inputView->bounds().height() : StandardHeight;
    // Read before the state changes. On a screen 568 high, a hidden keyboard begins at y 568 with
    // height 0, and with 260 to show it ends at y 308.
    const Rect begin = frame();
    // An input that is not a TextInput has no keyboard type and gets the default one.
    const auto* text = dynamic_cast<const TextInput*>(&input);
    const KeyboardType type = text ? text->keyboardType : KeyboardType::Default;
    state().visible = true;
    state().systemType = inputView ? std::nullopt : std::optional(type);
    state().height = keys + (accessoryView ? accessoryView->bounds().height() : 0);
    const Rect end = frame();
    showKeyboardWindow(end, inputView ? inputView : std::make_shared<SystemKeyboardPanel>(type), accessoryView);
    post(WillChangeFrameNotification, state().height, begin, end);
    post(WillShowNotification, state().height, begin, end);
    post(DidShowNotification, state().height, begin, end);
}

void Keyboard::hide()
{
    // A repeated hide posts nothing.
    if (!state().visible)
        return;
    // Saved before the state is cleared, because the notices still report the height the keyboard
    // had.
    const double height = state().height;
    const Rect screen = Screen::main().bounds();
    const Rect begin = frame();
    if (state().window)
        leaveWindow(*state().window);
    state().visible = false;
    state().systemType.reset();
    state().height = 0;
    // Spelled out because frame() gives height 0 once hidden, while the notice describes the
    // keyboard at full size just below the screen.
    const Rect end{0, screen.height(), screen.width(), height};
    post(WillChangeFrameNotification, height, begin, end);
    post(WillHideNotification, height, begin, end);
    post(DidHideNotification, height, begin, end);
}

// Unlike hide, this also works on a hidden keyboard, drops the window itself and sets the input
// language back to "en-US".
void Keyboard::reset()
{
    if (state().window)
        leaveWindow(*state().window);
    state() = {};
}

std::optional<KeyboardType> Keyboard::systemKeyboardType() { return state().visible ? state().systemType : std::nullopt; }

// The window outlives a hide, so visibility decides whether it is handed out.
std::shared_ptr<Window> Keyboard::window() { return state().visible ? state().window : nullptr; }

std::string Keyboard::inputModePrimaryLanguage() { return state().primaryLanguage; }

void Keyboard::setInputModePrimaryLanguage(std::string language) { state().primaryLanguage = std::move(language); }

bool Keyboard::isVisible() { return state().visible; }

double Keyboard::height() { return state().visible ? state().height : 0; }

Rect Keyboard::frame()
{
    const Rect screen = Screen::main().bounds();
    // While hidden the frame is an empty strip along the bottom edge, which gives show its
    // starting position.
    return state().visible ? Rect{0, screen.height() - state().height, screen.width(), state().height} : Rect{0, screen.height(), screen.width(), 0};
}

} // namespace ui

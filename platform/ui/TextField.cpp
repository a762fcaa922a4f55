/*
 * Runs the editing side of a one-line text field: each user action asks the delegate first, then
 * changes the text or focus, then tells the outside world. Typed changes and clearing both end in
 * the same step, which redraws, sends the control event and posts the notification, while text set
 * in code skips all of that. Gaining or losing focus also moves the keyboard and requests a
 * layout, because the side views' visibility depends on it. Layout must run before drawing, which
 * reads the side views' frames to place the text.
 */
#include "ui/TextField.h"

#include "ui/Keyboard.h"
#include "ui/Painter.h"
#include "ui/Window.h"

#include "foundation/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr const char* SecureDot = "•";

// Counts UTF-16 units, not visible characters, so an emoji stored as a surrogate pair gives two
// dots.
std::string masked(const std::string& text)
{
    std::string dots;
    const size_t length = utf16::length(text);
    for (size_t i = 0; i < length; ++i)
        dots += SecureDot;
    return dots;
}

} // namespace

TextField::TextField(Rect frame) : Control(frame) { setContentHorizontalAlignment(ContentHorizontalAlignment::Left); }

void TextField::setText(std::string text)
{
    edited_.set(std::move(text));
    selectedRange_ = {edited_.length(), 0};
    setNeedsDisplay();
}

// The location is clamped first so that the subtraction below cannot wrap around. In a text of 5
// units, {3, 10} becomes {3, 2} and {9, 4} becomes {5, 0}.
void TextField::setSelectedRange(TextRange range)
{
    const size_t length = edited_.length();
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    selectedRange_ = range;
}

bool TextField::replaceText(TextRange range, const std::string& replacement)
{
    if (!isEnabled() || !edited_.fits(range))
        return false;
    // Keeps the field alive should a delegate or listener drop its last other reference. The field
    // must therefore be owned by a shared_ptr.
    const auto keep = shared_from_this();
    // The revision reveals whether the delegate changed the text while being asked. If so, `range`
    // refers to text that is gone, and the current selection takes its place.
    const auto asked = edited_.revision();
    if (auto watcher = delegate.lock(); watcher && !watcher->shouldChangeCharactersInRange(*this, range, replacement))
        return false;
    if (edited_.revision() != asked)
        range = selectedRange_;
    if (!edited_.replace(range, replacement))
        return false;
    // The caret and the marked text are settled before anyone is notified, so listeners read the
    // final state.
    selectedRange_ = {range.location + utf16::length(replacement), 0};
    setMarkedText(std::nullopt);
    textDidChange();
    return true;
}

void TextField::textDidChange()
{
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    ns::NotificationCenter::defaultCenter().post(TextDidChangeNotification, std::static_pointer_cast<TextField>(shared_from_this()));
}

// Returning false means the delegate refused and no event was sent. The field keeps its focus
// either way.
bool TextField::pressReturn()
{
    const auto keep = shared_from_this();
    if (auto watcher = delegate.lock(); watcher && !watcher->textFieldShouldReturn(*this))
        return false;
    sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
    return true;
}

bool TextField::clear()
{
    const auto keep = shared_from_this();
    if (auto watcher = delegate.lock(); watcher && !watcher->textFieldShouldClear(*this))
        return false;
    edited_.set({});
    selectedRange_ = {};
    textDidChange();
    return true;
}

// The result reports that the control took the tap, even if the delegate then refuses editing.
bool TextField::tap()
{
    if (!Control::tap())
        return false;
    becomeFirstResponder();
    return true;
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    const auto keep = shared_from_this();
    // A field outside a window cannot take focus, and the delegate isn't asked.
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (auto watcher = delegate.lock(); watcher && !watcher->textFieldShouldBeginEditing(*this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    // The delegate is locked again because it may have gone since the first question.
    if (auto watcher = delegate.lock())
        watcher->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    Keyboard::show(*this, inputView, inputAccessoryView);
    setNeedsLayout();
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    const auto keep = shared_from_this();
    if (auto watcher = delegate.lock(); watcher && !watcher->textFieldShouldEndEditing(*this))
        return false;
    View::resignFirstResponder();
    if (auto watcher = delegate.lock())
        watcher->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    // During a handover the keyboard is left up instead of being hidden.
    if (!isHandingOverFirstResponder())
        Keyboard::hide();
    setNeedsLayout();
    return true;
}

bool TextField::shows(TextFieldViewMode mode, bool editing)
{
    return mode == TextFieldViewMode::Always || (mode == TextFieldViewMode::WhileEditing && editing) ||
           (mode == TextFieldViewMode::UnlessEditing && !editing);
}

// Side views are adopted here on first layout and keep their own size. A 20 by 20 right view in a
// 200 by 44 field lands at x 180, y 12.
void TextField::layoutSubviews()
{
    Control::layoutSubviews();
    const bool editing = isEditing();
    for (const auto& [side, mode, atLeft] : {std::tuple{leftView, leftViewMode, true}, std::tuple{rightView, rightViewMode, false}}) {
        if (!side)
            continue;
        if (side->superview() != this)
            addSubview(side);
        side->setHidden(!shows(mode, editing));
        const Size size = side->bounds().size;
        side->setFrame({atLeft ? 0 : bounds().width() - size.width, (bounds().height() - size.height) / 2, size.width, size.height});
    }
}

// Keeps the current width and ignores the proposed size. A line height of 20.3 gives 21, or 35
// with a border.
Size TextField::sizeThatFits(Size) const
{
    return {bounds().width(), std::ceil(TextMeasurer::shared().lineHeight(font_)) + (borderStyle == TextBorderStyle::None ? 0 : 14)};
}

void TextField::draw(cairo_t* cairo, Rect) const
{
    double left = borderStyle == TextBorderStyle::None ? 0 : 7;
    double right = bounds().width() - left;
    // A visible side view's inner edge replaces the border inset. With a border, width 200 and a
    // left view 30 wide, text runs from 30 to 193.
    if (leftView && !leftView->isHidden())
        left = leftView->frame().maxX();
    if (rightView && !rightView->isHidden())
        right = rightView->frame().minX();
    if (borderStyle != TextBorderStyle::None) {
        paint::setColor(cairo, Color::white(0.8));
        // The half-unit offset lets the 1-wide stroke cover whole units instead of straddling two.
        paint::roundedRectangle(cairo, {0.5, 0.5, bounds().width() - 1, bounds().height() - 1},
                                borderStyle == TextBorderStyle::RoundedRect ? 5 : 0);
        cairo_set_line_width(cairo, 1);
        cairo_stroke(cairo);
    }
    TextLayoutRequest request;
    request.font = font_;
    request.numberOfLines = 1;
    Color color = textColor;
    if (text().empty()) {
        request.text = AttributedString(placeholder_);
        color = placeholderColor.value_or(Color::white(0.7));
    } else {
        request.text = AttributedString(secureTextEntry ? masked(text()) : text());
    }
    // Wide side views can overlap, hence the floor of zero on the width.
    paint::text(cairo, request, color, {left, 0, std::max(0.0, right - left), bounds().height()}, textAlignment);
}

// Mirrors the choice made in draw, so a secure field reports dots here too.
std::string TextField::visibleText() const
{
    if (text().empty())
        return placeholder_;
    return secureTextEntry ? masked(text()) : text();
}

} // namespace ui

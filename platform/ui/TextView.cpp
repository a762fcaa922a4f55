/*
 * Edits, measures and draws scrolling text, and keeps the caret in view. An edit passes the
 * delegate first, then changes the text, the caret and the composing text, drops the cached size,
 * and only then tells the delegate and the notification centre. Scrolling to the caret waits on
 * the main queue, so many edits in one turn cost one scroll. Taking and giving up first responder
 * ask the delegate before anything changes, and drive the keyboard. Edits and responder changes
 * use shared_from_this, so the view must be owned by a shared_ptr.
 */
#include "ui/TextView.h"

#include "ui/Keyboard.h"
#include "ui/Painter.h"

#include "dispatch/MainQueue.h"
#include "foundation/NotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace ui {
namespace {

/// Moves the content so the caret's line shows, as a phone follows the typing.
void scrollToCaret(TextView& view)
{
    const double visible = view.bounds().height();
    const double content = view.contentSize().height;
    if (visible <= 0)
        return;
    // Everything fits, so any scroll left over from longer text is undone.
    if (content <= visible) {
        if (view.contentOffset().y != 0)
            view.setContentOffset({view.contentOffset().x, 0});
        return;
    }
    const auto& inset = view.textContainerInset;
    // The text before the caret is laid out alone, at the width that request() uses, and its
    // height tells which line the caret is on. The two widths must agree or the lines would break
    // differently.
    TextLayoutRequest before;
    before.text = AttributedString(utf16::prefix(view.text(), view.selectedRange().location));
    before.font = view.font();
    before.maxWidth = std::max(1.0, view.bounds().width() - inset.horizontal());
    const double line = TextMeasurer::shared().lineHeight(view.font());
    // Text before the caret may be empty and measure 0, yet the caret still stands on a line. With
    // a top inset of 8, lines of 15 and three lines up to the caret, its bottom is 53 and its top
    // 38.
    const double caretBottom = inset.top + std::max(line, TextMeasurer::shared().measure(before).height);
    const double caretTop = caretBottom - line;
    double offset = view.contentOffset().y;
    // Moves no further than needed, and not at all if the line already shows. A caret bottom of 53
    // with a bottom inset of 8 in a view 40 high scrolls from 0 to 21.
    if (caretBottom + inset.bottom > offset + visible)
        offset = caretBottom + inset.bottom - visible;
    else if (caretTop - inset.top < offset)
        offset = caretTop - inset.top;
    // The upper bound is above zero here, since content that fits has returned earlier.
    offset = std::clamp(offset, 0.0, content - visible);
    if (offset != view.contentOffset().y)
        view.setContentOffset({view.contentOffset().x, offset});
}

using TextViews = std::set<std::weak_ptr<TextView>, std::owner_less<std::weak_ptr<TextView>>>;

/// The text views that follow their caret once this turn's edits are done: each view itself, never
/// its address, which a view made after it may take; and only those of the shared main queue, as a
/// queue replaced (each test has its own) drops the follows it had waiting. Main queue only.
TextViews& waitingToFollow()
{
    static const gcd::MainQueue* queue = nullptr;
    static TextViews waiting;
    if (queue != &gcd::mainQueue()) {
        queue = &gcd::mainQueue();
        waiting.clear();
    }
    return waiting;
}

/// After the edits of this turn of the main queue (a text typed a key at a time is one), the
/// caret's line is brought into view once, with the text measured once.
void followCaretAfterEdits(TextView& view)
{
    const std::weak_ptr<TextView> weak = std::static_pointer_cast<TextView>(view.shared_from_this());
    // A view already in the set has its follow queued, so later edits of the turn add nothing.
    if (!waitingToFollow().insert(weak).second)
        return;
    gcd::async([weak] {
        // Erased before scrolling, so that an edit made from then on can queue a new follow. The
        // set orders by owner, so the entry is found even when the view is gone.
        waitingToFollow().erase(weak);
        if (const auto alive = weak.lock())
            scrollToCaret(*alive);
    });
}

} // namespace

TextView::TextView(Rect frame) : ScrollView(frame) {}

void TextView::setText(std::string text)
{
    edited_.set(std::move(text));
    selectedRange_ = {edited_.length(), 0};
    textChanged();
}

void TextView::setSelectedRange(TextRange range)
{
    const size_t length = edited_.length();
    // The location is clamped first, so the subtraction below cannot wrap round. In a text of 5
    // units, {3, 9} becomes {3, 2} and {9, 4} becomes {5, 0}.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    selectedRange_ = range;
}

void TextView::setFont(Font font)
{
    font_ = std::move(font);
    textChanged();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate)
{
    // Copied before the move below empties the parameter. The same object also hears the scroll
    // events.
    delegate_ = delegate;
    setScrollDelegate(std::move(delegate));
}

bool TextView::replaceText(TextRange range, const std::string& replacement)
{
    if (!editable || !edited_.fits(range))
        return false;
    // A delegate or observer may let go of the last other pointer to this view; this one keeps it
    // alive until the method returns.
    const auto keep = shared_from_this();
    if (auto watcher = delegate_.lock(); watcher && !watcher->shouldChangeTextInRange(*this, range, replacement))
        return false;
    // The delegate may have changed the text while it was asked, so the edit can still fail here,
    // before the caret moves or anyone is told.
    if (!edited_.replace(range, replacement))
        return false;
    // Counted in UTF-16 units, not bytes: replacing {2, 3} with "ab" puts the caret at 4. It is
    // set before the delegate hears, so the delegate sees the new caret.
    selectedRange_ = {range.location + utf16::length(replacement), 0};
    setMarkedText(std::nullopt);
    textChanged();
    if (auto watcher = delegate_.lock())
        watcher->textViewDidChange(*this);
    followCaretAfterEdits(*this);
    ns::NotificationCenter::defaultCenter().post(TextDidChangeNotification, std::static_pointer_cast<TextView>(shared_from_this()));
    return true;
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    const auto keep = shared_from_this();
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (auto watcher = delegate_.lock(); watcher && !watcher->textViewShouldBeginEditing(*this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    // Told before the keyboard shows, so an input view the delegate sets here is the one used
    // below.
    if (auto watcher = delegate_.lock())
        watcher->textViewDidBeginEditing(*this);
    Keyboard::show(*this, inputView, inputAccessoryView);
    return true;
}

void TextView::reloadInputViews()
{
    if (isFirstResponder())
        Keyboard::show(*this, inputView, inputAccessoryView);
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    const auto keep = shared_from_this();
    if (auto watcher = delegate_.lock(); watcher && !watcher->textViewShouldEndEditing(*this))
        return false;
    View::resignFirstResponder();
    if (auto watcher = delegate_.lock())
        watcher->textViewDidEndEditing(*this);
    // While first responder is being handed over, the keyboard is left up instead of hidden.
    if (!isHandingOverFirstResponder())
        Keyboard::hide();
    return true;
}

TextLayoutRequest TextView::request(const std::string& shown) const
{
    TextLayoutRequest layout;
    layout.text = AttributedString(shown);
    layout.font = font_;
    // Never below 1, because a width of 0 or less means unbounded: a view 8 wide with 10 of
    // horizontal inset would otherwise lay out on one endless line.
    layout.maxWidth = std::max(1.0, bounds().width() - textContainerInset.horizontal());
    return layout;
}

void TextView::textChanged()
{
    fitted_.reset();
    setNeedsLayout();
    setNeedsDisplay();
}

Size TextView::contentSize() const
{
    // Width and inset are compared because they can change without passing through textChanged,
    // which handles text and font.
    if (!fitted_ || fitted_->width != bounds().width() || fitted_->inset != textContainerInset)
        fitted_ = Fitted{bounds().width(), textContainerInset, measuredSize(bounds().width())};
    return fitted_->size;
}

Size TextView::sizeThatFits(Size size) const { return measuredSize(size.width > 0 ? size.width : bounds().width()); }

Size TextView::measuredSize(double width) const
{
    TextLayoutRequest layout = request(text());
    // request() used the current bounds; the width asked for replaces it here.
    layout.maxWidth = std::max(1.0, width - textContainerInset.horizontal());
    const Size text = TextMeasurer::shared().measure(layout);
    // Empty text still gets one line. A line of 14.4 with 16 of vertical inset makes 30.4, rounded
    // up to 31.
    return {width, std::ceil(std::max(text.height, TextMeasurer::shared().lineHeight(font_)) + textContainerInset.vertical())};
}

void TextView::draw(cairo_t* cairo, Rect) const
{
    const bool empty = text().empty();
    TextLayoutRequest layout = request(empty ? placeholder_ : text());
    const Size size = TextMeasurer::shared().measure(layout);
    // The box spans the full text width, not the measured one, so that centre and right alignment
    // have room to work in.
    const Rect box{textContainerInset.left, textContainerInset.top, layout.maxWidth, size.height};
    paint::text(cairo, layout, empty ? placeholderColor : textColor, box, textAlignment);
}

} // namespace ui

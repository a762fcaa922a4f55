#include "ui/Driver.h"

#include "dispatch/SerialThread.h"

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CollectionView.h"
#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/HitTest.h"
#include "ui/ImageView.h"
#include "ui/KeyboardLayout.h"
#include "ui/MessageView.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/Outline.h"
#include "ui/PickerView.h"
#include "ui/RefreshControl.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/TextInput.h"
#include "ui/Window.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/PrintableText.h"
#include "foundation/Utf16.h"

#include <fmt/format.h>

#include <algorithm>

namespace ui {
namespace {

template <class Recognizer>
Recognizer* recognizerOn(View& view)
{
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (auto* typed = dynamic_cast<Recognizer*>(recognizer.get()); typed && typed->isEnabled())
            return typed;
    }
    return nullptr;
}

// Whether a single-tap recognizer that cancels the touches in its view sits on `view` or above it.
// On a phone it takes a tap on a row or item inside, whose views and table then see no tap.
bool tapRecognizedAbove(View& view)
{
    for (View* at = &view; at; at = at->superview()) {
        if (auto* recognizer = recognizerOn<TapGestureRecognizer>(*at);
            recognizer && recognizer->numberOfTapsRequired == 1 && recognizer->cancelsTouchesInView())
            return true;
    }
    return false;
}

// Where the point of the view lies on the screen: its window need not start at the screen's corner
// (the keyboard's does not).
Point onScreen(const View& view, Point point)
{
    const Point inWindow = view.convertPoint(point, nullptr);
    const Window* window = view.window();
    return window ? Point{inWindow.x + window->frame().minX(), inWindow.y + window->frame().minY()} : inWindow;
}

// Touches with tap counts 1 to `count` on `hit`, as quick successive taps give them, when a view
// from `hit` up takes touches; false when none does.
bool deliverTaps(View& hit, Point point, int count)
{
    bool taker = false;
    for (const View* at = &hit; at && !taker; at = at->superview())
        taker = at->takesTouches();
    if (!taker)
        return false;
    for (int tap = 1; tap <= count; ++tap) {
        const Touches touches{Touch{point, tap}};
        hit.touchesBegan(touches);
        hit.touchesEnded(touches);
    }
    return true;
}

// Each UTF-8 character of `text` in turn.
std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = ns::utf16::codePointAt(text, i).bytes;
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// The text as typing sends it: each line break alone, as the return key it is, and the runs
// between them whole.
std::vector<std::string_view> keystrokeRuns(std::string_view text)
{
    std::vector<std::string_view> runs;
    while (!text.empty()) {
        const auto lineBreak = text.find('\n');
        const auto length = lineBreak == 0 ? 1 : std::min(lineBreak, text.size());
        runs.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return runs;
}

// Whether the input took `typed`: a delegate that sets the text itself and consumes the keystroke
// took it all the same.
bool took(TextInput& input, const std::string& typed)
{
    const auto before = input.textRevision();
    return input.insertText(typed) || input.textRevision() != before;
}

// The text with the blanks around it left out, as a person reads it.
std::string_view withoutSurroundingBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks[] = {" ", "\t", "\n", "\r", "\u00a0", "\u3000"};
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const auto blank : kBlanks) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

bool reads(const View& view, const std::string& text)
{
    const auto shown = view.visibleText();
    return !shown.empty() && withoutSurroundingBlanks(shown) == withoutSurroundingBlanks(text);
}

// A label or picture that takes no touch itself passes the tap to the control it stands in for: a
// caption over or under its icon, a name under its tile (within a few points of the control above
// or below it, its centre across the control's width, and not much wider). Nothing when the view
// takes touches or stands by no control.
Control* captionedControl(const View& caption)
{
    constexpr double kNear = 10;
    const View* holder = caption.superview();
    if (!holder || caption.isUserInteractionEnabled() || !caption.gestureRecognizers().empty() || dynamic_cast<const Control*>(&caption))
        return nullptr;
    const Rect words = caption.frame();
    Control* nearest = nullptr;
    double nearestGap = 0;
    for (const auto& sibling : holder->subviews()) {
        auto* control = dynamic_cast<Control*>(sibling.get());
        if (!control || !control->isVisibleInTree() || !control->isEnabled() || !control->isUserInteractionEnabled())
            continue;
        const Rect frame = control->frame();
        const double gap = std::max({0.0, words.minY() - frame.maxY(), frame.minY() - words.maxY()});
        const bool across = words.center().x >= frame.minX() && words.center().x <= frame.maxX();
        if (gap > kNear || !across || words.width() > 2 * frame.width())
            continue;
        if (!nearest || gap < nearestGap) {
            nearest = control;
            nearestGap = gap;
        }
    }
    return nearest;
}

} // namespace

void Driver::settle()
{
    for (int round = 0; round < 8; ++round) {
        // Work of other threads that hops to the main queue (video frames) finishes first.
        gcd::SerialThread::pumpMainUntilIdle();
        HitTest::layOutWindows();
        if (gcd::mainQueue().runUntilIdle() == 0)
            break;
    }
}

std::vector<std::shared_ptr<View>> Driver::visibleViews() const { return HitTest::frontToBack(); }

std::shared_ptr<View> Driver::findInReach(const std::function<bool(const View&)>& wanted) const
{
    std::shared_ptr<View> first;
    for (const auto& view : visibleViews()) {
        if (!wanted(*view))
            continue;
        if (HitTest::onView(*view))
            return view;
        if (!first)
            first = view;
    }
    return first;
}

std::shared_ptr<View> Driver::findText(const std::string& text) const
{
    return findInReach([&text](const View& view) { return reads(view, text); });
}

std::shared_ptr<View> Driver::findTextContaining(const std::string& part) const
{
    for (const auto& view : visibleViews()) {
        if (view->visibleText().find(part) != std::string::npos)
            return view;
    }
    return nullptr;
}

std::shared_ptr<View> Driver::findAccessibilityLabel(const std::string& label) const
{
    return findInReach([&label](const View& view) { return view.accessibilityLabel() == label; });
}

std::shared_ptr<View> Driver::findTextOrAccessibilityLabel(const std::string& target) const
{
    return findInReach([&target](const View& view) { return reads(view, target) || view.accessibilityLabel() == target; });
}

std::shared_ptr<View> Driver::findTag(long tag) const
{
    for (const auto& view : visibleViews()) {
        if (view->tag() == tag)
            return view;
    }
    return nullptr;
}

namespace {

// The name a picture goes by: its own, or "image" for one without a name.
std::optional<std::string> pictureName(const ImagePtr& image)
{
    return image ? std::optional(image->name().value_or("image")) : std::nullopt;
}

// Whether the view sits in a navigation or tab bar, whose items the outline names apart.
bool inBar(const View& view)
{
    for (const View* at = &view; at; at = at->superview()) {
        if (dynamic_cast<const NavigationBar*>(at) || dynamic_cast<const TabBar*>(at))
            return true;
    }
    return false;
}

// A button's picture is its own: the image view inside it does not count apart.
bool showsPicture(const View& view, const std::string& name)
{
    if (const auto* button = dynamic_cast<const Button*>(&view))
        return pictureName(button->currentImage()) == name || pictureName(button->currentBackgroundImage()) == name;
    const auto* image = dynamic_cast<const ImageView*>(&view);
    return image && !dynamic_cast<const Button*>(view.superview()) && pictureName(image->image()) == name;
}

} // namespace

std::vector<std::shared_ptr<View>> Driver::findPicture(const std::string& name) const
{
    return visibleInReadingOrder([&name](const View& view) { return showsPicture(view, name) && !inBar(view); });
}

std::vector<std::shared_ptr<View>> Driver::visibleInReadingOrder(const std::function<bool(const View&)>& wanted) const
{
    // Against the order of the views, front to back, a parent comes before what it holds.
    auto views = visibleViews();
    std::reverse(views.begin(), views.end());
    std::vector<std::pair<Point, std::shared_ptr<View>>> found;
    for (const auto& view : views) {
        if (wanted(*view))
            found.emplace_back(onScreen(*view, view->bounds().origin), view);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    std::vector<std::shared_ptr<View>> ordered;
    for (auto& [origin, view] : found)
        ordered.push_back(std::move(view));
    return ordered;
}

std::vector<std::shared_ptr<View>> Driver::findClass(const std::string& className) const
{
    std::vector<std::shared_ptr<View>> found;
    for (const auto& view : visibleViews()) {
        if (view->className() == className)
            found.push_back(view);
    }
    return found;
}

bool Driver::refuse(std::string why)
{
    KVR_LOGW("{}", why);
    refusal_ = std::move(why);
    return false;
}

bool Driver::tap(View& view)
{
    refusal_.clear();
    const auto keep = view.shared_from_this();
    const auto landing = HitTest::onView(view);
    if (!landing)
        return refuse(landing.refusal);
    // What holds the caption takes the tap only when no control stands by it.
    if (landing.view != &view && view.isDescendantOf(landing.view)) {
        if (auto* control = captionedControl(view))
            return tap(*control);
    }
    return tapLanded(*landing.view, landing.inWindow);
}

bool Driver::tapAt(Point point)
{
    refusal_.clear();
    const auto landing = HitTest::atPoint(point);
    if (!landing)
        return refuse(fmt::format("{} at {},{}", landing.refusal, point.x, point.y));
    return tapLanded(*landing.view, landing.inWindow);
}

bool Driver::tapLanded(View& landed, Point point)
{
    const auto keep = landed.shared_from_this();
    View* hit = &landed;
    bool handled = false;
    bool touched = false;
    // Views that take touches themselves come before the row or item they sit in.
    const auto touchesTaken = [&] {
        touched = true;
        return deliverTaps(*hit, point, 1);
    };
    // The loop stops as soon as a view handled the tap, before stepping up: the action may have
    // closed the screen and freed the view.
    for (View* at = hit; at && !handled; at = handled ? nullptr : at->superview()) {
        if (auto* control = dynamic_cast<Control*>(at)) {
            handled = control->tap();
            if (!handled) {
                // A disabled control swallows the tap.
                refusal_ = "the " + HitTest::named(*control) + " is disabled";
                break;
            }
        } else if (auto* text = dynamic_cast<TextView*>(at); text && text->editable) {
            handled = text->isFirstResponder() || text->becomeFirstResponder();  // a finger on a text view begins editing
        } else if (auto* recognizer = recognizerOn<TapGestureRecognizer>(*at); recognizer && recognizer->numberOfTapsRequired == 1) {
            recognizer->setLocationInWindow(point);
            handled = recognizer->recognize();
        } else if (auto* cell = dynamic_cast<TableViewCell*>(at)) {
            auto* table = dynamic_cast<TableView*>(cell->superview());
            if (table && !tapRecognizedAbove(*table) && !(handled = touchesTaken())) {
                if (const auto path = table->indexPathForCell(cell))
                    handled = table->tapRow(*path);
            }
        } else if (auto* item = dynamic_cast<CollectionViewCell*>(at)) {
            auto* grid = dynamic_cast<CollectionView*>(item->superview());
            if (grid && !tapRecognizedAbove(*grid) && !(handled = touchesTaken())) {
                if (const auto path = grid->indexPathForCell(item))
                    handled = grid->tapItem(*path);
            }
        }
    }
    if (!handled && !touched)
        handled = deliverTaps(*hit, point, 1);
    if (!handled && refusal_.empty())
        refusal_ = "nothing took the tap on the " + HitTest::named(landed);
    if (!handled)
        KVR_LOGW("{}", refusal_);
    settle();
    return handled;
}

bool Driver::pressDown(View& view)
{
    refusal_.clear();
    const auto keep = view.shared_from_this();
    const auto landing = HitTest::onView(view);
    if (!landing)
        return refuse(landing.refusal);
    Control* control = nullptr;
    for (View* at = landing.view; at && !control; at = at->superview())
        control = dynamic_cast<Control*>(at);
    if (!control || !control->isEnabled() || !control->isUserInteractionEnabled())
        return refuse("no control under the " + HitTest::named(view) + " takes a press");
    pressed_ = std::static_pointer_cast<Control>(control->shared_from_this());
    control->sendActionsForControlEvents(ControlEvent::TouchDown);
    control->setHighlighted(true);
    fingerInside_ = true;
    settle();
    return true;
}

bool Driver::moveFinger(bool inside)
{
    const auto control = pressed_.lock();
    if (!control) {
        KVR_LOGW("no control is pressed");
        return false;
    }
    // Crossing the edge sends drag exit or enter and changes the highlight; then the drag itself.
    if (fingerInside_ != inside) {
        control->sendActionsForControlEvents(inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
        control->setHighlighted(inside);
    }
    control->sendActionsForControlEvents(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
    fingerInside_ = inside;
    settle();
    return true;
}

bool Driver::release()
{
    const auto control = pressed_.lock();
    pressed_.reset();
    if (!control) {
        KVR_LOGW("no control is pressed");
        return false;
    }
    control->setHighlighted(false);
    control->sendActionsForControlEvents(fingerInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
    settle();
    return true;
}

bool Driver::multiTap(View& view, int count)
{
    refusal_.clear();
    const auto keep = view.shared_from_this();
    const auto landing = count < 1 ? Landing{nullptr, {}, "no taps to make"} : HitTest::onView(view);
    if (!landing)
        return refuse(landing.refusal);
    const bool handled = deliverTaps(*landing.view, landing.inWindow, count);
    settle();
    return handled;
}

bool Driver::tapText(const std::string& text)
{
    auto view = findText(text);
    if (!view) {
        KVR_LOGW("no view shows \"{}\"", ns::printable(text));
        return false;
    }
    return tap(*view);
}

bool Driver::tapAccessibilityLabel(const std::string& label)
{
    auto view = findAccessibilityLabel(label);
    if (!view) {
        KVR_LOGW("no view is labelled \"{}\"", ns::printable(label));
        return false;
    }
    return tap(*view);
}

bool Driver::longPress(View& view)
{
    refusal_.clear();
    const auto keep = view.shared_from_this();
    const auto landing = HitTest::onView(view);
    if (!landing)
        return refuse(landing.refusal);
    for (View* at = landing.view; at; at = at->superview()) {
        if (auto* recognizer = recognizerOn<LongPressGestureRecognizer>(*at)) {
            recognizer->setLocationInWindow(landing.inWindow);
            const bool done = recognizer->recognize();
            settle();
            return done;
        }
    }
    return refuse("nothing takes a long press on the " + HitTest::named(view));
}

bool Driver::pressAndDrag(View& view, const std::vector<Point>& steps, GestureRecognizer::State ending)
{
    refusal_.clear();
    const auto keep = view.shared_from_this();
    const auto landing = HitTest::onView(view);
    if (!landing)
        return refuse(landing.refusal);
    LongPressGestureRecognizer* press = nullptr;
    PanGestureRecognizer* pan = nullptr;
    for (View* at = landing.view; at && !(press && pan); at = at->superview()) {
        if (!press)
            press = recognizerOn<LongPressGestureRecognizer>(*at);
        if (!pan)
            pan = recognizerOn<PanGestureRecognizer>(*at);
    }
    if (!pan)
        return refuse("nothing takes a drag on the " + HitTest::named(view));
    const auto keepPan = pan->shared_from_this();
    const auto keepPress = press ? press->shared_from_this() : nullptr;
    const Point start = landing.inWindow;
    if (press) {
        press->setLocationInWindow(start);
        press->moveTo(GestureRecognizer::State::Began);
        settle();
        if (!GestureRecognizer::recognizeSimultaneously(*pan, *press)) {
            press->moveTo(GestureRecognizer::State::Ended);
            settle();
            return refuse("the drag on the " + HitTest::named(view) + " does not run under its long press");
        }
    }
    Point finger = start;
    pan->setLocationInWindow(finger);
    pan->setTranslation({});
    bool done = pan->moveTo(GestureRecognizer::State::Began);
    for (const auto& step : steps) {
        if (!done)
            break;
        finger = {finger.x + step.x, finger.y + step.y};
        const Point moved = pan->translationInView(nullptr);
        pan->setLocationInWindow(finger);
        pan->setTranslation({moved.x + step.x, moved.y + step.y});
        pan->moveTo(GestureRecognizer::State::Changed);
        settle();
    }
    if (done)
        pan->moveTo(ending);
    if (press)
        press->moveTo(GestureRecognizer::State::Ended);
    settle();
    return done;
}

bool Driver::alertInFront() { return !visibleMessages().empty(); }

bool Driver::coveredByAlert(const View& view)
{
    const auto shown = visibleMessages();
    return std::any_of(shown.begin(), shown.end(), [&view](const auto& message) { return !view.isDescendantOf(message.get()); });
}

bool Driver::type(View& view, const std::string& text)
{
    auto* input = dynamic_cast<TextInput*>(&view);
    if (!input) {
        KVR_LOGW("cannot type into a {}", view.className());
        return false;
    }
    refusal_.clear();
    if (coveredByAlert(view))
        return refuse("an alert covers the " + HitTest::named(view) + "; nothing is typed");
    const auto keep = view.shared_from_this();
    // A field not being edited is tapped first, as a finger does.
    if (!view.isFirstResponder()) {
        if (const auto landing = HitTest::onView(view); !landing)
            return refuse(landing.refusal);
    }
    view.becomeFirstResponder();
    // A keypad of the app's own in the keyboard's place is typed on by its keys.
    if (const auto keypad = input->inputView)
        return typeOnKeys(*keypad, text);
    // Typing stops at the first character the keyboard has no key for.
    const auto typed = characters(text);
    const auto missing = std::find_if(typed.begin(), typed.end(), [type = input->keyboardType](const std::string& key) {
        return !KeyboardLayout::typesCharacter(type, key);
    });
    std::string typable;
    for (auto at = typed.begin(); at != missing; ++at)
        typable += *at;
    bool all = true;
    // Into a text view a run goes in whole, as a paste does, and is measured once; one the view
    // refuses whole is typed a character at a time, so that a limit keeps what typing would keep. A
    // field takes its keys one at a time: its delegate formats and moves on as they come.
    const bool pastes = dynamic_cast<TextView*>(&view) != nullptr;
    for (const auto run : keystrokeRuns(typable)) {
        const auto keys = characters(run);
        if (pastes && keys.size() > 1 && took(*input, std::string(run)))
            continue;
        for (const auto& key : keys)
            all = took(*input, key) && all;
    }
    settle();
    if (missing != typed.end())
        return refuse("the " + KeyboardLayout::name(input->keyboardType) + " has no key \"" + ns::printable(*missing) + "\"");
    return all;
}

bool Driver::typeOnKeys(View& keypad, const std::string& text)
{
    const auto keep = keypad.shared_from_this();
    for (const auto& character : characters(text)) {
        std::shared_ptr<View> key;
        for (const auto& shown : visibleViews()) {
            const auto* button = dynamic_cast<const Button*>(shown.get());
            if (button && shown->isDescendantOf(&keypad) && withoutSurroundingBlanks(button->currentTitle()) == character) {
                key = shown;
                break;
            }
        }
        if (!key)
            return refuse("the " + keypad.className() + " has no key \"" + ns::printable(character) + "\"");
        if (!tap(*key))
            return false;
    }
    return true;
}

bool Driver::clearText(View& view)
{
    auto* input = dynamic_cast<TextInput*>(&view);
    if (!input)
        return false;
    // All of it selected and deleted at once; an input that refuses that loses it a character at a time.
    if (!input->text().empty())
        input->replaceText({0, utf16::length(input->text())}, "");
    while (!input->text().empty()) {
        if (!input->deleteBackward())
            return false;
    }
    settle();
    return true;
}

bool Driver::pressReturn(View& view)
{
    auto* input = dynamic_cast<TextInput*>(&view);
    const bool done = input && input->pressReturn();
    settle();
    return done;
}

bool Driver::reaches(View* shown, const std::string& what)
{
    if (!shown)
        return refuse(what + " is not on screen; scroll to reach it");
    const auto landing = HitTest::onView(*shown);
    return landing || refuse(landing.refusal);
}

bool Driver::selectRow(TableView& table, IndexPath path)
{
    refusal_.clear();
    if (!table.isValid(path))
        return refuse(fmt::format("the table has no row {}.{}", path.section, path.row));
    const auto keep = table.shared_from_this();
    table.scrollToRow(path, TableViewScrollPosition::None, false);
    HitTest::layOutWindows();
    if (!reaches(table.cellForRow(path).get(), "the row"))
        return false;
    const bool done = table.tapRow(path);
    settle();
    return done;
}

bool Driver::turnWheel(PickerView& picker, long component, long row)
{
    refusal_.clear();
    if (!reaches(&picker, "the picker"))
        return false;
    if (!picker.turnWheel(component, row))
        return refuse(fmt::format("no row {} on wheel {} to turn to", row, component));
    settle();
    return true;
}

bool Driver::selectItem(CollectionView& collection, IndexPath path)
{
    refusal_.clear();
    if (!collection.isValid(path))
        return refuse(fmt::format("the collection has no item {}.{}", path.section, path.row));
    const auto keep = collection.shared_from_this();
    collection.scrollToItem(path, CollectionViewScrollPosition::None, false);
    HitTest::layOutWindows();
    if (!reaches(collection.cellForItem(path).get(), "the item"))
        return false;
    const bool done = collection.tapItem(path);
    settle();
    return done;
}

std::optional<std::string> Driver::swipeToDelete(TableView& table, IndexPath path)
{
    refusal_.clear();
    HitTest::layOutWindows();
    if (!reaches(table.cellForRow(path).get(), "the row"))
        return std::nullopt;
    auto title = table.swipeToDelete(path);
    if (!title)
        refuse(fmt::format("the row {}.{} cannot be deleted", path.section, path.row));
    settle();
    return title;
}

bool Driver::commitDelete(TableView& table, IndexPath path)
{
    const bool done = table.commitDelete(path);
    settle();
    return done;
}

std::shared_ptr<TableViewCell> Driver::findDeleteButton(const std::string& title) const
{
    for (const auto& view : visibleViews()) {
        auto row = std::dynamic_pointer_cast<TableViewCell>(view);
        if (row && row->deleteConfirmation() == title && dynamic_cast<TableView*>(row->superview()))
            return row;
    }
    return nullptr;
}

bool Driver::tapDeleteButton(TableViewCell& row)
{
    auto* table = dynamic_cast<TableView*>(row.superview());
    refusal_.clear();
    const auto path = table && row.showsDeleteConfirmation() ? table->indexPathForCell(&row) : std::nullopt;
    if (!path)
        return refuse("the " + row.className() + " shows no delete button");
    if (!reaches(&row, "the row"))
        return false;
    const auto keep = table->shared_from_this();
    return commitDelete(*table, *path);
}

bool Driver::pullToRefresh(ScrollView& scroll)
{
    const auto& header = scroll.refreshHeader();
    if (!header) {
        KVR_LOGW("the {} has no refresh header", scroll.className());
        return false;
    }
    const double beyond = scroll.contentOffset().y + scroll.contentInset().top + header->bounds().height() + 10;
    scroll.drag({0, -beyond});
    settle();
    return header->isRefreshing() || header->state() == RefreshControl::State::Idle;
}

bool Driver::pullUpToLoadMore(ScrollView& scroll)
{
    if (!scroll.refreshFooter()) {
        KVR_LOGW("the {} has no load-more footer", scroll.className());
        return false;
    }
    const double toEnd = std::max(0.0, scroll.maximumContentOffset().y - scroll.contentOffset().y) + 20;
    scroll.drag({0, toEnd});
    settle();
    return true;
}

bool Driver::scroll(ScrollView& scrollView, Point distance)
{
    scrollView.drag(distance);
    settle();
    return true;
}

bool Driver::pressAlertButton(long index)
{
    refusal_.clear();
    const auto shown = visibleMessages();
    if (shown.empty())
        return refuse("no alert or action sheet is showing");
    if (index < 0 || index >= shown.front()->numberOfButtons())
        return refuse(fmt::format("the alert in front has no button {}", index));
    const bool done = shown.front()->pressButton(index);
    settle();
    return done;
}

bool Driver::pressAlertButton(const std::string& title)
{
    refusal_.clear();
    const auto shown = visibleMessages();
    if (shown.empty())
        return refuse("no alert or action sheet is showing");
    const auto& front = *shown.front();
    for (long index = 0; index < front.numberOfButtons(); ++index) {
        if (withoutSurroundingBlanks(*front.buttonTitle(index)) == withoutSurroundingBlanks(title))
            return pressAlertButton(index);
    }
    return refuse("the alert in front has no button \"" + ns::printable(title) + "\"");
}

bool Driver::selectTab(long index)
{
    const auto window = Application::shared().keyWindow();
    auto* tabs = window ? dynamic_cast<TabBarController*>(window->rootViewController().get()) : nullptr;
    if (!tabs || index < 0 || index >= static_cast<long>(tabs->tabBar().buttons().size())) {
        KVR_LOGW("no tab {} to select", index);
        return false;
    }
    return tap(*tabs->tabBar().buttons()[static_cast<size_t>(index)]);
}

bool Driver::shake()
{
    auto* top = currentViewController();
    if (!top) {
        KVR_LOGW("no screen to shake");
        return false;
    }
    top->motionBegan(MotionType::Shake);
    settle();
    return true;
}

bool Driver::goBack()
{
    refusal_.clear();
    if (alertInFront())
        return refuse("an alert is showing");
    auto* top = currentViewController();
    if (!top)
        return refuse("no screen to go back from");
    auto* navigation = top->navigationController();
    const auto shown = navigation ? navigation->topViewController() : nullptr;
    const bool pushed = navigation && navigation->viewControllers().size() > 1;
    // The tab bar is the app's home: a tab's first screen has nothing to go back to.
    const ViewController* container = top;
    while (container->parentViewController())
        container = container->parentViewController();
    const bool presented = container->presentingViewController() && !dynamic_cast<const TabBarController*>(container);
    if (navigation && !navigation->isNavigationBarHidden() && (pushed || presented)) {
        auto& bar = navigation->navigationBar();
        if (const auto back = bar.backButton(); pushed && back)
            return tap(*back);
        // A screen with its own left item goes back (or closes) through it.
        const auto left = shown ? shown->navigationItem().leftBarButtonItem() : nullptr;
        if (const auto view = left ? bar.viewForItem(left.get()) : nullptr)
            return tap(*view);
    }
    // Where the bar shows no back item, a finger drags the screen away from the left edge.
    if (pushed)
        return swipeBackFromTheEdge(*navigation);
    return refuse("nothing to go back from on the " + top->className());
}

bool Driver::swipeBackFromTheEdge(NavigationController& navigation)
{
    constexpr double kEdge = 2;
    const auto keep = navigation.shared_from_this();
    const Point start{kEdge, Screen::main().bounds().height() / 2};
    const auto landing = HitTest::atPoint(start);
    if (!landing)
        return refuse(landing.refusal + " at the left edge of the screen");
    if (landing.view != navigation.view().get() && !landing.view->isDescendantOf(navigation.view().get()))
        return refuse(HitTest::cover(*landing.view) + " covers the left edge of the screen");
    if (!navigation.beginInteractivePop())
        return refuse("the " + navigation.className() + " is moving; nothing goes back now");
    navigation.updateInteractivePop(0.5);
    navigation.finishInteractivePop();
    settle();
    return true;
}

std::string Driver::outline() const { return Outline::ofScreen(); }

bool Driver::snapshot(const std::filesystem::path& file) const { return renderScreen(file); }

} // namespace ui

#include "ui/Driver.h"

#include "dispatch/SerialThread.h"

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CollectionView.h"
#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/MessageView.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/Outline.h"
#include "ui/PickerView.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/Renderer.h"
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

#include <algorithm>

namespace ui {
namespace {

void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out)
{
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    const auto& children = view->subviews();
    for (auto at = children.rbegin(); at != children.rend(); ++at)
        collect(*at, out);
    out.push_back(view);
}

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

Point centreInWindow(const View& view) { return view.convertPoint(view.bounds().center(), nullptr); }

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

/// Lays out every window, as the screen does before it shows a frame.
void layOutWindows()
{
    for (const auto& window : Application::shared().windows())
        window->layoutIfNeeded();
}

} // namespace

void Driver::settle()
{
    for (int round = 0; round < 8; ++round) {
        // Work of other threads that hops to the main queue (video frames) finishes first.
        gcd::SerialThread::pumpMainUntilIdle();
        layOutWindows();
        if (gcd::mainQueue().runUntilIdle() == 0)
            break;
    }
}

std::vector<std::shared_ptr<View>> Driver::visibleViews() const
{
    std::vector<std::shared_ptr<View>> views;
    const auto& windows = Application::shared().windows();
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {
        if ((*at)->isHidden())
            continue;
        const auto layers = (*at)->visibleLayers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
            collect(*layer, views);
    }
    return views;
}

std::shared_ptr<View> Driver::findText(const std::string& text) const
{
    for (const auto& view : visibleViews()) {
        if (view->visibleText() == text)
            return view;
    }
    return nullptr;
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
    for (const auto& view : visibleViews()) {
        if (view->accessibilityLabel() == label)
            return view;
    }
    return nullptr;
}

std::shared_ptr<View> Driver::findTextOrAccessibilityLabel(const std::string& target) const
{
    for (const auto& view : visibleViews()) {
        if (view->visibleText() == target || view->accessibilityLabel() == target)
            return view;
    }
    return nullptr;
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

namespace {

/// The view a finger put on the centre of `view` lands on: whatever is in front there (a button
/// over a tab, a HUD) takes the touch, as on a phone. Nothing when the view is not on screen, an
/// alert or action sheet in front takes every touch outside itself, the application ignores touches,
/// or nothing there takes touches. A finger only meets what the screen shows, so a screen pushed a
/// moment ago is laid out first.
View* touchedViewAtCentre(View& view)
{
    layOutWindows();
    Window* host = view.window();
    if (!host || !view.isVisibleInTree()) {
        KVR_LOGW("cannot touch a {} that is not on screen", view.className());
        return nullptr;
    }
    if (Application::shared().isIgnoringInteractionEvents()) {
        KVR_LOGW("the application ignores touches; the {} gets none", view.className());
        return nullptr;
    }
    if (Driver::coveredByAlert(view)) {
        KVR_LOGW("an alert covers the {}", view.className());
        return nullptr;
    }
    const Point centre = centreInWindow(view);
    if (!host->bounds().contains(centre)) {
        KVR_LOGW("the {} lies outside the screen; scroll to reach it", view.className());
        return nullptr;
    }
    View* hit = host->hitTest(centre);
    if (!hit) {
        KVR_LOGW("nothing at the centre of the {} takes touches", view.className());
        return nullptr;
    }
    if (!hit->isDescendantOf(&view) && !view.isDescendantOf(hit))
        KVR_LOGD("the touch on the {} lands on the {} in front of it", view.className(), hit->className());
    return hit;
}

} // namespace

namespace {

// Whether the view paints over what lies behind it: a background, a picture, a bar, a HUD. A ring or
// a frame drawn around a text leaves the text in sight.
bool hidesWhatIsBehind(const View& view)
{
    const auto& background = view.backgroundColor();
    const auto* image = dynamic_cast<const ImageView*>(&view);
    return (background && !background->isClear()) || (image && image->image()) || dynamic_cast<const NavigationBar*>(&view) ||
           dynamic_cast<const TabBar*>(&view) || dynamic_cast<const ProgressHUD*>(&view);
}

} // namespace

std::shared_ptr<View> Driver::viewInFront(View& view) const
{
    layOutWindows();
    Window* host = view.window();
    View* hit = host && view.isVisibleInTree() ? host->hitTest(centreInWindow(view)) : nullptr;
    if (!hit || hit == &view || hit->isDescendantOf(&view) || view.isDescendantOf(hit))
        return nullptr;
    const auto views = visibleViews();
    const auto place = [&views](const View* wanted) {
        return std::find_if(views.begin(), views.end(), [wanted](const auto& shown) { return shown.get() == wanted; });
    };
    if (place(hit) > place(&view))
        return nullptr;
    // In front, and between the two and their common ancestor something covers the view.
    for (View* at = hit; at && !view.isDescendantOf(at); at = at->superview()) {
        if (hidesWhatIsBehind(*at))
            return hit->shared_from_this();
    }
    return nullptr;
}

bool Driver::tap(View& view)
{
    const auto keep = view.shared_from_this();
    View* hit = touchedViewAtCentre(view);
    return hit && tapLanded(*hit, centreInWindow(view));
}

bool Driver::tapAt(Point point)
{
    layOutWindows();
    if (Application::shared().isIgnoringInteractionEvents()) {
        KVR_LOGW("the application ignores touches; the tap at {},{} lands nowhere", point.x, point.y);
        return false;
    }
    const auto& windows = Application::shared().windows();
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {
        // A window that does not start at the screen's corner (the keyboard's) counts from its own.
        const Point inWindow{point.x - (*at)->frame().minX(), point.y - (*at)->frame().minY()};
        View* hit = (*at)->isHidden() ? nullptr : (*at)->hitTest(inWindow);
        if (!hit)
            continue;
        if (coveredByAlert(*hit)) {
            KVR_LOGW("an alert covers the {} at {},{}", hit->className(), point.x, point.y);
            return false;
        }
        return tapLanded(*hit, inWindow);
    }
    KVR_LOGW("nothing at {},{} takes touches", point.x, point.y);
    return false;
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
            if (!handled)
                break;  // a disabled control swallows the tap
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
    if (!handled)
        KVR_LOGW("nothing took the tap on {}", landed.className());
    settle();
    return handled;
}

bool Driver::pressDown(View& view)
{
    const auto keep = view.shared_from_this();
    View* hit = touchedViewAtCentre(view);
    Control* control = nullptr;
    for (View* at = hit; at && !control; at = at->superview())
        control = dynamic_cast<Control*>(at);
    if (!control || !control->isEnabled() || !control->isUserInteractionEnabled()) {
        KVR_LOGW("no control under the {} takes a press", view.className());
        return false;
    }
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
    Window* host = view.window();
    if (!host || !view.isVisibleInTree() || count < 1) {
        KVR_LOGW("cannot tap a {} that is not on screen", view.className());
        return false;
    }
    const auto keep = view.shared_from_this();
    layOutWindows();
    const Point point = centreInWindow(view);
    View* hit = host->hitTest(point);
    const bool handled = deliverTaps(hit ? *hit : view, point, count);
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
    for (View* at = &view; at; at = at->superview()) {
        if (auto* recognizer = recognizerOn<LongPressGestureRecognizer>(*at)) {
            recognizer->setLocationInWindow(centreInWindow(view));
            const bool done = recognizer->recognize();
            settle();
            return done;
        }
    }
    KVR_LOGW("nothing takes a long press on {}", view.className());
    return false;
}

bool Driver::pressAndDrag(View& view, const std::vector<Point>& steps, GestureRecognizer::State ending)
{
    LongPressGestureRecognizer* press = nullptr;
    PanGestureRecognizer* pan = nullptr;
    for (View* at = &view; at && !(press && pan); at = at->superview()) {
        if (!press)
            press = recognizerOn<LongPressGestureRecognizer>(*at);
        if (!pan)
            pan = recognizerOn<PanGestureRecognizer>(*at);
    }
    if (!pan) {
        KVR_LOGW("nothing takes a drag on {}", view.className());
        return false;
    }
    const auto keepPan = pan->shared_from_this();
    const auto keepPress = press ? press->shared_from_this() : nullptr;
    const Point start = centreInWindow(view);
    if (press) {
        press->setLocationInWindow(start);
        press->moveTo(GestureRecognizer::State::Began);
        settle();
        if (!GestureRecognizer::recognizeSimultaneously(*pan, *press)) {
            press->moveTo(GestureRecognizer::State::Ended);
            settle();
            KVR_LOGW("the pan on {} does not run under its long press", view.className());
            return false;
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
    if (coveredByAlert(view)) {
        KVR_LOGW("an alert covers the {}; nothing is typed", view.className());
        return false;
    }
    const auto keep = view.shared_from_this();
    view.becomeFirstResponder();
    bool all = true;
    // Into a text view a run goes in whole, as a paste does, and is measured once; one the view
    // refuses whole is typed a character at a time, so that a limit keeps what typing would keep. A
    // field takes its keys one at a time: its delegate formats and moves on as they come.
    const bool pastes = dynamic_cast<TextView*>(&view) != nullptr;
    for (const auto run : keystrokeRuns(text)) {
        const auto keys = characters(run);
        if (pastes && keys.size() > 1 && took(*input, std::string(run)))
            continue;
        for (const auto& key : keys)
            all = took(*input, key) && all;
    }
    settle();
    return all;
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

bool Driver::selectRow(TableView& table, IndexPath path)
{
    if (!table.isValid(path)) {
        KVR_LOGW("no row {} in section {} to select", path.row, path.section);
        return false;
    }
    table.scrollToRow(path, TableViewScrollPosition::None, false);
    const bool done = table.tapRow(path);
    settle();
    return done;
}

bool Driver::turnWheel(PickerView& picker, long component, long row)
{
    if (!picker.turnWheel(component, row)) {
        KVR_LOGW("no row {} on wheel {} to turn to", row, component);
        return false;
    }
    settle();
    return true;
}

bool Driver::selectItem(CollectionView& collection, IndexPath path)
{
    if (!collection.isValid(path)) {
        KVR_LOGW("no item {} in section {} to select", path.row, path.section);
        return false;
    }
    collection.scrollToItem(path, CollectionViewScrollPosition::None, false);
    const bool done = collection.tapItem(path);
    settle();
    return done;
}

std::optional<std::string> Driver::swipeToDelete(TableView& table, IndexPath path)
{
    auto title = table.swipeToDelete(path);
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
    const auto path = table && row.showsDeleteConfirmation() ? table->indexPathForCell(&row) : std::nullopt;
    if (!path) {
        KVR_LOGW("the {} shows no delete button", row.className());
        return false;
    }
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
    const auto shown = visibleMessages();
    if (shown.empty()) {
        KVR_LOGW("no alert or action sheet is showing");
        return false;
    }
    const bool done = shown.front()->pressButton(index);
    settle();
    return done;
}

bool Driver::pressAlertButton(const std::string& title)
{
    const auto shown = visibleMessages();
    if (shown.empty()) {
        KVR_LOGW("no alert or action sheet is showing");
        return false;
    }
    const long index = shown.front()->buttonIndex(title);
    return index >= 0 ? pressAlertButton(index) : (KVR_LOGW("no button \"{}\" on the alert", ns::printable(title)), false);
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
    if (alertInFront()) {
        KVR_LOGW("an alert is showing; nothing goes back");
        return false;
    }
    auto* top = currentViewController();
    if (!top)
        return false;
    if (auto* navigation = top->navigationController(); navigation && navigation->viewControllers().size() > 1) {
        if (auto back = navigation->navigationBar().backButton())
            return tap(*back);
        // A screen with its own left item goes back through it.
        if (auto left = top->navigationItem().leftBarButtonItem()) {
            if (auto view = navigation->navigationBar().viewForItem(left.get()))
                return tap(*view);
        }
        navigation->popViewController(true);
        settle();
        return true;
    }
    if (top->presentingViewController()) {
        top->dismissViewController(true);
        settle();
        return true;
    }
    KVR_LOGW("nothing to go back from on {}", top->className());
    return false;
}

std::string Driver::outline() const { return Outline::ofScreen(); }

bool Driver::snapshot(const std::filesystem::path& file) const { return renderScreen(file); }

} // namespace ui

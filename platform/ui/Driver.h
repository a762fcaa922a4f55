#pragma once
// Drives the running app as a person would, for tests and for the shell: finds views on screen by
// text, accessibility label, tag or class, and taps, long-presses, types, selects rows and items,
// swipes to delete, pulls to refresh, scrolls, presses alert and sheet buttons and goes back. Every
// action runs the main queue until it is idle afterwards, so what the action started has happened.
// Every touch goes through one hit test (HitTest), as a finger's would: a target that is covered,
// hidden, disabled or off the screen takes none. An action that finds nothing to act on logs one
// line, keeps it as its refusal and returns false.
#include "ui/GestureRecognizer.h"
#include "ui/IndexPath.h"
#include "ui/View.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class CollectionView;
class Control;
class NavigationController;
class PickerView;
class ScrollView;
class TableView;
class TableViewCell;

class Driver {
public:
    /// Lays out every window and runs the main queue until nothing is left to do.
    void settle();

    // Finding, front to back among the visible views; of several, the first a finger reaches (the
    // page of a pager on show), else the front-most. A text matches with its surrounding blanks
    // left out, as a person reads it.
    std::shared_ptr<View> findText(const std::string& text) const;
    std::shared_ptr<View> findTextContaining(const std::string& part) const;
    std::shared_ptr<View> findAccessibilityLabel(const std::string& label) const;
    /// The front-most view showing `target` or labelled so: what a person means by "tap <target>".
    std::shared_ptr<View> findTextOrAccessibilityLabel(const std::string& target) const;
    std::shared_ptr<View> findTag(long tag) const;
    /// The views showing the picture `name` (an image view's picture, a button's image or
    /// background; "image" stands for a picture without a name), in reading order: top to bottom,
    /// then left to right. The bars' items, which the outline names apart, are not among them.
    std::vector<std::shared_ptr<View>> findPicture(const std::string& name) const;
    std::vector<std::shared_ptr<View>> findClass(const std::string& className) const;
    template <class T>
    std::shared_ptr<T> findFirst() const
    {
        for (const auto& view : visibleViews()) {
            if (auto typed = std::dynamic_pointer_cast<T>(view))
                return typed;
        }
        return nullptr;
    }
    /// Every visible view, front to back.
    std::vector<std::shared_ptr<View>> visibleViews() const;
    /// The visible views that `wanted` takes, in reading order: top to bottom, then left to right
    /// by their origins on the screen; at one place a view comes before the views it holds.
    std::vector<std::shared_ptr<View>> visibleInReadingOrder(const std::function<bool(const View&)>& wanted) const;

    // Acting.
    /// Taps the point at the view's centre: the hit test finds the view a finger lands on there
    /// (refused when something in front covers the view), and the first control, tap gesture,
    /// table row or collection item from that view up through its superviews takes the tap. A
    /// label or picture that takes no touch passes the tap to the control it captions. A row or
    /// item is not selected when a single-tap recognizer that cancels touches sits above its table
    /// or grid: that recognizer takes the tap, as on a phone.
    bool tap(View& view);
    /// Taps the point of the screen: what is in front there takes the tap, as with tap().
    bool tapAt(Point point);
    bool tapText(const std::string& text);
    bool tapAccessibilityLabel(const std::string& label);
    bool longPress(View& view);
    /// A finger held on the view until a long press from the view up begins (when one is there),
    /// then moved by each of `steps` and lifted: the pan from the view up begins, changes by each
    /// step and ends as `ending` says (Ended; Cancelled or Failed when the system takes the touch).
    /// Under a long press the pan runs only when either allows the two together. False when no pan
    /// takes the drag.
    bool pressAndDrag(View& view, const std::vector<Point>& steps,
                      GestureRecognizer::State ending = GestureRecognizer::State::Ended);
    /// A finger held on a control: touch down and highlight. The finger then moves off the control
    /// and back (drag-exit and drag-outside, drag-enter and drag-inside; moves within one side send
    /// the drag event alone) and is lifted: touch up inside or outside, where it is.
    bool pressDown(View& view);
    bool dragOutside() { return moveFinger(false); }
    bool dragInside() { return moveFinger(true); }
    bool release();
    /// Taps the view `count` times in quick succession with touches alone (no control or gesture):
    /// the view under the finger hears touches with tap counts 1 to `count`.
    bool multiTap(View& view, int count);
    /// Types into a text field or text view through its delegate. A field takes one character at a
    /// time. A text view takes each line break alone (the return key) and the text between them at
    /// once, as a paste, measured once; a piece refused whole is typed again a character at a time,
    /// so a limit keeps what typing would have kept.
    /// Returns false when any character was refused (the text stayed as it was), and types nothing
    /// into a field that an alert covers; typing stops at the first character the field's keyboard
    /// has no key for (a number pad's letters). Into an input whose keyboard is a keypad of its own (an input view),
    /// each character is a tap of the keypad's key showing it.
    bool type(View& input, const std::string& text);
    /// Empties the input: all of its text at once, else (refused) a character at a time from the end.
    bool clearText(View& input);
    bool pressReturn(View& input);
    bool selectRow(TableView& table, IndexPath path);
    bool selectItem(CollectionView& collection, IndexPath path);
    /// Turns a wheel of the picker to `row`, as a person does; the picker's delegate hears it.
    bool turnWheel(PickerView& picker, long component, long row);
    /// Swipes the row; the delete button's title, or nothing when the row cannot be deleted.
    std::optional<std::string> swipeToDelete(TableView& table, IndexPath path);
    bool commitDelete(TableView& table, IndexPath path);
    /// The row of a table on screen whose swipe shows the delete button titled `title`.
    std::shared_ptr<TableViewCell> findDeleteButton(const std::string& title) const;
    /// Taps the delete button a swipe showed on the row.
    bool tapDeleteButton(TableViewCell& row);
    bool pullToRefresh(ScrollView& scroll);
    /// Drags to the end of the content, as a person loading more does.
    bool pullUpToLoadMore(ScrollView& scroll);
    bool scroll(ScrollView& scroll, Point distance);
    /// Presses a button of the alert or action sheet in front.
    bool pressAlertButton(long index);
    bool pressAlertButton(const std::string& title);
    bool selectTab(long index);
    /// Taps the back item of the screen on top (the bar's back button, or a pushed or presented
    /// screen's own left item), or, where the bar shows none on a pushed screen, drags the screen
    /// away from the left edge. Refused on a tab's first screen and wherever a finger could not
    /// reach the item or the edge.
    bool goBack();
    /// Whether an alert or action sheet is in front.
    static bool alertInFront();
    /// Whether an alert or action sheet in front covers `view`: it takes every touch and key outside
    /// itself.
    static bool coveredByAlert(const View& view);
    /// Shakes the device: the screen on top hears the motion.
    bool shake();

    /// Why the last action that failed did not take place ("an alert covers the Button \"确定\"").
    const std::string& refusal() const { return refusal_; }

    /// The visible screen as indented text (see Outline).
    std::string outline() const;
    /// Draws the key window (and the alert windows over it) into a PNG file.
    bool snapshot(const std::filesystem::path& file) const;

private:
    std::shared_ptr<View> findInReach(const std::function<bool(const View&)>& wanted) const;
    /// Keeps `why` as the refusal and logs it; false.
    bool refuse(std::string why);
    bool swipeBackFromTheEdge(NavigationController& navigation);
    /// Whether a finger reaches `shown` (`what`, on screen when not null); else keeps the refusal.
    bool reaches(View* shown, const std::string& what);
    bool typeOnKeys(View& keypad, const std::string& text);
    bool moveFinger(bool inside);
    /// The tap of a finger at `point` (window coordinates) that landed on `hit`.
    bool tapLanded(View& hit, Point point);

    std::string refusal_;
    std::weak_ptr<Control> pressed_;
    bool fingerInside_ = false;
};

} // namespace ui

/*
 * Turns the text of a finger command into a call on the driver and reports the result as an
 * Outcome. A tap tries its readings in a fixed order: text or label, picture, point, then delete
 * button; the optional helpers return nothing to pass the target on, and an Outcome, even a failed
 * one, to end the search. Scroll, swipe and wheel parse their argument first, then look for a
 * matching view, and refuse before anything moves if there is none. Nothing is remembered between
 * calls, so what is on screen at that moment decides.
 */
#include "shell/FingerMoves.h"

#include "shell/Words.h"

#include "ui/PickerView.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TextInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace kvr::shell {
namespace {

constexpr const char* kTapUsage = "usage: tap <text or label> | tap [<picture>][#<n>] | tap <x>,<y>";
constexpr const char* kScrollUsage = "usage: scroll down|up|end|<dx>,<dy>";
constexpr const char* kWheelUsage = "usage: wheel [<wheel>] <text>";
// A page of a scroll down or up: most of the list's height, so that a row of it stays in view.
constexpr double kPageShare = 0.8;
// A finger's move of "scroll <dx>,<dy>" and a point of "tap <x>,<y>", at most.
constexpr double kFarthestPoints = 10'000;

// A list with a load-more footer counts as movable even when its content fits the screen, since
// pulling it up can still load rows.
bool movesVertically(const ui::ScrollView& list)
{
    return list.maximumContentOffset().y > list.minimumContentOffset().y || list.refreshFooter();
}

bool movesSideways(const ui::ScrollView& list) { return list.maximumContentOffset().x > list.minimumContentOffset().x; }

/// The front-most list on screen that a finger can move along the axis; text views do not count.
std::shared_ptr<ui::ScrollView> movableList(const ui::Driver& driver, bool vertical)
{
    // The first match wins, so the front-most list is found because of the order in which the
    // driver lists the views.
    for (const auto& view : driver.visibleViews()) {
        auto list = std::dynamic_pointer_cast<ui::ScrollView>(view);
        if (list && list->isScrollEnabled() && !dynamic_cast<ui::TextInput*>(view.get()) &&
            (vertical ? movesVertically(*list) : movesSideways(*list)))
            return list;
    }
    return nullptr;
}

/// Whether a move by `distance` finds the list already at the limit it moves towards; a list with
/// a load-more footer is never at its end.
bool atLimit(const ui::ScrollView& list, ui::Point distance)
{
    const auto offset = list.contentOffset();
    const auto least = list.minimumContentOffset();
    const auto most = list.maximumContentOffset();
    // A zero component never counts as a limit. With distance {0, 40}, offset.y 300 and most.y 300
    // the list is at its end, unless it has a footer, which a further pull can still reach.
    const bool pastEnd = (distance.y > 0 && offset.y >= most.y && !list.refreshFooter()) || (distance.x > 0 && offset.x >= most.x);
    const bool pastTop = (distance.y < 0 && offset.y <= least.y) || (distance.x < 0 && offset.x <= least.x);
    return pastEnd || pastTop;
}

/// The pickers on screen in reading order: top to bottom, then left to right.
std::vector<std::shared_ptr<ui::PickerView>> pickersOnScreen(const ui::Driver& driver)
{
    std::vector<std::shared_ptr<ui::PickerView>> pickers;
    // The predicate lets nothing but pickers through, which is what makes the unchecked static
    // cast below sound. The order matters to wheel(), which numbers the wheels along this list.
    for (const auto& view : driver.visibleInReadingOrder([](const ui::View& view) { return dynamic_cast<const ui::PickerView*>(&view); }))
        pickers.push_back(std::static_pointer_cast<ui::PickerView>(view));
    return pickers;
}

} // namespace

Outcome FingerMoves::tap(const std::string& target)
{
    if (target.empty())
        return Outcome::failed(kTapUsage);
    // Shown text goes first, so a label that happens to read "[image]" or "10,20" is tapped as
    // text and is not parsed as a picture or a point.
    if (const auto view = driver_.findTextOrAccessibilityLabel(target))
        return tapView(*view, target);
    if (auto picture = tapPicture(target))
        return *picture;
    if (auto point = tapPoint(target))
        return *point;
    // Tried last, so a delete button is looked up only when no text, picture or point took the
    // target.
    if (const auto row = driver_.findDeleteButton(target))
        return Outcome::of(driver_.tapDeleteButton(*row), "tap: the delete button " + shown(target) + " did not take the tap",
                           driver_.refusal());
    return Outcome::failed("tap: nothing on screen shows " + shown(target));
}

Outcome FingerMoves::tapView(ui::View& view, const std::string& target)
{
    return Outcome::of(driver_.tap(view), "tap: " + shown(target) + " did not take the tap", driver_.refusal());
}

std::optional<Outcome> FingerMoves::tapPicture(const std::string& target)
{
    // The last bracket closes the name, so the name may itself contain "]". A position below 2
    // means "[]", an empty name, which is not taken as a picture.
    const auto close = target.rfind(']');
    if (!target.starts_with('[') || close == std::string::npos || close < 2)
        return std::nullopt;
    const auto name = target.substr(1, close - 1);
    const auto count = std::string_view(target).substr(close + 1);
    // For "[icon]#2" the bracket is at 5, the name is "icon" and the rest "#2" gives 2. No suffix
    // means the first view; any other suffix makes this no picture target, and tap() goes on to
    // the next reading.
    const auto index = count.empty() ? std::optional(1L) : count.starts_with('#') ? wholeNumber(count.substr(1)) : std::nullopt;
    if (!index)
        return std::nullopt;
    // The target is clearly a picture by now, so a bad index is an error of its own and does not
    // fall through. The check also keeps the cast to size_t below from wrapping.
    if (*index < 1)
        return Outcome::failed("tap: the views showing a picture are counted from 1");
    const auto views = driver_.findPicture(name);
    if (views.empty())
        return Outcome::failed("tap: no view on screen shows the picture " + shown(name));
    if (static_cast<size_t>(*index) > views.size())
        return Outcome::failed(fmt::format("tap: only {} of the views on screen show the picture {}", views.size(), shown(name)));
    return tapView(*views[static_cast<size_t>(*index - 1)], target);
}

std::optional<Outcome> FingerMoves::tapPoint(const std::string& target)
{
    const auto pair = numberPair(target, kFarthestPoints);
    if (!pair)
        return std::nullopt;
    const ui::Point point{pair->first, pair->second};
    const auto screen = ui::Screen::main().bounds();
    // A well-formed point outside the screen ends the tap here, with the screen's size in the
    // message, before the driver is asked.
    if (!screen.contains(point))
        return Outcome::failed(fmt::format("tap: {} is off the screen of {:g} by {:g} points", shown(target, false), screen.width(),
                                           screen.height()));
    return Outcome::of(driver_.tapAt(point), "tap: nothing at " + shown(target, false) + " took the tap", driver_.refusal());
}

Outcome FingerMoves::scroll(const std::string& arguments)
{
    const auto points = numberPair(arguments, kFarthestPoints);
    if (arguments != "down" && arguments != "up" && arguments != "end" && !points)
        return Outcome::failed(kScrollUsage);
    // The words carry no points and are vertical. A pair is vertical when its second number is not
    // 0: "30,5" looks for a list that moves up or down, "30,0" for one that moves sideways.
    const bool vertical = !points || points->second != 0;
    const auto list = movableList(driver_, vertical);
    if (!list)
        return Outcome::failed(vertical ? "scroll: no list on screen moves up or down" : "scroll: no list on screen moves sideways");
    if (!list->isUserInteractionEnabled())
        return Outcome::failed("scroll: the list takes no touches now (a keyboard or panel is open)");
    // To the end and a little past it, as a finger that loads more does.
    if (arguments == "end")
        return Outcome::of(list->refreshFooter() ? driver_.pullUpToLoadMore(*list)
                                           : driver_.scroll(*list, {0, list->maximumContentOffset().y - list->contentOffset().y + 20}),
                     "scroll: the list did not move");
    const double page = list->bounds().height() * kPageShare;
    // A positive y moves towards the end of the list. With a list 500 points high a page is 400,
    // so "down" gives {0, 400} and "up" {0, -400}.
    const ui::Point distance = points ? ui::Point{points->first, points->second} : ui::Point{0, arguments == "down" ? page : -page};
    // Asked before the drag so that a list at its limit gets its own message and not the general
    // "did not move".
    if (atLimit(*list, distance))
        return Outcome::failed(distance.y > 0 || distance.x > 0 ? "scroll: the list is at its end" : "scroll: the list is at its start");
    return Outcome::of(driver_.scroll(*list, distance), "scroll: the list did not move");
}

Outcome FingerMoves::swipe(const std::string& position)
{
    const auto path = indexPath(position);
    if (!path)
        return Outcome::failed("usage: swipe <row> or <section>.<row>");
    const auto table = driver_.findFirst<ui::TableView>();
    if (!table)
        return Outcome::failed("swipe: no table on screen");
    // The path is checked against the table before the driver gets it, so a row out of range is
    // refused by its position.
    if (!table->isValid(*path))
        return Outcome::failed("swipe: the table has no row " + shown(position, false));
    return Outcome::of(driver_.swipeToDelete(*table, *path).has_value(), "swipe", driver_.refusal());
}

Outcome FingerMoves::wheel(const std::string& arguments)
{
    const auto [first, rest] = firstWord(arguments);
    // A leading number names a wheel only when more text follows: "1 Beijing" is wheel 1, while
    // "12" alone is the text "12" on wheel 0.
    const auto number = rest.empty() ? std::nullopt : wholeNumber(first);
    const long wanted = number.value_or(0);
    const std::string text = number ? rest : arguments;
    if (text.empty())
        return Outcome::failed(kWheelUsage);
    const auto pickers = pickersOnScreen(driver_);
    if (pickers.empty())
        return Outcome::failed("wheel: no picker on screen");
    long wheels = 0;
    for (const auto& picker : pickers) {
        // Wheels are numbered across pickers, and `wheels` counts those of the pickers already
        // passed. With pickers of 3 and 2 wheels, wanted 4 is out of range in the first (component
        // 4), then becomes component 1 of the second.
        const long component = wanted - wheels;
        wheels += picker->numberOfComponents();
        if (component < 0 || component >= picker->numberOfComponents())
            continue;
        // The text must match the whole row exactly, and the first such row is taken.
        for (long row = 0; row < picker->numberOfRowsInComponent(component); ++row) {
            if (picker->textOfRow(row, component) == text)
                return Outcome::of(driver_.turnWheel(*picker, component, row), "wheel: the wheel did not turn", driver_.refusal());
        }
        // The wanted wheel exists but lacks the row; the search stops, as no other picker can hold
        // that wheel number.
        return Outcome::failed(fmt::format("wheel: wheel {} has no row {}", wanted, shown(text)));
    }
    // Reached after the whole loop, so `wheels` is now the total over the pickers on screen. A
    // negative wheel number ends here too.
    return Outcome::failed(fmt::format("wheel: the pickers on screen have no wheel {} (they have {})", wanted, wheels));
}

} // namespace kvr::shell

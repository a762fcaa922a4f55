/*
 * Takes one screen from creation to teardown: walk() opens it in a window of its own, plays the
 * taps and records what is then in front. Before each tap of a path, targets() lists the possible
 * actions afresh from the live views, as closures in a fixed order, so a number in the path picks
 * by position. walked_ decides which window's views count and start_ where returnToStart() stops,
 * so both are set before the first tap. Steps are parted by waits on the harness, during which
 * timers and replies run, and the loops that back out of alerts and screens end after kMaxSteps.
 */
#include "screen/ScreenWalk.h"

#include "screen/OutsideApps.h"

#include "AppDelegate.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CollectionView.h"
#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"

#include <algorithm>

namespace fuzz {
namespace {

// Enough for a load, its retries and a refresh timer; short of any session's expiry.
constexpr gcd::Seconds kLoadSeconds = 30;
constexpr gcd::Seconds kTapSeconds = 2;
// How long a person who left the app stays away.
constexpr gcd::Seconds kAwaySeconds = 60;
// Past the longest time-out of a request.
constexpr gcd::Seconds kLateSeconds = 120;
// Screens pushed or presented by the taps, and alerts after them, that returning may have to undo.
constexpr int kMaxSteps = static_cast<int>(WalkPath::kMaxTaps) + 4;
// Rows of one list a tap may choose: those a screen shows at once, and some more.
constexpr long kMaxRowsPerList = 16;

// A control is judged by isEnabled() alone, whatever gestures it carries. Another view needs a tap
// recognizer: one that has only other kinds is no target.
bool takesTaps(const ui::View& view)
{
    if (!view.isUserInteractionEnabled())
        return false;
    if (const auto* control = dynamic_cast<const ui::Control*>(&view))
        return control->isEnabled();
    const auto& gestures = view.gestureRecognizers();
    return std::any_of(gestures.begin(), gestures.end(),
                       [](const auto& gesture) { return dynamic_cast<const ui::TapGestureRecognizer*>(gesture.get()) != nullptr; });
}

/// Whether there is more of `scroll`'s content below what it shows.
bool scrollsFurther(const ui::ScrollView& scroll)
{
    // Less than one unit left counts as the end: with a maximum of 500, an offset of 499 can
    // scroll further and 499.5 cannot.
    return scroll.isScrollEnabled() && scroll.maximumContentOffset().y - scroll.contentOffset().y >= 1;
}

} // namespace

void ScreenWalk::walk(const ScreenCatalog::Entry& entry, const nlohmann::json& fixture, const WalkPath& path,
                      const std::function<void()>& arrivals)
{
    // The outside apps and the photo library are in place before the screen is made, so code that
    // runs while it is built already finds them.
    OutsideApps::install(answers_.hasOutsideApps());
    FormFiller::stockPhotoLibrary();
    auto screen = entry.make(fixture);
    // An entry that makes no screen ends the walk before a window exists or `arrivals` runs, and
    // the results keep the values they had.
    if (!screen)
        return;
    // These two bring their own stack or tabs and become the root as they are. Another screen is
    // put in a navigation controller, so that it can push and goBack() has a stack to work on.
    const bool container = std::dynamic_pointer_cast<ui::NavigationController>(screen) ||
                           std::dynamic_pointer_cast<ui::TabBarController>(screen);
    window_ = std::make_shared<ui::Window>();
    window_->setRootViewController(container ? screen : std::make_shared<ui::NavigationController>(screen));
    window_->makeKeyAndVisible();
    // FormFiller and targets() both ask inWalkedWindow(), which compares against this window;
    // followPush() may replace it later.
    walked_ = window_;
    driver_.settle();
    // What a launch asks first (notices, location) is answered before a tab can be tapped.
    answerAlerts();
    // A negative tab means the entry has none to select.
    if (entry.tab >= 0)
        driver_.selectTab(entry.tab);
    harness_.advance(kTapSeconds);
    // `arrivals` can bring a push that opens a screen in the main window, so followPush() looks
    // only after it, and the load wait below then serves whichever window is walked.
    arrivals();
    followPush();
    harness_.advance(kLoadSeconds);
    auto* front = ui::currentViewController();
    // Held weakly, so the walk does not keep the screen alive. With nothing in front it stays
    // empty, and atStart() then counts as reached.
    start_ = front ? front->weak_from_this() : std::weak_ptr<ui::ViewController>();
    if (path.empty()) {
        tapFirstRow();
        returnToStart();
        tapFirstButton();
        returnToStart();
    }
    for (const auto choice : path.taps())
        tapChosen(choice);
    // The form in front is filled in before what is there to tap is counted: a button it enables
    // or shows is one a path's next tap may choose.
    filler_.fillIn();
    // Noted even when nothing is counted, and before offer(), whose text begins with it.
    if (const auto* last = ui::currentViewController())
        frontAfterPath_ = last->className();
    // targets() has to run first: it sets rowsInFront_ and movesInFront_, which are copied next,
    // and offer() writes movesInFront_ into its text.
    if (counting_ == Counting::TargetsAfterPath) {
        targetsAfterPath_ = targets().size();
        rowsAfterPath_ = rowsInFront_;
        movesAfterPath_ = movesInFront_;
        offerAfterPath_ = offer();
    }
    pageOnce();
    harness_.advance(kLoadSeconds);
    // What the replies made is drawn, once: the views' drawing of each changed text, number and
    // picture.
    harness_.drawScreen();
    // First back to the screen the taps began on, then one step more to leave that one too.
    returnToStart();
    driver_.goBack();
    harness_.advance(kTapSeconds);
    // Replies still on their way arrive after the screen has gone.
    walked_.reset();
    // Unless a push was followed, walked_ and window_ own the same window, so both must let go
    // before its screen can be destroyed and the last replies find it gone.
    window_.reset();
    harness_.advance(kLateSeconds);
}

void ScreenWalk::followPush()
{
    const auto& main = kvr::AppDelegate::shared().window();
    // Nothing to follow without a main window or its root, or when the main window is the one
    // already walked.
    if (!main || main == window_ || !main->rootViewController())
        return;
    auto* tabs = main->rootViewController().get();
    const auto* front = ui::findBestViewController(tabs);
    const auto* navigation = front ? front->navigationController() : nullptr;
    // A stack of one is just the tab's own root. A push shows as a second screen on the stack or
    // as something presented over the tabs.
    if (!tabs->presentedViewController() && (!navigation || navigation->viewControllers().size() <= 1))
        return;
    // window_ still holds the first window, so its screen lives on behind the one now walked.
    walked_ = main;
    walked_->makeKeyAndVisible();
    driver_.settle();
}

void ScreenWalk::tapFirstRow()
{
    // The first section that has rows is used: with lengths 0, 0 and 5, the row tapped is {2, 0}.
    // A table without rows does not fall through to a grid, and of a grid only section 0 is tried.
    if (const auto table = driver_.findFirst<ui::TableView>()) {
        for (long section = 0; section < table->numberOfSections(); ++section)
            if (table->numberOfRows(section) > 0) {
                driver_.selectRow(*table, {section, 0});
                break;
            }
    } else if (const auto grid = driver_.findFirst<ui::CollectionView>(); grid && grid->numberOfItems(0) > 0) {
        driver_.selectItem(*grid, {0, 0});
    }
    afterTap();
}

void ScreenWalk::tapFirstButton()
{
    if (const auto button = driver_.findFirst<ui::Button>())
        driver_.tap(*button);
    afterTap();
}

void ScreenWalk::tapChosen(std::size_t choice)
{
    // Filling in comes before the targets are listed, since it may enable a button and so change
    // what a number picks.
    filler_.fillIn();
    // Compared with the count after the tap: going from none to one alert is a choice, while an
    // alert replaced by another (one before, one after) is not.
    const auto before = choicesInFront();
    // The list always holds at least the move that leaves the app, so the modulo has a divisor.
    // With 5 targets, choice 12 picks the one at index 2.
    const auto choices = targets();
    if (!choices.empty())
        choices[choice % choices.size()]();
    afterTap();
    choiceAfterPath_ = choicesInFront() > before;
}

std::size_t ScreenWalk::choicesInFront() const
{
    // Only direct subviews of the window are looked at, so a panel inside a screen's own view does
    // not count.
    const auto& views = walked_->subviews();
    return (ui::Driver::alertInFront() ? 1 : 0) +
           static_cast<std::size_t>(std::count_if(views.begin(), views.end(), [](const auto& view) { return !view->owningController() && !view->isHidden(); }));
}

void ScreenWalk::afterTap()
{
    // A picker or an outside app may come up only while the tap's work runs, so the wait comes
    // first. Each answer sets off work of its own and gets another wait.
    harness_.advance(kTapSeconds);
    if (filler_.answerPicker())
        harness_.advance(kTapSeconds);
    if (OutsideApps::answerHandedOver(answers_))
        harness_.advance(kTapSeconds);
}

std::vector<ScreenWalk::Target> ScreenWalk::targets()
{
    std::vector<Target> found;
    const auto lists = listsAndRatings();
    addRows(found, lists);
    // Taken while the list holds nothing but rows. With 5 rows, 3 views and 2 moves, this is 5,
    // `taps` is 8 and movesInFront_ is 10 - 8 = 2.
    rowsInFront_ = found.size();
    // The closure shares ownership of the view, so it stays valid even if the screen drops the
    // view before the tap.
    for (const auto& view : tappableViews())
        found.push_back([this, view] { driver_.tap(*view); });
    const auto taps = found.size();
    addMoves(found, lists);
    movesInFront_ = found.size() - taps;
    return found;
}

std::vector<std::shared_ptr<ui::View>> ScreenWalk::tappableViews() const
{
    return driver_.visibleInReadingOrder([this](const ui::View& view) { return takesTaps(view) && inWalkedWindow(view); });
}

std::vector<std::shared_ptr<ui::View>> ScreenWalk::listsAndRatings() const
{
    return driver_.visibleInReadingOrder(
        [this](const ui::View& view) { return (dynamic_cast<const ui::ScrollView*>(&view) || FormFiller::isEditableRating(view)) && inWalkedWindow(view); });
}

void ScreenWalk::addRows(std::vector<Target>& targets, const std::vector<std::shared_ptr<ui::View>>& lists)
{
    for (const auto& list : lists) {
        // The row counter borrows `table` because it is called only inside addRowsOf(); the select
        // action is stored in a target and so keeps a copy. Plain scroll views and ratings match
        // neither cast and add no rows.
        if (const auto table = std::dynamic_pointer_cast<ui::TableView>(list))
            addRowsOf(
                targets, table->numberOfSections(), [&table](long section) { return table->numberOfRows(section); },
                [this, table](ui::IndexPath path) { driver_.selectRow(*table, path); });
        else if (const auto grid = std::dynamic_pointer_cast<ui::CollectionView>(list))
            addRowsOf(
                targets, grid->numberOfSections(), [&grid](long section) { return grid->numberOfItems(section); },
                [this, grid](ui::IndexPath path) { driver_.selectItem(*grid, path); });
    }
}

void ScreenWalk::addMoves(std::vector<Target>& targets, const std::vector<std::shared_ptr<ui::View>>& lists)
{
    // The person leaves the app for another and comes back a while later.
    targets.push_back([this] {
        auto& application = ui::Application::shared();
        // The order of a real app switch: inactive before background, foreground before active.
        // The time passes while the app is in the background.
        application.resignActive();
        application.enterBackground();
        harness_.advance(kAwaySeconds);
        application.enterForeground();
        application.becomeActive();
        driver_.settle();
    });
    for (const auto& list : lists) {
        // One list can give several moves: a table adds its deletions first and then, as it is
        // also a scroll view, a scroll.
        if (const auto table = std::dynamic_pointer_cast<ui::TableView>(list))
            addDeletions(targets, table);
        if (const auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(list); scroll && scrollsFurther(*scroll))
            targets.push_back([this, scroll] {
                // Worked out when the move runs, not when it is listed. With a height of 600 and
                // 900 left it scrolls 600; with 200 left, only 200.
                const auto below = scroll->maximumContentOffset().y - scroll->contentOffset().y;
                driver_.scroll(*scroll, {0, std::min(scroll->bounds().height(), below)});
            });
        if (const auto rating = std::dynamic_pointer_cast<kvr::RtStarRating>(list))
            targets.push_back([this, rating] { filler_.rateHighest(*rating); });
    }
}

void ScreenWalk::addDeletions(std::vector<Target>& targets, const std::shared_ptr<ui::TableView>& table)
{
    // The table's data source is held weakly; once it is gone, no row can be asked about and no
    // deletion is offered.
    const auto source = table->dataSource().lock();
    if (!source)
        return;
    addRowsOf(
        targets, table->numberOfSections(), [&table](long section) { return table->numberOfRows(section); },
        [this, table](ui::IndexPath path) { driver_.commitDelete(*table, path); },
        [&table, &source](ui::IndexPath path) { return source->canEditRow(*table, path); });
}

void ScreenWalk::addRowsOf(std::vector<Target>& targets, long sections, const std::function<long(long)>& rows,
                           const std::function<void(ui::IndexPath)>& select, const std::function<bool(ui::IndexPath)>& wanted)
{
    // Counts the rows looked at, including those `wanted` turns down, so deletions come from the
    // same first rows that taps choose from. Sections of 10 and 20 rows give 10 and then 6.
    long added = 0;
    for (long section = 0; section < sections && added < kMaxRowsPerList; ++section)
        for (long row = 0; row < rows(section) && added < kMaxRowsPerList; ++row, ++added)
            if (!wanted || wanted({section, row}))
                targets.push_back([select, section, row] { select({section, row}); });
}

std::string ScreenWalk::offer()
{
    // Relies on frontAfterPath_ and movesInFront_ being fresh. A front F with one tappable view V,
    // a table T with sections of 3 and 0 rows and two moves reads "F V T:3:0 moves 2".
    std::string offered = frontAfterPath_;
    for (const auto& view : tappableViews())
        offered += " " + view->className();
    // These lengths are not capped as the targets are, so a list that grows from 20 rows to 40
    // reads as a new offer although its row targets stay 16.
    for (const auto& list : listsAndRatings()) {
        offered += " " + list->className();
        if (const auto table = std::dynamic_pointer_cast<ui::TableView>(list))
            for (long section = 0; section < table->numberOfSections(); ++section)
                offered += ":" + std::to_string(table->numberOfRows(section));
        else if (const auto grid = std::dynamic_pointer_cast<ui::CollectionView>(list))
            for (long section = 0; section < grid->numberOfSections(); ++section)
                offered += ":" + std::to_string(grid->numberOfItems(section));
    }
    return offered + " moves " + std::to_string(movesInFront_);
}

bool ScreenWalk::inWalkedWindow(const ui::View& view) const
{
    // While an alert is in front the window is not compared at all; what the alert covers is left
    // out instead.
    return ui::Driver::alertInFront() ? !ui::Driver::coveredByAlert(view) : view.window() == walked_.get();
}

void ScreenWalk::pageOnce()
{
    if (const auto scroll = driver_.findFirst<ui::ScrollView>())
        driver_.pullUpToLoadMore(*scroll);
}

void ScreenWalk::answerAlerts()
{
    // One alert's answer may bring up the next, so this goes on until none is left, for at most 8
    // + 4 = 12 presses. A press that fails ends it, as repeating it would meet the same alert.
    for (int step = 0; step < kMaxSteps && ui::Driver::alertInFront(); ++step) {
        if (!driver_.pressAlertButton(0))
            break;
        driver_.settle();
    }
}

void ScreenWalk::returnToStart()
{
    for (int step = 0; step < kMaxSteps && !atStart(); ++step) {
        // An alert is answered before going back, since atStart() is false as long as one is in
        // front. If neither step succeeds, the walk carries on from where it is.
        if (ui::Driver::alertInFront() ? !driver_.pressAlertButton(0) : !driver_.goBack())
            break;
        harness_.advance(kTapSeconds);
    }
}

bool ScreenWalk::atStart() const
{
    if (ui::Driver::alertInFront())
        return false;
    const auto start = start_.lock();
    // A start screen that has been destroyed can no longer be returned to, so it counts as
    // reached; otherwise the loop would keep going back.
    return !start || ui::currentViewController() == start.get();
}

} // namespace fuzz

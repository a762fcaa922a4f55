#pragma once
// What a person does with a screen just opened, on the virtual clock: lets it load, hears what
// arrives meanwhile (IM messages, pushes; a push that opens a screen in the tab bar behind has that
// screen walked instead), then taps what the input's WalkPath chooses, each tap on the screen in
// front after the one before, so a tap that pushes or presents a screen leads into it; an input
// without a path taps the first row and comes back, then the first button and comes back. Then it
// pages the list in front once, comes back to where the taps began, leaves the screen and lets the
// replies still on their way arrive. Before each tap of a path, and once more after its last (before
// what there is to tap is counted), the form in front is filled in, and
// after each tap an image picker come up is answered (FormFiller), and so is an outside app a tap
// handed the person over to (OutsideApps). Alerts that come up on their own are answered with their
// first button; a path's tap may choose any of an alert's or action sheet's buttons. Besides taps,
// a path may choose what else a person's finger does on the screen in front: swipe a row that
// deletes and tap its delete button, touch the last star of a star rating, scroll a list or page
// on by a screenful to what lies below the fold, or leave the app for a while and come back.
#include "screen/FormAnswers.h"
#include "screen/FormFiller.h"
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"
#include "screen/WalkPath.h"

#include "ui/Driver.h"
#include "ui/Window.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

class ScreenWalk {
public:
    /// Whether a walk counts what there is to tap after its path (targetsAfterPath): the explorer
    /// reads it, a fuzzed input does not.
    enum class Counting { None, TargetsAfterPath };

    /// Forms are filled in with `answers`.
    explicit ScreenWalk(ScreenHarness& harness, FormAnswers answers = {}, Counting counting = Counting::None)
        : harness_(harness), counting_(counting), answers_(answers),
          filler_(driver_, answers, [this](const ui::View& view) { return inWalkedWindow(view); })
    {
    }

    /// Opens the screen of `entry`, made from `fixture`, and taps along `path`; `arrivals` runs once
    /// it has loaded.
    void walk(const ScreenCatalog::Entry& entry, const nlohmann::json& fixture, const WalkPath& path,
              const std::function<void()>& arrivals);

    /// How many things there were to tap on the screen in front after the path's last tap, how
    /// many of them, the first ones, were rows of its lists, and how many, the last ones, were a
    /// finger's other moves (0 unless the walk counts them).
    std::size_t targetsAfterPath() const { return targetsAfterPath_; }
    std::size_t rowsAfterPath() const { return rowsAfterPath_; }
    std::size_t movesAfterPath() const { return movesAfterPath_; }
    /// What the screen in front offered after the path's last tap, told apart by the classes of
    /// the screen, of what there was to tap and of the moves, and the lengths of its lists (empty
    /// unless the walk counts): a tap that changes it in place (a tab of the screen's own, a guide
    /// put away, a list scrolled) offers what the taps before it could not reach.
    const std::string& offerAfterPath() const { return offerAfterPath_; }
    /// Whether the path's last tap brought up an alert, an action sheet or a sheet of the screen's
    /// own over the window, which waits for the next tap.
    bool choiceAfterPath() const { return choiceAfterPath_; }
    /// The class of the screen in front after the path's last tap.
    const std::string& frontAfterPath() const { return frontAfterPath_; }

private:
    /// One thing a tap can land on: a row or item of a list, a control, a view taking taps.
    using Target = std::function<void()>;

    /// Makes the tab bar behind the key window, when a push has opened a screen there.
    void followPush();
    void tapFirstRow();
    void tapFirstButton();
    /// Taps the target `choice` picks (modulo their number) on the screen in front.
    void tapChosen(std::size_t choice);
    /// Lets a tap's work run, then answers the picker or the outside app it brought up.
    void afterTap();
    /// The alert in front and the views over the walked window that are no screen's (sheets).
    std::size_t choicesInFront() const;
    /// The rows and items of the lists in the key window, then its controls and the views that take
    /// taps in reading order, then the moves, the first of them leaving the app and coming back;
    /// only an alert's buttons and leaving the app while one is in front. The moves come last, so
    /// that a path's taps keep landing where they did without them.
    std::vector<Target> targets();
    /// The visible controls and views that take taps of the walked window, in reading order.
    std::vector<std::shared_ptr<ui::View>> tappableViews() const;
    /// The visible lists and pages (scroll views) and editable star ratings of the walked window.
    std::vector<std::shared_ptr<ui::View>> listsAndRatings() const;
    void addRows(std::vector<Target>& targets, const std::vector<std::shared_ptr<ui::View>>& lists);
    void addMoves(std::vector<Target>& targets, const std::vector<std::shared_ptr<ui::View>>& lists);
    /// Adds a swipe and a tap on the delete button of each of the first rows of `table` its data
    /// source lets go.
    void addDeletions(std::vector<Target>& targets, const std::shared_ptr<ui::TableView>& table);
    /// The text offerAfterPath() gives.
    std::string offer();
    /// Adds the first rows of a list of `sections`, `rows(section)` long each, that `wanted` takes
    /// (all without it), acted on by `select`.
    static void addRowsOf(std::vector<Target>& targets, long sections, const std::function<long(long)>& rows,
                          const std::function<void(ui::IndexPath)>& select, const std::function<bool(ui::IndexPath)>& wanted = nullptr);
    bool inWalkedWindow(const ui::View& view) const;
    void pageOnce();
    /// Answers the alerts in front with their first button.
    void answerAlerts();
    /// Answers alerts and goes back until the screen the taps began on is on top again.
    void returnToStart();
    bool atStart() const;

    ScreenHarness& harness_;
    Counting counting_;
    FormAnswers answers_;
    ui::Driver driver_;
    FormFiller filler_;
    /// The window the screen opened in, and the one walked: it, or the tab bar's behind it.
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::Window> walked_;
    std::weak_ptr<ui::ViewController> start_;
    std::size_t targetsAfterPath_ = 0;
    std::size_t rowsAfterPath_ = 0;
    std::size_t movesAfterPath_ = 0;
    /// How many of the targets last listed were rows, and how many were moves.
    std::size_t rowsInFront_ = 0;
    std::size_t movesInFront_ = 0;
    std::string offerAfterPath_;
    bool choiceAfterPath_ = false;
    std::string frontAfterPath_;
};

} // namespace fuzz

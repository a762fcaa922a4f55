#pragma once
// What a person does with a screen just opened, on the virtual clock: lets it load, hears what
// arrives meanwhile (IM messages, pushes; a push that opens a screen in the tab bar behind has that
// screen walked instead), then taps what the input's WalkPath chooses, each tap on the screen in
// front after the one before, so a tap that pushes or presents a screen leads into it; an input
// without a path taps the first row and comes back, then the first button and comes back. Then it
// pages the list in front once, comes back to where the taps began, leaves the screen and lets the
// replies still on their way arrive. Before each tap the form in front is filled in, and after it
// an image picker come up is answered (FormFiller). Alerts that come up on their own are answered
// with their first button; a path's tap may choose any of an alert's or action sheet's buttons.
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
    /// Forms are filled in with `answers`.
    explicit ScreenWalk(ScreenHarness& harness, FormAnswers answers = {})
        : harness_(harness), filler_(driver_, answers, [this](const ui::View& view) { return inWalkedWindow(view); })
    {
    }

    /// Opens the screen of `entry`, made from `fixture`, and taps along `path`; `arrivals` runs once
    /// it has loaded.
    void walk(const ScreenCatalog::Entry& entry, const nlohmann::json& fixture, const WalkPath& path,
              const std::function<void()>& arrivals);

    /// How many things there were to tap on the screen in front after the path's last tap.
    std::size_t targetsAfterPath() const { return targetsAfterPath_; }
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
    /// Lets a tap's work run, then answers the picker it brought up.
    void afterTap();
    /// The alert in front and the views over the walked window that are no screen's (sheets).
    std::size_t choicesInFront() const;
    /// The rows and items of the lists in the key window, then its controls and the views that take
    /// taps in reading order; only an alert's buttons while one is in front.
    std::vector<Target> targets();
    void addRows(std::vector<Target>& targets);
    /// Adds the first rows of a list of `sections`, `rows(section)` long each, tapped by `select`.
    static void addRowsOf(std::vector<Target>& targets, long sections, const std::function<long(long)>& rows,
                          const std::function<void(ui::IndexPath)>& select);
    bool inWalkedWindow(const ui::View& view) const;
    void pageOnce();
    /// Answers the alerts in front with their first button.
    void answerAlerts();
    /// Answers alerts and goes back until the screen the taps began on is on top again.
    void returnToStart();
    bool atStart() const;

    ScreenHarness& harness_;
    ui::Driver driver_;
    FormFiller filler_;
    /// The window the screen opened in, and the one walked: it, or the tab bar's behind it.
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::Window> walked_;
    std::weak_ptr<ui::ViewController> start_;
    std::size_t targetsAfterPath_ = 0;
    bool choiceAfterPath_ = false;
    std::string frontAfterPath_;
};

} // namespace fuzz

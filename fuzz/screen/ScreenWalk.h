#pragma once
// What a person does with a screen just opened, on the virtual clock: lets it load, hears what
// arrives meanwhile (IM messages, pushes), taps its first row and comes back, taps its first
// button and comes back, pages its list once, then leaves it and lets the replies still on their
// way arrive. Alerts that come up are answered with their first button.
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"

#include "ui/Driver.h"
#include "ui/Window.h"

#include <functional>

namespace fuzz {

class ScreenWalk {
public:
    explicit ScreenWalk(ScreenHarness& harness) : harness_(harness) {}

    /// Opens the screen of `entry`, made from `fixture`; `arrivals` runs once it has loaded.
    void walk(const ScreenCatalog::Entry& entry, const nlohmann::json& fixture, const std::function<void()>& arrivals);

private:
    void tapFirstRow();
    void tapFirstButton();
    void pageOnce();
    /// Answers the alerts in front with their first button.
    void answerAlerts();
    /// Answers alerts and goes back until the opened screen is on top again.
    void returnToStart();
    bool atStart() const;

    ScreenHarness& harness_;
    ui::Driver driver_;
    std::shared_ptr<ui::Window> window_;
};

} // namespace fuzz

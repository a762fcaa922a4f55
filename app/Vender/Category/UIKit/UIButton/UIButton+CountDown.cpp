#include "UIButton+CountDown.h"

#include "dispatch/Timer.h"
#include "ui/Button.h"

#include <fmt/format.h>

#include <map>
#include <memory>

namespace kvr::countdown {
namespace {

constexpr int kSecondsPerMinute = 60;

/// The running countdown of each button: one at most, so a restart never leaves a second timer
/// writing the title.
std::map<const ui::Button*, std::shared_ptr<gcd::Timer>>& runningTimers()
{
    static std::map<const ui::Button*, std::shared_ptr<gcd::Timer>> timers;
    return timers;
}

void stop(const ui::Button* button)
{
    auto& timers = runningTimers();
    if (const auto found = timers.find(button); found != timers.end()) {
        found->second->cancel();
        timers.erase(found);
    }
}

} // namespace

void startTime(ui::Button& button, int seconds, const std::string& title, const std::string& waitTitle)
{
    const ui::Button* key = &button;
    stop(key);
    std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.shared_from_this());
    auto remaining = std::make_shared<int>(seconds);
    // The count advances on the main queue, where the button is changed.
    auto timer = gcd::Timer::create(0, 1, [key, weakButton, remaining, title, waitTitle] {
        const auto target = weakButton.lock();
        if (!target || *remaining <= 0) {
            stop(key);
            if (target) {
                target->setTitle(title);
                target->setUserInteractionEnabled(true);
            }
            return;
        }
        target->setTitle(fmt::format("({}秒){}", *remaining % kSecondsPerMinute, waitTitle));
        target->setUserInteractionEnabled(false);
        --*remaining;
    });
    runningTimers()[key] = timer;
    timer->resume();
}

bool isCounting(const ui::Button& button)
{
    return runningTimers().contains(&button);
}

} // namespace kvr::countdown

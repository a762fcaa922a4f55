#pragma once
// The program's clock: the machine's, stepped by the run loop from one scheduled task to the next.
// While a scheduled task runs (and whatever it runs in turn) the clock reads the time the task was
// due at, however late a busy machine runs it, and no one reads a time past a scheduled task that
// has not run yet; it never goes back. So a task scheduled `d` seconds after another reads exactly
// `d` seconds later, and what moves on screen is drawn where it is at that time. The main queue
// tells the clock its earliest due time and the due time of the task it runs.
#include "dispatch/Clock.h"

#include <memory>
#include <mutex>
#include <optional>

namespace gcd {

class SteppedClock final : public Clock {
public:
    /// Stepping `machine` (the steady clock unless given).
    explicit SteppedClock(std::shared_ptr<const Clock> machine = std::make_shared<RealClock>());

    Seconds now() const override;
    bool isVirtual() const override { return false; }

    /// The due time of the earliest scheduled task; none when nothing is scheduled.
    void setNextDue(std::optional<Seconds> due);
    /// The due time of the scheduled task running; none when none is.
    std::optional<Seconds> runningDue() const;
    void setRunningDue(std::optional<Seconds> due);

private:
    std::shared_ptr<const Clock> machine_;
    mutable std::mutex mutex_;
    std::optional<Seconds> nextDue_;
    std::optional<Seconds> runningDue_;
    /// The latest time told.
    mutable Seconds told_ = 0;
};

} // namespace gcd

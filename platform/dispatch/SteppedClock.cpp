/*
 * Tells the earliest of machine time, next due time and running due time. With the machine at
 * 10.7, a task due at 10.0 running and the next due at 10.5, it tells 10.0.
 */
#include "dispatch/SteppedClock.h"

#include <algorithm>

namespace gcd {

SteppedClock::SteppedClock(std::shared_ptr<const Clock> machine) : machine_(std::move(machine)) {}

Seconds SteppedClock::now() const
{
    std::lock_guard lock(mutex_);
    Seconds at = machine_->now();
    for (const auto& due : {nextDue_, runningDue_}) {
        if (due)
            at = std::min(at, *due);
    }
    // A due time already passed cannot pull the clock back: once 10.2 was told, a task due at 10.1
    // still reads 10.2.
    told_ = std::max(told_, at);
    return told_;
}

void SteppedClock::setNextDue(std::optional<Seconds> due)
{
    std::lock_guard lock(mutex_);
    nextDue_ = due;
}

std::optional<Seconds> SteppedClock::runningDue() const
{
    std::lock_guard lock(mutex_);
    return runningDue_;
}

void SteppedClock::setRunningDue(std::optional<Seconds> due)
{
    std::lock_guard lock(mutex_);
    runningDue_ = due;
}

} // namespace gcd

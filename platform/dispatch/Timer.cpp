/*
 * Keeps at most one task scheduled on the main queue; a repeating timer arms its next firing
 * before the handler runs, so the handler can suspend or cancel its own timer.
 */
#include "dispatch/Timer.h"

#include "dispatch/GlobalQueue.h"

namespace gcd {

std::shared_ptr<Timer> Timer::create(Seconds firstDelay, Seconds interval, Task handler, Target target)
{
    return std::shared_ptr<Timer>(new Timer(firstDelay, interval, std::move(handler), target));
}

Timer::Timer(Seconds firstDelay, Seconds interval, Task handler, Target target)
    : interval_(interval), nextDue_(mainQueue().now() + firstDelay), handler_(std::move(handler)), target_(target)
{
}

Timer::~Timer()
{
    if (scheduled_ != 0)
        mainQueue().cancel(scheduled_);
}

void Timer::resume()
{
    if (running_ || cancelled_)
        return;
    running_ = true;
    // Due at 2 but resumed at 5, it fires at 5 and counts later intervals from there.
    arm(std::max(nextDue_, mainQueue().now()));
}

void Timer::suspend()
{
    if (!running_)
        return;
    running_ = false;
    mainQueue().cancel(scheduled_);
    scheduled_ = 0;
}

void Timer::cancel()
{
    suspend();
    cancelled_ = true;
    handler_ = nullptr;
}

void Timer::arm(Seconds due)
{
    nextDue_ = due;
    // A waiting task does not keep the timer alive.
    std::weak_ptr<Timer> weak = weak_from_this();
    scheduled_ = mainQueue().scheduleAt(due, [weak] {
        if (auto timer = weak.lock())
            timer->fire();
    });
}

void Timer::fire()
{
    scheduled_ = 0;
    if (!running_)
        return;
    // The copy survives a cancel() made by the handler, which clears handler_.
    const auto handler = handler_;
    // Counted from the due time, so lateness does not add up: due at 1.0 with interval 0.5 gives
    // 1.5 even when run at 1.2.
    if (interval_ > 0)
        arm(nextDue_ + interval_);
    else
        running_ = false;
    if (target_ == Target::Global)
        GlobalQueue::shared().async(handler);
    else
        handler();
}

} // namespace gcd

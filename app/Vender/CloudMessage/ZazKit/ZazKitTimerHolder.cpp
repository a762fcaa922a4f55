#include "ZazKitTimerHolder.h"

namespace kvr {

void ZazKitTimerHolder::startTimer(double seconds, std::weak_ptr<ZazKitTimerHolderDelegate> delegate, bool repeats)
{
    timerDelegate_ = std::move(delegate);
    repeats_ = repeats;
    if (timer_)
        timer_->cancel();
    // The holder cancels the timer before it goes, so the handler never outlives it.
    timer_ = gcd::Timer::create(gcd::Seconds(seconds), gcd::Seconds(repeats ? seconds : 0), [this] { onTimer(); });
    timer_->resume();
}

void ZazKitTimerHolder::stopTimer()
{
    if (timer_)
        timer_->cancel();
    timer_.reset();
    timerDelegate_.reset();
}

void ZazKitTimerHolder::onTimer()
{
    std::shared_ptr<gcd::Timer> finished;
    if (!repeats_) {
        finished = std::move(timer_); // kept until the handler returns
        finished->cancel();
    }
    if (const auto delegate = timerDelegate_.lock())
        delegate->onZazKitTimerFired(*this);
}

} // namespace kvr

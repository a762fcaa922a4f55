#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZETimerHolder.h"

namespace kvr {

void ZIZETimerHolder::startTimer(double seconds, const std::weak_ptr<ZIZETimerHolderDelegate>& delegate, bool repeats)
{
    timerDelegate_ = delegate;
    repeats_ = repeats;
    if (timer_)
        timer_->cancel();
    const std::weak_ptr<ZIZETimerHolder*> holder = alive_;
    timer_ = gcd::Timer::create(seconds, repeats ? seconds : 0, [holder] {
        if (const auto alive = holder.lock())
            (*alive)->onTimer();
    });
    timer_->resume();
}

void ZIZETimerHolder::stopTimer()
{
    if (timer_)
        timer_->cancel();
    timer_.reset();
    timerDelegate_.reset();
}

void ZIZETimerHolder::onTimer()
{
    if (!repeats_) {
        // A one-shot timer is done before its delegate hears of it, so the delegate may start it again.
        timer_->cancel();
        timer_.reset();
    }
    if (const auto delegate = timerDelegate_.lock())
        delegate->onZIZETimerFired(*this);
}

} // namespace kvr

/*
 * Runs a callback at a fixed frame interval from a timer, until invalidated or destroyed; pausing
 * skips the callback but leaves the timer running.
 */
#include "ui/DisplayLink.h"

namespace ui {

std::shared_ptr<DisplayLink> DisplayLink::create(Tick tick) { return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(tick))); }

DisplayLink::~DisplayLink()
{
    if (timer_)
        timer_->cancel();
}

void DisplayLink::addToRunLoop()
{
    if (timer_ || !tick_)
        return;
    // A strong reference here would let the timer's handler keep its own owner alive.
    std::weak_ptr<DisplayLink> weak = weak_from_this();
    timer_ = gcd::Timer::create(duration(), duration(), [weak] {
        auto self = weak.lock();
        if (!self || self->paused_ || !self->tick_)
            return;
        self->timestamp_ = gcd::mainQueue().now();
        // The tick may call invalidate, which clears tick_ while the callback is still running.
        const auto tick = self->tick_;
        tick(*self);
    });
    timer_->resume();
}

void DisplayLink::invalidate()
{
    if (timer_)
        timer_->cancel();
    timer_.reset();
    tick_ = nullptr;
}

void DisplayLink::setPaused(bool paused) { paused_ = paused; }

} // namespace ui

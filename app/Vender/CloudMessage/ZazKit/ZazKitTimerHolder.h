#pragma once
// A timer on the main queue's clock that does not keep its listener alive: the delegate is held
// weakly, a restart replaces the running timer, a one-shot timer is dropped before the delegate is
// called, and destroying the holder stops it.
#include "dispatch/Timer.h"

#include <memory>

namespace kvr {

class ZazKitTimerHolder;

class ZazKitTimerHolderDelegate {
public:
    virtual ~ZazKitTimerHolderDelegate() = default;
    virtual void onZazKitTimerFired(ZazKitTimerHolder& /*holder*/) {}
};

class ZazKitTimerHolder {
public:
    ZazKitTimerHolder() = default;
    ZazKitTimerHolder(const ZazKitTimerHolder&) = delete;
    ZazKitTimerHolder& operator=(const ZazKitTimerHolder&) = delete;
    ~ZazKitTimerHolder() { stopTimer(); }

    void startTimer(double seconds, std::weak_ptr<ZazKitTimerHolderDelegate> delegate, bool repeats);
    /// Stops the timer and forgets the delegate.
    void stopTimer();

    std::weak_ptr<ZazKitTimerHolderDelegate> timerDelegate() const { return timerDelegate_; }
    void setTimerDelegate(std::weak_ptr<ZazKitTimerHolderDelegate> delegate) { timerDelegate_ = std::move(delegate); }
    bool isRunning() const { return timer_ != nullptr; }

private:
    void onTimer();

    std::shared_ptr<gcd::Timer> timer_;
    bool repeats_ = false;
    std::weak_ptr<ZazKitTimerHolderDelegate> timerDelegate_;
};

} // namespace kvr

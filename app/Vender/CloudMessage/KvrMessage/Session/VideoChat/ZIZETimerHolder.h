#pragma once
// A timer on the main queue that tells a weakly held delegate when it fires; one holder per
// purpose, so the delegate tells its timers apart by the holder. Destroying the holder stops its
// timer.
#include "dispatch/Timer.h"

#include <memory>

namespace kvr {

class ZIZETimerHolder;

class ZIZETimerHolderDelegate {
public:
    virtual ~ZIZETimerHolderDelegate() = default;
    virtual void onZIZETimerFired(ZIZETimerHolder& holder) = 0;
};

class ZIZETimerHolder {
public:
    ZIZETimerHolder() = default;
    ~ZIZETimerHolder() { stopTimer(); }
    ZIZETimerHolder(const ZIZETimerHolder&) = delete;
    ZIZETimerHolder& operator=(const ZIZETimerHolder&) = delete;

    /// Replaces a running timer by one that fires after `seconds` (and every `seconds` again when
    /// `repeats`), telling `delegate` while it lives.
    void startTimer(double seconds, const std::weak_ptr<ZIZETimerHolderDelegate>& delegate, bool repeats);
    /// Cancels the timer and forgets the delegate.
    void stopTimer();
    bool isRunning() const { return timer_ != nullptr; }

    std::weak_ptr<ZIZETimerHolderDelegate> timerDelegate() const { return timerDelegate_; }
    void setTimerDelegate(std::weak_ptr<ZIZETimerHolderDelegate> delegate) { timerDelegate_ = std::move(delegate); }

private:
    void onTimer();

    std::shared_ptr<gcd::Timer> timer_;
    bool repeats_ = false;
    std::weak_ptr<ZIZETimerHolderDelegate> timerDelegate_;
    /// Lets a pending firing find out that its holder is gone.
    std::shared_ptr<ZIZETimerHolder*> alive_ = std::make_shared<ZIZETimerHolder*>(this);
};

} // namespace kvr

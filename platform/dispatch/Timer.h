#pragma once
// A repeating timer on the main queue's clock: a first delay, then an interval (0 fires once).
// Created suspended, like a dispatch timer source; resume() starts it. A timer that was due while
// suspended fires once on resume. The handler runs on the main queue, or is handed to the global
// queue when the timer was made for it.
#include "dispatch/MainQueue.h"

#include <memory>

namespace gcd {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    enum class Target { Main, Global };

    static std::shared_ptr<Timer> create(Seconds firstDelay, Seconds interval, Task handler,
                                         Target target = Target::Main);
    ~Timer();

    void resume();
    void suspend();
    /// Stops the timer for good; the handler is released.
    void cancel();

    bool isRunning() const { return running_; }
    bool isCancelled() const { return cancelled_; }

private:
    Timer(Seconds firstDelay, Seconds interval, Task handler, Target target);
    void arm(Seconds due);
    void fire();

    Seconds interval_;
    Seconds nextDue_;
    Task handler_;
    Target target_;
    ScheduledId scheduled_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
};

} // namespace gcd

#pragma once
// The main queue: one run loop on which all UI work, request callbacks and database access run.
// Tasks may be posted from any thread; scheduled tasks fire on the queue's clock. Under a virtual
// clock, tests drive the loop with runUntilIdle() and advance().
#include "dispatch/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace gcd {

using Task = std::function<void()>;
using ScheduledId = uint64_t;

class MainQueue {
public:
    explicit MainQueue(std::shared_ptr<Clock> clock);

    static MainQueue& shared();
    /// Replaces the shared queue by a fresh one on `clock` (the harness does this for every test).
    static void resetShared(std::shared_ptr<Clock> clock);

    /// Runs `task` on the main queue after everything already posted. Safe from any thread.
    void async(Task task);
    /// Runs `task` on the main queue and waits until it has run; on the main thread it runs at once.
    /// From another thread it waits for the main queue to be run (by its loop or a test's pump).
    void sync(Task task);
    /// Runs `task` on the main queue once `delay` seconds have passed on the clock.
    ScheduledId after(Seconds delay, Task task);
    ScheduledId scheduleAt(Seconds due, Task task);
    void cancel(ScheduledId id);

    Clock& clock() { return *clock_; }
    Seconds now() const { return clock_->now(); }
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    /// Runs posted tasks and due scheduled tasks until none is left. Returns how many ran.
    size_t runUntilIdle();
    /// Moves a virtual clock forward, firing every scheduled task due on the way in time order and
    /// draining the queue after each.
    void advance(Seconds seconds);
    /// The real loop: runs until quit() is called.
    void run();
    void quit();

    /// The due time of the earliest scheduled task, if any.
    std::optional<Seconds> nextDue() const;

private:
    bool runOneStep();

    std::shared_ptr<Clock> clock_;
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::map<std::pair<Seconds, ScheduledId>, Task> scheduled_;
    std::unordered_map<ScheduledId, Seconds> dueById_;
    bool quit_ = false;
};

/// Shorthands for the shared main queue.
inline MainQueue& mainQueue() { return MainQueue::shared(); }
inline void async(Task task) { MainQueue::shared().async(std::move(task)); }
inline ScheduledId after(Seconds delay, Task task) { return MainQueue::shared().after(delay, std::move(task)); }

} // namespace gcd

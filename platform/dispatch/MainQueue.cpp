#include "dispatch/MainQueue.h"

#include "dispatch/SteppedClock.h"

#include <atomic>
#include <future>
#include <stdexcept>

namespace gcd {
namespace {

// Ids are unique across queues, so a timer cancelling after a queue was replaced never hits
// another queue's task.
std::atomic<ScheduledId> nextScheduledId{1};

// The shared queue outlives the program's static objects: a thread still finishing when the
// program exits (a transfer, a picture decode) may post to it after main has returned, and the
// post must find a queue, whose tasks then never run.
std::unique_ptr<MainQueue>& sharedInstance()
{
    static auto* const instance = new std::unique_ptr<MainQueue>(std::make_unique<MainQueue>(std::make_shared<RealClock>()));
    return *instance;
}

/// The stepped clock a queue runs on, when it runs on one.
SteppedClock* steppedClock(Clock& clock) { return dynamic_cast<SteppedClock*>(&clock); }

/// Tells a stepped clock the earliest due time of `scheduled`.
template <class Scheduled>
void tellNextDue(Clock& clock, const Scheduled& scheduled)
{
    if (auto* stepped = steppedClock(clock))
        stepped->setNextDue(scheduled.empty() ? std::nullopt : std::optional<Seconds>(scheduled.begin()->first.first));
}

} // namespace

MainQueue::MainQueue(std::shared_ptr<Clock> clock) : clock_(std::move(clock)), mainThread_(std::this_thread::get_id())
{
}

MainQueue& MainQueue::shared() { return *sharedInstance(); }

void MainQueue::resetShared(std::shared_ptr<Clock> clock) { sharedInstance() = std::make_unique<MainQueue>(std::move(clock)); }

void MainQueue::async(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

ScheduledId MainQueue::after(Seconds delay, Task task) { return scheduleAt(now() + std::max(0.0, delay), std::move(task)); }

ScheduledId MainQueue::scheduleAt(Seconds due, Task task)
{
    const ScheduledId id = nextScheduledId++;
    {
        std::lock_guard lock(mutex_);
        scheduled_.emplace(std::make_pair(due, id), std::move(task));
        dueById_.emplace(id, due);
        tellNextDue(*clock_, scheduled_);
    }
    wake_.notify_one();
    return id;
}

void MainQueue::cancel(ScheduledId id)
{
    std::lock_guard lock(mutex_);
    const auto found = dueById_.find(id);
    if (found == dueById_.end())
        return;
    scheduled_.erase({found->second, id});
    dueById_.erase(found);
    tellNextDue(*clock_, scheduled_);
}

std::optional<Seconds> MainQueue::nextDue() const
{
    std::lock_guard lock(mutex_);
    if (scheduled_.empty())
        return std::nullopt;
    return scheduled_.begin()->first.first;
}

bool MainQueue::runOneStep()
{
    Task task;
    std::optional<Seconds> due;
    {
        std::lock_guard lock(mutex_);
        if (!scheduled_.empty() && scheduled_.begin()->first.first <= clock_->now()) {
            auto first = scheduled_.begin();
            task = std::move(first->second);
            due = first->first.first;
            dueById_.erase(first->first.second);
            scheduled_.erase(first);
            tellNextDue(*clock_, scheduled_);
        } else if (!tasks_.empty()) {
            task = std::move(tasks_.front());
            tasks_.pop_front();
        } else {
            return false;
        }
    }
    auto* const stepped = due ? steppedClock(*clock_) : nullptr;
    if (!stepped) {
        task();
        return true;
    }
    // While the scheduled task runs, a stepped clock stands at its due time; then, even when the
    // task throws, where the task that ran this one stands.
    struct StandAtDue {
        SteppedClock& clock;
        std::optional<Seconds> outer;
        ~StandAtDue() { clock.setRunningDue(outer); }
    } standing{*stepped, stepped->runningDue()};
    stepped->setRunningDue(due);
    task();
    return true;
}

void MainQueue::sync(Task task)
{
    if (isMainThread()) {
        task();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&task, &done] {
        task();
        done.set_value();
    });
    finished.wait();
}

size_t MainQueue::runUntilIdle()
{
    size_t ran = 0;
    while (runOneStep())
        ++ran;
    return ran;
}

void MainQueue::advance(Seconds seconds)
{
    auto* clock = dynamic_cast<VirtualClock*>(clock_.get());
    if (!clock)
        throw std::logic_error("MainQueue::advance needs a virtual clock");
    const Seconds target = clock->now() + seconds;
    runUntilIdle();
    for (auto due = nextDue(); due && *due <= target; due = nextDue()) {
        clock->set(std::max(clock->now(), *due));
        runUntilIdle();
    }
    clock->set(target);
    runUntilIdle();
}

void MainQueue::run()
{
    mainThread_ = std::this_thread::get_id();
    while (true) {
        runUntilIdle();
        std::unique_lock lock(mutex_);
        if (quit_) {
            quit_ = false;
            return;
        }
        if (!tasks_.empty())
            continue;
        if (scheduled_.empty()) {
            wake_.wait(lock);
        } else {
            const auto wait = std::chrono::duration<double>(scheduled_.begin()->first.first - clock_->now());
            wake_.wait_for(lock, wait);
        }
    }
}

void MainQueue::quit()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
}

} // namespace gcd

/*
 * Wraps each delayed task so that it removes its own entry from a process-wide table before it
 * runs, which lets a target's waiting calls be counted or cancelled as a group. The table holds
 * ids only; the tasks themselves stay in the main queue. One mutex guards the table and is free
 * while a task runs.
 */
#include "dispatch/DelayedCalls.h"

#include <map>
#include <memory>
#include <mutex>

namespace gcd {
namespace {

struct Call {
    const MainQueue* queue;
    ScheduledId id;
};

// Calls are kept with the queue they were scheduled on, so ids of a queue that was replaced
// (between tests) never cancel calls of its successor.
struct Pending {
    std::mutex mutex;
    std::multimap<const void*, Call> calls;
};

Pending& pending()
{
    static Pending shared;
    return shared;
}

void forget(const void* target, ScheduledId id)
{
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    auto [first, last] = state.calls.equal_range(target);
    for (auto it = first; it != last; ++it) {
        if (it->second.id == id) {
            state.calls.erase(it);
            return;
        }
    }
}

} // namespace

void DelayedCalls::perform(const void* target, Seconds delay, Task task)
{
    // The id is known only once the task is scheduled, yet the task needs it to find its entry, so
    // both share this cell.
    auto id = std::make_shared<ScheduledId>();
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    *id = after(delay, [target, id, task = std::move(task)] {
        // Forgotten first, the call is no longer pending for its own task, which may count, cancel
        // or add calls for the same target.
        forget(target, *id);
        task();
    });
    state.calls.emplace(target, Call{&MainQueue::shared(), *id});
}

void DelayedCalls::cancelPreviousPerformRequests(const void* target)
{
    auto& state = pending();
    std::vector<ScheduledId> ids;
    {
        std::lock_guard lock(state.mutex);
        auto [first, last] = state.calls.equal_range(target);
        for (auto it = first; it != last; ++it) {
            if (it->second.queue == &MainQueue::shared())
                ids.push_back(it->second.id);
        }
        state.calls.erase(target);
    }
    // Cancelling destroys the tasks and what they hold, so it waits until the table's mutex is
    // released.
    for (const auto id : ids)
        MainQueue::shared().cancel(id);
}

size_t DelayedCalls::pendingCount(const void* target)
{
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    return state.calls.count(target);
}

} // namespace gcd

/*
 * Feeds tasks from one locked list to a fixed set of worker threads, and builds serial queues on
 * top of them. A serial queue keeps its own list and posts a single drain to the pool when it goes
 * from idle to busy; the drain takes tasks one by one until the list is empty, so no two threads
 * serve a queue at once. Tasks run with the list's mutex released and may post more.
 */
#include "dispatch/GlobalQueue.h"

#include "foundation/Log.h"

#include <exception>
#include <future>

#include <pthread.h>

namespace gcd {
namespace {

void runGuarded(const Task& task)
{
    // A caught failure ends in the log, so the calling worker or drain goes on to its next task.
    try {
        task();
    } catch (const std::exception& error) {
        KVR_LOGE("background task failed: {}", error.what());
    }
}

/// Names the calling thread for its lifetime and gives the thread its earlier name back.
class ThreadNamed {
public:
    explicit ThreadNamed(const std::string& name)
    {
        if (name.empty() || pthread_getname_np(pthread_self(), earlier_, sizeof earlier_) != 0)
            return;
        // The system keeps 15 bytes and a terminating zero.
        renamed_ = pthread_setname_np(pthread_self(), name.substr(0, sizeof earlier_ - 1).c_str()) == 0;
    }
    ~ThreadNamed()
    {
        if (renamed_)
            pthread_setname_np(pthread_self(), earlier_);
    }
    ThreadNamed(const ThreadNamed&) = delete;
    ThreadNamed& operator=(const ThreadNamed&) = delete;

private:
    char earlier_[16] = {};
    bool renamed_ = false;
};

} // namespace

GlobalQueue::GlobalQueue(size_t threads)
{
    for (size_t i = 0; i < threads; ++i)
        workers_.emplace_back([this] { work(); });
}

// Workers leave only once the list is empty, so tasks already queued still run before the joins
// return.
GlobalQueue::~GlobalQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

GlobalQueue& GlobalQueue::shared()
{
    static GlobalQueue instance;
    return instance;
}

void GlobalQueue::async(Task task)
{
    if (inline_) {
        runGuarded(task);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void GlobalQueue::work()
{
    while (true) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        runGuarded(task);
    }
}

void SerialQueue::async(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // A drain already on its way takes the new task: it clears the flag under this same mutex,
        // and only after finding the list empty.
        if (running_)
            return;
        running_ = true;
    }
    // The captured pointer keeps the queue alive until its drain ends.
    GlobalQueue::shared().async([self = shared_from_this()] { self->drain(); });
}

void SerialQueue::sync(Task task)
{
    std::promise<void> done;
    auto finished = done.get_future();
    // References are enough because the caller's frame stays until the promise is set.
    async([&task, &done] {
        runGuarded(task);
        done.set_value();
    });
    finished.wait();
}

void SerialQueue::drain()
{
    const ThreadNamed named(label_);
    while (true) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) {
                running_ = false;
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        runGuarded(task);
    }
}

} // namespace gcd

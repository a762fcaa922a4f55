#include "dispatch/SerialThread.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace gcd {
namespace {

struct SerialThreadRegistry {
    std::mutex mutex;
    std::set<const SerialThread*> threads;
};

SerialThreadRegistry& serialThreads()
{
    static SerialThreadRegistry registry;
    return registry;
}

/// Raises the calling thread's priority as far as the process's limit allows.
void raiseSerialThreadPriority()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0)
        return;
    // The limit allows a nice value down to 20 - rlim_cur; 0 is where every thread starts.
    const int lowest = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
    if (lowest < 0)
        setpriority(PRIO_PROCESS, 0, lowest);
}

} // namespace

SerialThread::SerialThread(std::string name) : name_(std::move(name))
{
    thread_ = std::thread([this] { run(); });
    const std::lock_guard lock(serialThreads().mutex);
    serialThreads().threads.insert(this);
}

SerialThread::~SerialThread()
{
    {
        const std::lock_guard lock(serialThreads().mutex);
        serialThreads().threads.erase(this);
    }
    {
        // Work not yet started is dropped: what it would draw or change is gone with the process.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SerialThread::post(Task task)
{
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

bool SerialThread::isIdle() const
{
    const std::lock_guard lock(mutex_);
    return tasks_.empty() && !running_;
}

void SerialThread::run()
{
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    raiseSerialThreadPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty())
            return;
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        task();
        // What the task held goes before the thread counts as idle.
        task = nullptr;
        lock.lock();
        running_ = false;
    }
}

bool SerialThread::pumpMainUntilIdle(double bound)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound);
    for (;;) {
        const bool ranSomething = mainQueue().runUntilIdle() > 0;
        bool allIdle = true;
        {
            const std::lock_guard lock(serialThreads().mutex);
            for (const auto* thread : serialThreads().threads)
                allIdle = allIdle && thread->isIdle();
        }
        if (allIdle && !ranSomething && mainQueue().runUntilIdle() == 0)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

} // namespace gcd

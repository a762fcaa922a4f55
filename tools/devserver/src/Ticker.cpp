/*
 * Runs a task repeatedly on its own thread, waiting one interval before each run, the first
 * included; stopping cuts the wait short.
 */
#include "devserver/Ticker.h"

namespace devserver {

void Ticker::start()
{
    if (thread_.joinable())
        return;
    stopping_ = false;
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, interval_, [this] { return stopping_; })) {
            // Unlocked so that stop() can set the flag while the task runs.
            lock.unlock();
            task_();
            lock.lock();
        }
    });
}

void Ticker::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

} // namespace devserver

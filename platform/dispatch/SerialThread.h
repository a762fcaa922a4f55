#pragma once
// A thread of its own that runs posted work one task after another, first in first out, for the
// life of the process (a run loop that always has a source). Posting never waits. The main queue's
// settling (the driver's, the tests') pumps the main queue until every such thread is idle, so that
// work that hops to the main queue and back completes before a screen is looked at.
#include "dispatch/MainQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace gcd {

class SerialThread {
public:
    /// Starts the thread, named `name` (cut to the system's limit), at the highest priority the
    /// process may give it.
    explicit SerialThread(std::string name);
    /// Drops the work not yet started, waits for the task that runs and ends the thread.
    ~SerialThread();
    SerialThread(const SerialThread&) = delete;
    SerialThread& operator=(const SerialThread&) = delete;

    void post(Task task);
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
    /// Nothing queued and nothing running.
    bool isIdle() const;

    /// Runs the main queue until it is empty and every serial thread is idle; false when that took
    /// longer than `bound` seconds of real time (work that never ends). Main thread only.
    static bool pumpMainUntilIdle(double bound = 30);

private:
    void run();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace gcd

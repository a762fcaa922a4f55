#pragma once
// Ctrl-C for the kestrova program: made first thing in main, it blocks SIGINT in the main thread
// and so in every thread started after it; once started, a thread of its own takes each SIGINT and
// tells `interrupted` (on that thread) instead of the program being killed mid-step.
#include <atomic>
#include <functional>
#include <thread>

namespace kvr::shell {

class InterruptWatcher {
public:
    InterruptWatcher();
    ~InterruptWatcher();
    InterruptWatcher(const InterruptWatcher&) = delete;
    InterruptWatcher& operator=(const InterruptWatcher&) = delete;

    void start(std::function<void()> interrupted);
    void stop();

private:
    void watch();

    std::function<void()> interrupted_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace kvr::shell

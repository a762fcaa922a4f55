#pragma once
// Runs a task on a thread of its own every interval, from start() until stop() or its end.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace devserver {

class Ticker {
public:
    Ticker(std::chrono::milliseconds interval, std::function<void()> task) : interval_(interval), task_(std::move(task)) {}
    ~Ticker() { stop(); }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    void start();
    void stop();

private:
    std::chrono::milliseconds interval_;
    std::function<void()> task_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace devserver

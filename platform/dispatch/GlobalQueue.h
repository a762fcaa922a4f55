#pragma once
// The global queues: a small pool of worker threads for work that leaves the main queue
// (archiving, cache sizes, thumbnails). Results go back with gcd::async. In tests the work can
// run inline, on the calling thread, so nothing races and nothing needs to wait.
#include "dispatch/MainQueue.h"

#include <atomic>
#include <string>
#include <vector>

namespace gcd {

class GlobalQueue {
public:
    explicit GlobalQueue(size_t threads = 4);
    ~GlobalQueue();
    GlobalQueue(const GlobalQueue&) = delete;
    GlobalQueue& operator=(const GlobalQueue&) = delete;

    static GlobalQueue& shared();

    void async(Task task);
    /// Inline mode runs each task at once on the caller's thread.
    void setInline(bool runInline) { inline_ = runInline; }
    bool isInline() const { return inline_; }

private:
    void work();

    std::atomic<bool> inline_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

inline void globalAsync(Task task) { GlobalQueue::shared().async(std::move(task)); }

/// A serial queue: tasks run one at a time in the order posted, on the global pool. While it runs
/// them the thread carries the queue's label as its name (the first 15 bytes, as the system keeps
/// them), so a debugger or `top -H` tells the queues apart; the worker's own name comes back after.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
public:
    static std::shared_ptr<SerialQueue> create(std::string label)
    {
        return std::shared_ptr<SerialQueue>(new SerialQueue(std::move(label)));
    }
    const std::string& label() const { return label_; }
    void async(Task task);
    /// Runs `task` after those posted before it and waits until it has run. Never call it from a
    /// task of this queue.
    void sync(Task task);

private:
    explicit SerialQueue(std::string label) : label_(std::move(label)) {}
    void drain();

    const std::string label_;
    std::mutex mutex_;
    std::deque<Task> tasks_;
    bool running_ = false;
};

} // namespace gcd

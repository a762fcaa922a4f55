#pragma once
// What the world's actors share: the delay after which they act, which may change while they act,
// and the lock that keeps it with what each actor notes between its acts.
#include <ctime>
#include <mutex>
#include <optional>

namespace devserver {

class WorldActor {
public:
    /// How many seconds the actor lets pass before it acts (each actor says on what); nothing: it
    /// does not act.
    void setDelay(std::optional<std::time_t> seconds)
    {
        std::lock_guard lock(mutex_);
        delay_ = seconds;
    }

protected:
    WorldActor() = default;
    ~WorldActor() = default;

    /// Guards the delay and what the actor notes between its acts.
    std::mutex mutex_;
    std::optional<std::time_t> delay_;
};

} // namespace devserver

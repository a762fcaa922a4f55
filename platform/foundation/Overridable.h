#pragma once
// A process-wide value that comes from the machine until a caller (a test harness) replaces it:
// the default time zone, the current locale, the source of the current date. Safe from any thread.
#include <functional>
#include <mutex>
#include <optional>

namespace ns {

template <typename T>
class Overridable {
public:
    explicit Overridable(std::function<T()> machineValue) : machineValue_(std::move(machineValue)) {}

    /// The value set last, or the machine's value (read once and kept) when none is set.
    T get()
    {
        std::lock_guard lock(mutex_);
        if (!value_)
            value_ = machineValue_();
        return *value_;
    }

    void set(T value)
    {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

    /// Goes back to the machine's value, read afresh on the next get().
    void reset()
    {
        std::lock_guard lock(mutex_);
        value_.reset();
    }

private:
    std::mutex mutex_;
    std::function<T()> machineValue_;
    std::optional<T> value_;
};

} // namespace ns

#pragma once
// The time source of the run loop. The real clock follows the machine's steady clock; the virtual
// clock stands still until a test moves it, so timers fire exactly when a test says.
#include <chrono>

namespace gcd {

/// Seconds since the clock's own origin.
using Seconds = double;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Seconds now() const = 0;
    virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
public:
    Seconds now() const override;
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

class VirtualClock final : public Clock {
public:
    Seconds now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void set(Seconds now) { now_ = now; }

private:
    Seconds now_ = 0;
};

} // namespace gcd

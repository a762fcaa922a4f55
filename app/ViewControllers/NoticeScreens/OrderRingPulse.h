#pragma once
// The pulse of the waiting rings on order rows while a notice list is shown: each step moves the
// value by 5 between 0 and 60 (held three steps at each end) and animates every visible order row
// still waiting for the god to it over 0.5 s, the ring mirrored while the value falls. The steps run
// on the main queue every 250 ms, the first at once.
#include "dispatch/Timer.h"

#include <functional>
#include <memory>

namespace ui {
class TableView;
}

namespace kvr {

class OrderRingPulse {
public:
    static constexpr double kPulseSeconds = 0.25;
    static constexpr double kRingAnimationSeconds = 0.5;

    int count() const { return count_; }
    bool isIncrease() const { return isIncrease_; }
    bool isRunning() const { return timer_ != nullptr; }

    /// Starts rising from where it stands; `tick` runs at every step.
    void start(std::function<void()> tick);
    /// One step over the visible rows of `table`.
    void step(ui::TableView& table);
    /// Sets the rings back (one step from 0) and stops the steps.
    void stop(ui::TableView& table);

private:
    int count_ = 0;
    bool isIncrease_ = true;
    std::shared_ptr<gcd::Timer> timer_;
};

} // namespace kvr

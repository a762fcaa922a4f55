#pragma once
// A tick once per frame (60 a second) on the main queue's clock, for frame-by-frame drawing.
#include "dispatch/Timer.h"

#include <functional>
#include <memory>

namespace ui {

class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
public:
    using Tick = std::function<void(DisplayLink&)>;

    static std::shared_ptr<DisplayLink> create(Tick tick);
    ~DisplayLink();

    /// Starts ticking.
    void addToRunLoop();
    /// Stops for good and releases the tick.
    void invalidate();
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    /// The clock time of the last tick, and the time between ticks.
    double timestamp() const { return timestamp_; }
    double duration() const { return 1.0 / 60; }

private:
    explicit DisplayLink(Tick tick) : tick_(std::move(tick)) {}

    Tick tick_;
    std::shared_ptr<gcd::Timer> timer_;
    bool paused_ = false;
    double timestamp_ = 0;
};

} // namespace ui

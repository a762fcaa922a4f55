#pragma once
// A round count badge that the user may drag away to clear. It shows its number ("999+" above the
// limit), at least as wide as it is high, and hides at 0 or less. Dragged, it rides 30 pt above
// the finger, grows to 1.5 times past 100 pt from its resting place and pulses past 150 pt;
// released within 150 pt it springs back, farther it shrinks away, shows 0 and runs
// `invalidCallback`. A number set during a drag shows once the drag ends.
#include "ui/Label.h"

#include <cstdint>
#include <functional>

namespace kvr {

class SLNumberBubble : public ui::Label {
public:
    static constexpr uint64_t kDefaultLimit = 999;
    static constexpr double kRideAboveFinger = 30;
    static constexpr int kEnlargeDistance = 100;
    static constexpr int kClearDistance = 150;
    static constexpr const char* kPulseKey = "scale";

    SLNumberBubble(ui::Rect frame, ui::Color color, double height);

    int64_t number() const { return number_; }
    /// Stores the number; shown at once unless a drag is in progress.
    void setNumber(int64_t number);
    uint64_t limit = kDefaultLimit;
    /// Runs when the user has dragged the badge away.
    std::function<void()> invalidCallback;
    double frameHeight = 0;

    void touchesBegan(const ui::Touches& touches) override;
    void touchesMoved(const ui::Touches& touches) override;
    void touchesEnded(const ui::Touches& touches) override;
    /// The system took the touch away: the bubble goes back at once.
    void touchesCancelled(const ui::Touches& touches);
    bool takesTouches() const override { return true; }

private:
    void layoutNumber();
    double distanceFromRest() const;
    void restore();

    int64_t number_ = 0;
    bool dragging_ = false;
    ui::Point touchDown_;
    ui::Point restCenter_;
    ui::Point restOrigin_;
    ui::Color restColor_;
    bool enlarged_ = false;
    int lastDistance_ = 0;
};

} // namespace kvr

/*
 * Moves one shared counter up and down and paints the waiting rings from it. start() arms the
 * timer that runs the caller's tick, step() advances the counter, and stop() puts the rings back
 * and drops the timer.
 */
#include "ViewControllers/NoticeScreens/OrderRingPulse.h"

#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"

#include "ui/TableView.h"
#include "ui/Transform.h"

#include <algorithm>
#include <utility>

namespace kvr {
namespace {

constexpr int kOrderRingPulseStep = 5;

} // namespace

void OrderRingPulse::start(std::function<void()> tick)
{
    isIncrease_ = true;
    if (timer_)
        timer_->cancel();
    timer_ = gcd::Timer::create(gcd::Seconds(0), gcd::Seconds(kPulseSeconds), std::move(tick));
    timer_->resume();
}

void OrderRingPulse::step(ui::TableView& table)
{
    // The counter overshoots by one step before it turns: 55, 60, 65, 60, 55 at the top and 5, 0,
    // -5, 0, 5 at the bottom. Clamped, that holds the ring at each end for three steps.
    if (count_ > static_cast<int>(KvrPlayOrderCreateTableViewCell::kRingMaximum))
        isIncrease_ = false;
    else if (count_ < 0)
        isIncrease_ = true;
    count_ += isIncrease_ ? kOrderRingPulseStep : -kOrderRingPulseStep;
    const double value = std::clamp(static_cast<double>(count_), 0.0, KvrPlayOrderCreateTableViewCell::kRingMaximum);
    for (const auto& visible : table.visibleCells()) {
        const auto cell = std::dynamic_pointer_cast<KvrPlayOrderCreateTableViewCell>(visible);
        if (!cell || cell->isComplete())
            continue;
        cell->mbCircularProgressBarView->setTransform(isIncrease_ ? ui::Transform::identity() : ui::Transform::scale(-1, 1));
        cell->mbCircularProgressBarView->setValue(value, kRingAnimationSeconds);
    }
}

void OrderRingPulse::stop(ui::TableView& table)
{
    // step() moves on from 0 in the current direction, so the counter ends at 5 when rising and at
    // -5, painted as 0, when falling.
    count_ = 0;
    step(table);
    if (const auto timer = std::exchange(timer_, nullptr))
        timer->cancel();
}

} // namespace kvr

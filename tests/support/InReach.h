#pragma once
// The harness's step for what a person waits for before a touch: a HUD, a toast or a sheet on its
// way out to go from over what the finger aims at.
#include "dispatch/MainQueue.h"
#include "ui/HitTest.h"

#include <gtest/gtest.h>

namespace kvr::test {

/// Lets the virtual clock run, a tenth of a second at a time, until a finger aimed at `target`
/// reaches it; fails the test with what still stands in the way when it has not after `bound`
/// seconds.
inline void advanceUntilInReach(ui::View& target, gcd::Seconds bound = 5)
{
    constexpr gcd::Seconds kStep = 0.1;
    for (gcd::Seconds waited = 0;; waited += kStep) {
        const auto landing = ui::HitTest::onView(target);
        if (landing.refusal.empty())
            return;
        if (waited >= bound) {
            ADD_FAILURE() << "still out of reach after " << bound << " s: " << landing.refusal;
            return;
        }
        gcd::mainQueue().advance(kStep);
    }
}

} // namespace kvr::test

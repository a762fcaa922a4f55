/*
 * Drives timers by virtual time: a timer does nothing until resume, and its handler runs while the
 * fixture's advance or runUntilIdle moves the queues on. The tests count firings across suspend,
 * resume, cancel and destruction, so their numbers are exact and no real waiting is involved.
 */
#include "dispatch/GlobalQueue.h"
#include "dispatch/Timer.h"

#include "support/PlatformTest.h"

#include <vector>

namespace {

class TimerTest : public kvr::test::PlatformTest {};

TEST_F(TimerTest, FiresAfterFirstDelayThenEveryInterval)
{
    std::vector<double> fired;
    auto timer = gcd::Timer::create(2, 300, [&] { fired.push_back(gcd::mainQueue().now()); });
    timer->resume();
    advance(1.9);
    EXPECT_TRUE(fired.empty());
    // This brings the clock to 602, the exact due time of the third firing, so a firing due at the
    // end of an advance is included.
    advance(0.1 + 600);
    EXPECT_EQ(fired, (std::vector<double>{2, 302, 602}));
}

TEST_F(TimerTest, SuspendedTimerFiresOnceOnResumeThenKeepsItsRhythm)
{
    int ticks = 0;
    auto timer = gcd::Timer::create(1, 1, [&] { ++ticks; });
    timer->resume();
    advance(2);
    EXPECT_EQ(ticks, 2);
    timer->suspend();
    advance(5);
    EXPECT_EQ(ticks, 2);
    timer->resume();
    // Firings were due at 3, 4, 5, 6 and 7 while suspended, yet they collapse into a single one,
    // taking ticks from 2 to 3.
    runUntilIdle();
    EXPECT_EQ(ticks, 3);
    advance(1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, CancelStopsForGoodAndReleasesTheHandler)
{
    auto counter = std::make_shared<int>(0);
    auto timer = gcd::Timer::create(1, 1, [counter] { ++*counter; });
    timer->resume();
    advance(1);
    timer->cancel();
    timer->resume();
    advance(10);
    EXPECT_EQ(*counter, 1);
    // A count of 1 means the timer has dropped its handler, and with it the captured copy,
    // although the timer object itself is still alive.
    EXPECT_EQ(counter.use_count(), 1);
}

TEST_F(TimerTest, DestroyedTimerNeverFires)
{
    int ticks = 0;
    // The returned handle is a temporary that dies at the end of this statement, before any time
    // passes.
    gcd::Timer::create(1, 1, [&] { ++ticks; })->resume();
    advance(5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, ZeroIntervalFiresOnce)
{
    int ticks = 0;
    auto timer = gcd::Timer::create(0.5, 0, [&] { ++ticks; });
    timer->resume();
    advance(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(TimerTest, GlobalTargetHandsTheHandlerToTheGlobalQueue)
{
    int ticks = 0;
    auto timer = gcd::Timer::create(1, 1, [&] { ++ticks; }, gcd::Timer::Target::Global);
    timer->resume();
    advance(3);
    EXPECT_EQ(ticks, 3);
}

} // namespace

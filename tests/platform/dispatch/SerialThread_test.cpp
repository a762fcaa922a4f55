/*
 * Runs blocks on a serial thread while the test thread plays the main queue by pumping it. Blocks
 * run in posting order, and one that calls sync on the main queue stays blocked until the pump
 * serves it, so each test has to pump before it can expect the thread to be idle.
 */
#include "dispatch/SerialThread.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

#include <mutex>
#include <string>

namespace {

class SerialThreadTest : public kvr::test::PlatformTest {};

TEST_F(SerialThreadTest, RunsPostedWorkInOrderAndServesItsHopsToTheMainQueue)
{
    gcd::SerialThread thread("kvr.test");
    std::mutex lock;
    std::string order;
    // Called from the serial thread and from the main queue, hence the lock around the shared
    // string.
    const auto note = [&](const char* mark) {
        const std::lock_guard guard(lock);
        order += mark;
    };
    thread.post([&] { note("a"); });
    thread.post([&] {
        // Waits for the main queue, which only the pump below runs.
        gcd::mainQueue().sync([&] {
            EXPECT_TRUE(gcd::mainQueue().isMainThread());
            note("b");
        });
        note("c");
    });
    thread.post([&] { note("d"); });
    ASSERT_TRUE(gcd::SerialThread::pumpMainUntilIdle());
    EXPECT_TRUE(thread.isIdle());
    EXPECT_EQ(order, "abcd");
}

TEST_F(SerialThreadTest, APumpGivesUpOnWorkThatNeverEnds)
{
    gcd::SerialThread thread("kvr.test");
    std::atomic<bool> release = false;
    thread.post([&] {
        while (!release)
            std::this_thread::yield();
    });
    // The block still spins after 0.05, so the pump returns false; setting release lets the second
    // pump drain it.
    EXPECT_FALSE(gcd::SerialThread::pumpMainUntilIdle(0.05));
    release = true;
    EXPECT_TRUE(gcd::SerialThread::pumpMainUntilIdle());
}

} // namespace

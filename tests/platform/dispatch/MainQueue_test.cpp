/*
 * Checks the order, timing and threads of queued work. The fixture tests drive the shared main
 * queue by hand, running it until idle or advancing its time, so no real waiting is involved.
 * Other tests build their own queue on a real or stepped clock, and the last ones look at serial
 * queues and the thread names their tasks see.
 */
#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "dispatch/SteppedClock.h"

#include "support/PlatformTest.h"

#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

class MainQueueTest : public kvr::test::PlatformTest {};

TEST_F(MainQueueTest, RunsPostedTasksInOrderIncludingThoseTheyPost)
{
    std::string order;
    gcd::async([&] {
        order += "a";
        // Posted while "a" runs, this goes behind "b", which is already waiting by the time the
        // queue is run.
        gcd::async([&] { order += "c"; });
    });
    gcd::async([&] { order += "b"; });
    runUntilIdle();
    EXPECT_EQ(order, "abc");
}

TEST_F(MainQueueTest, AdvanceFiresScheduledTasksInTimeOrderAtTheirDueTime)
{
    std::string order;
    std::vector<double> times;
    gcd::after(3, [&] { order += "3"; times.push_back(gcd::mainQueue().now()); });
    gcd::after(1, [&] {
        order += "1";
        times.push_back(gcd::mainQueue().now());
        gcd::after(1, [&] { order += "2"; times.push_back(gcd::mainQueue().now()); });
    });
    // The task due at 1 sets another for 1 later, so it falls due at 2, inside this step, and must
    // run within the same call. The one due at 3 waits for the remaining 0.5.
    advance(2.5);
    EXPECT_EQ(order, "12");
    advance(0.5);
    EXPECT_EQ(order, "123");
    EXPECT_EQ(times, (std::vector<double>{1, 2, 3}));
}

TEST_F(MainQueueTest, CancelledTaskNeverRuns)
{
    bool ran = false;
    const auto id = gcd::after(1, [&] { ran = true; });
    gcd::mainQueue().cancel(id);
    advance(2);
    EXPECT_FALSE(ran);
}

TEST_F(MainQueueTest, TasksPostedFromAnotherThreadRunOnTheMainQueue)
{
    bool onMain = false;
    std::thread worker([&] { gcd::async([&] { onMain = gcd::mainQueue().isMainThread(); }); });
    // Joining first makes sure the task has been posted before the queue is run.
    worker.join();
    runUntilIdle();
    EXPECT_TRUE(onMain);
}

TEST(MainQueueRealClockTest, RunReturnsAfterQuitFromAScheduledTask)
{
    gcd::MainQueue queue(std::make_shared<gcd::RealClock>());
    int ran = 0;
    queue.async([&] { ++ran; });
    queue.after(0.01, [&] {
        ++ran;
        queue.quit();
    });
    queue.run();
    EXPECT_EQ(ran, 2);
}

// The program's clock on a busy machine: a timer's work that runs late reads the time it was due at,
// as does what it runs in turn, and a timer it sets reads its own due time; no task reads a time
// past a timer that has not run.
TEST(MainQueueSteppedClockTest, ATimerRunLateReadsItsDueTimeAndTheTimerItSetsKeepsItsSpacing)
{
    auto machine = std::make_shared<gcd::VirtualClock>();
    gcd::MainQueue queue(std::make_shared<gcd::SteppedClock>(machine));
    std::vector<double> read;
    const auto note = [&] { read.push_back(queue.now()); };
    queue.after(1, [&] {
        note();
        // A task it runs itself (a tap letting the screens settle) stands at its time too.
        queue.async(note);
        queue.runUntilIdle();
        queue.after(0.5, note);
    });
    queue.after(10, note);
    // The machine jumps to 3 with the first timer due at 1. That timer and its inner task read 1,
    // and the timer it sets is due at 1 + 0.5 = 1.5, not 3.5, so it runs in this pass too.
    machine->set(3);
    queue.runUntilIdle();
    // With no timer left before 3, a plain task reads the machine's own time.
    queue.async(note);
    queue.runUntilIdle();
    EXPECT_EQ(read, (std::vector<double>{1, 1, 1.5, 3}));
    // Now the timer due at 10 is late: it reads 10, and only the task posted after it reads 20.
    machine->set(20);
    queue.runUntilIdle();
    queue.async(note);
    queue.runUntilIdle();
    EXPECT_EQ(read, (std::vector<double>{1, 1, 1.5, 3, 10, 20}));
}

std::string currentThreadName()
{
    // Linux keeps thread names to 15 characters and a closing zero, hence 16.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(GlobalQueueTest, SerialQueueRunsTasksOneAtATimeInOrderOnAThreadNamedAfterIt)
{
    gcd::GlobalQueue pool(3);
    std::mutex mutex;
    std::condition_variable done;
    std::vector<int> seen;
    std::vector<std::string> threadNames;
    auto serial = gcd::SerialQueue::create("com.zaz.parse_queue");
    EXPECT_EQ(serial->label(), "com.zaz.parse_queue");
    for (int i = 0; i < 50; ++i) {
        serial->async([&, i] {
            std::lock_guard lock(mutex);
            seen.push_back(i);
            threadNames.push_back(currentThreadName());
            done.notify_one();
        });
    }
    std::unique_lock lock(mutex);
    // The wait gives up after 10 seconds, and the assertion then ends the test before the loop can
    // index past what was collected.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return seen.size() == 50; }));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(seen[static_cast<size_t>(i)], i);
        EXPECT_EQ(threadNames[static_cast<size_t>(i)], "com.zaz.parse_q") << "the label, as far as the system keeps it";
    }
}

TEST_F(MainQueueTest, ASerialQueueRunningInlineGivesTheCallerItsNameBack)
{
    const auto before = currentThreadName();
    std::string during;
    // The task runs on the calling thread, which bears the queue's name, cut to 15 characters,
    // only while it runs.
    gcd::SerialQueue::create("kvr.favorite_places")->sync([&] { during = currentThreadName(); });
    EXPECT_EQ(during, "kvr.favorite_pl");
    EXPECT_EQ(currentThreadName(), before);
}

} // namespace

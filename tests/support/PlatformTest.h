#pragma once
// The base of every test: a fresh data root, a fresh main queue on a virtual clock, global-queue
// work run inline, an empty notification centre and a request layer with no base URL or transport
// (FakeTransport::install() gives it one). Nothing a test does outlives it.
#include "dispatch/MainQueue.h"
#include "dispatch/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace kvr::test {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Moves the virtual clock forward, firing due timers and draining the main queue.
    void advance(gcd::Seconds seconds) { gcd::mainQueue().advance(seconds); }
    void runUntilIdle() { gcd::mainQueue().runUntilIdle(); }

    const std::filesystem::path& dataRoot() const { return root_; }
    gcd::VirtualClock& clock() { return *clock_; }

private:
    std::filesystem::path root_;
    std::shared_ptr<gcd::VirtualClock> clock_;
};

} // namespace kvr::test

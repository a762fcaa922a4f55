#pragma once
// The base of every test: a fresh data root, a fresh main queue on a virtual clock, global-queue
// work run inline, an empty notification centre, fresh user defaults and a request layer with no
// base URL or transport (FakeTransport::install() gives it one). The wall clock, time zone and
// locale are pinned: time zone "Asia/Shanghai", locale "zh_CN", and ns::Date::now() at kPinnedNow
// (moved with setNow()), advancing with the virtual clock. Nothing a test does outlives it.
#include "dispatch/MainQueue.h"
#include "dispatch/Clock.h"
#include "foundation/Date.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace kvr::test {

class PlatformTest : public ::testing::Test {
protected:
    /// 2024-05-20 10:00:00 in Shanghai (a Monday).
    static constexpr ns::Date kPinnedNow{1716170400};

    void SetUp() override;
    void TearDown() override;

    /// Moves the virtual clock forward, firing due timers and draining the main queue; the wall
    /// clock moves with it.
    void advance(gcd::Seconds seconds) { gcd::mainQueue().advance(seconds); }
    void runUntilIdle() { gcd::mainQueue().runUntilIdle(); }

    /// Makes ns::Date::now() read `now` at this point of the virtual clock.
    void setNow(ns::Date now);
    /// The moment of a local time "yyyy-MM-dd HH:mm:ss" in the default time zone; a text that does
    /// not read fails the test and gives 1970.
    static ns::Date localTime(std::string_view text);

    const std::filesystem::path& dataRoot() const { return root_; }
    gcd::VirtualClock& clock() { return *clock_; }

private:
    std::filesystem::path root_;
    std::shared_ptr<gcd::VirtualClock> clock_;
    ns::Date pinnedNow_;
    gcd::Seconds pinnedAt_ = 0;
};

} // namespace kvr::test

#pragma once
// A moment in time: seconds since 1970-01-01 00:00:00 UTC. The current moment comes from a
// replaceable source so that tests can pin the wall clock.
#include <compare>
#include <functional>

namespace ns {

class Date {
public:
    using NowProvider = std::function<double()>;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}

    /// The current moment from the installed source (the system clock unless replaced).
    static Date now();
    /// Replaces the source of now() (tests pin it); resetNowProvider() restores the system clock.
    static void setNowProvider(NowProvider provider);
    static void resetNowProvider();

    constexpr double timeIntervalSince1970() const { return seconds_; }
    constexpr double timeIntervalSinceDate(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date dateByAddingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    /// The same moment in milliseconds since 1970, as ICU's calendars and formatters count time.
    static constexpr Date fromMillisecondsSince1970(double milliseconds)
    {
        return Date(milliseconds / kMillisecondsPerSecond);
    }
    constexpr double millisecondsSince1970() const { return seconds_ * kMillisecondsPerSecond; }

    constexpr auto operator<=>(const Date&) const = default;

private:
    static constexpr double kMillisecondsPerSecond = 1000.0;

    double seconds_ = 0;
};

} // namespace ns

/*
 * Lets the calendar split a duration, as the difference between now and now plus the seconds, and
 * writes its hours, minutes and seconds as a clock text.
 */
#include "Vender/Category/Foundation/NSDate/NSDate+TimeInterval.h"

#include <fmt/format.h>

#include <cmath>

namespace kvr::timeinterval {

ns::DateDifference componetsWithTimeInterval(double seconds) {
    using enum ns::CalendarUnit;
    const auto now = ns::Date::now();
    return ns::Calendar::currentCalendar().difference(now, now.dateByAddingTimeInterval(seconds),
                                                      {year, month, day, hour, minute, second});
}

std::string timeDescriptionOfTimeInterval(double seconds) {
    // Rounding comes before the split so that it carries: 59.6 seconds read "1:00", not "0:60".
    const auto duration = componetsWithTimeInterval(std::round(seconds));
    if (duration.hours < 1)
        return fmt::format("{}:{:02}", duration.minutes, duration.seconds);
    return fmt::format("{}:{:02}:{:02}", duration.hours, duration.minutes, duration.seconds);
}

} // namespace kvr::timeinterval

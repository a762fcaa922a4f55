#include "Vender/Category/Foundation/NSString/CalendarDay.h"

#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"

namespace kvr::text {

std::optional<ns::DateComponents> calendarDayFromString(std::string_view text) {
    // UTC has no daylight-saving gaps, so every real day has its midnight there.
    auto formatter = category::dateFormatterWithFormat("yyyy-MM-dd");
    formatter.setTimeZone(ns::TimeZone::utc());
    const auto midnight = formatter.dateFromString(text);
    if (!midnight)
        return std::nullopt;
    return ns::Calendar(ns::TimeZone::utc()).components(*midnight);
}

} // namespace kvr::text

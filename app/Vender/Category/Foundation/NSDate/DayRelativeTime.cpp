/*
 * Counts the calendar days from now to the date, picks the pattern for that count, and writes the
 * date with a formatter made for it. Tomorrow and later days take otherDay, just as days before
 * the day before yesterday do.
 */
#include "Vender/Category/Foundation/NSDate/DayRelativeTime.h"

#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"
#include "foundation/Calendar.h"

namespace kvr::category {
namespace {

const char* patternFor(ns::Date date, const DayRelativeFormats& formats) {
    switch (ns::Calendar::currentCalendar().daysBetweenDays(ns::Date::now(), date)) {
    case 0:
        return formats.today;
    case -1:
        return formats.yesterday;
    case -2:
        return formats.dayBeforeYesterday;
    default:
        return formats.otherDay;
    }
}

} // namespace

std::string stringByDayFromToday(ns::Date date, const DayRelativeFormats& formats) {
    return dateFormatterWithFormat(patternFor(date, formats)).stringFromDate(date);
}

} // namespace kvr::category

/*
 * Takes an age from the calendar years alone, so a birthday later this year already counts in
 * full.
 */
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "Vender/Category/Foundation/NSString/CalendarDay.h"

namespace kvr::kvrage {

std::string kvrAge(std::string_view birthday) {
    const auto day = text::calendarDayFromString(birthday);
    if (!day)
        return {};
    const int age = ns::Calendar::currentCalendar().components(ns::Date::now()).year - day->year;
    // A birthday in the current year gives 0 and therefore reads "99".
    return age < 1 || age > 99 ? "99" : std::to_string(age);
}

} // namespace kvr::kvrage

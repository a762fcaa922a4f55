#pragma once
// A date written by its calendar day relative to today, one pattern per case: the list times of
// messages and orders.
#include "foundation/Date.h"

#include <string>

namespace kvr::category {

struct DayRelativeFormats {
    const char* today;
    const char* yesterday;
    const char* dayBeforeYesterday;
    const char* otherDay;
};

/// The date in the pattern of its calendar day in the default time zone: a message of yesterday
/// 23:40 is yesterday's, not today's, however few hours ago it was.
std::string stringByDayFromToday(ns::Date date, const DayRelativeFormats& formats);

} // namespace kvr::category

#pragma once
// Durations in calendar units, and as clock texts.
#include "foundation/Calendar.h"

#include <string>

namespace kvr::timeinterval {

/// The calendar difference, years down to seconds, from now to `seconds` from now.
ns::DateDifference componetsWithTimeInterval(double seconds);

/// The duration, taken to the nearest whole second, as "m:ss" below an hour and "h:mm:ss" from an
/// hour on (3725 seconds give "1:02:05"); whole days are not shown.
std::string timeDescriptionOfTimeInterval(double seconds);

} // namespace kvr::timeinterval

#pragma once
// Reading a calendar date such as a birthday ("yyyy-MM-dd"): the day itself, not a moment, so a
// day on which the local clock skips midnight reads like any other.
#include "foundation/Calendar.h"

#include <optional>
#include <string_view>

namespace kvr::text {

/// Year, month and day of a "yyyy-MM-dd" text; nothing for an empty text or an impossible day
/// ("2023-02-29").
std::optional<ns::DateComponents> calendarDayFromString(std::string_view text);

} // namespace kvr::text

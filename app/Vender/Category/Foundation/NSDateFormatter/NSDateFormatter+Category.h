#pragma once
// New date formatters in the default time zone and the current locale; none is cached.
#include "foundation/DateFormatter.h"

#include <string>

namespace kvr::category {

/// The pattern of the server's times, in local time.
inline constexpr const char* kServerTimeFormat = "yyyy-MM-dd HH:mm:ss";

ns::DateFormatter dateFormatter();
ns::DateFormatter dateFormatterWithFormat(std::string format);
/// A formatter of kServerTimeFormat.
ns::DateFormatter defaultDateFormatter();

} // namespace kvr::category

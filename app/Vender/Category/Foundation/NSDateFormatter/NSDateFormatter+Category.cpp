/*
 * Hands each caller a formatter of its own, which it may then adjust, as calendarDayFromString
 * does with the time zone.
 */
#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"

namespace kvr::category {

ns::DateFormatter dateFormatter() { return ns::DateFormatter(); }

ns::DateFormatter dateFormatterWithFormat(std::string format) { return ns::DateFormatter(std::move(format)); }

ns::DateFormatter defaultDateFormatter() { return dateFormatterWithFormat(kServerTimeFormat); }

} // namespace kvr::category

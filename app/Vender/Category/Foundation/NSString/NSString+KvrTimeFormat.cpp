/*
 * Parses server times with the default formatter and writes them again in a form chosen by how
 * their calendar day lies to today. Each function has its own answer for a time that does not
 * parse, so the caller gets no separate error.
 */
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSDate/DayRelativeTime.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"
#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"

#include <fmt/format.h>

namespace kvr::kvrtimeformat {

std::string convertToCompeteOrderFormat(std::string_view time) {
    const auto date = category::defaultDateFormatter().dateFromString(time);
    return date ? category::stringByDayFromToday(*date, {"HH:mm", "昨天 HH:mm", "前天 HH:mm", "MM-dd HH:mm"}) : "";
}

bool isInThreeMinutes(std::string_view time, std::string_view other) {
    const auto formatter = category::defaultDateFormatter();
    const auto date = formatter.dateFromString(time);
    const auto otherDate = formatter.dateFromString(other);
    // The null tests come first because both dates are dereferenced after them. Whole minutes are
    // compared, so a gap of 3 min 59 s counts as 3 and passes, while 4 min 0 s counts as 4 and
    // fails.
    return !date || !otherDate || category::minutesAfterDate(*otherDate, *date) < 4;
}

std::string convertToPublicOrderBeginTimeFormat(std::string_view time) {
    const auto date = category::defaultDateFormatter().dateFromString(time);
    if (!date)
        return localizedString("Server Error");
    if (category::isToday(*date))
        return fmt::format("今天 {}", category::dateFormatterWithFormat("HH:mm").stringFromDate(*date));
    return category::dateFormatterWithFormat("MM月dd日 HH:mm").stringFromDate(*date) + " ";
}

} // namespace kvr::kvrtimeformat

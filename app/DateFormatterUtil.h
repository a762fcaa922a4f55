#pragma once
// Display texts of the server's times ("yyyy-MM-dd HH:mm:ss" in local time) on order screens. A
// text that cannot be read gives an empty text. "This year" compares years in UTC: on 1 January
// before 08:00 in China a time of 31 December is still this year.
#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace kvr {

class DateFormatterUtil {
public:
    /// True when `date` falls in the current year, both years read in UTC.
    static bool isThisYearInUtc(ns::Date date);
    /// True when `date` is more than `timeLong` hours after `comparedDate`.
    static bool compareOrderTwoDate(ns::Date date, ns::Date comparedDate, long timeLong);
    static std::optional<ns::Date> formatterToDate(std::string_view time);
    /// Today "HH:mm", yesterday "昨天 HH:mm", otherwise "MM-dd HH:mm".
    static std::string formatterDate(std::string_view time);
    /// "HH:mm", whatever the day.
    static std::string formatterClockTime(std::string_view time);
    /// Today "HH:mm", this year "MM月dd日 HH:mm", otherwise "yyyy年MM月dd日 HH:mm".
    static std::string formatterOrderCellTime(std::string_view time);
    /// Beginning today "今天 HH:mm ~ HH:mm", otherwise "MM月dd日 HH:mm ~ HH:mm".
    static std::string formatterOrderBeginTime(std::string_view beginTime, std::string_view endTime);
    /// Beginning today "今天  HH:mm  <duration><unit>", otherwise "MM月dd日  HH:mm  <duration><unit>".
    static std::string formatterOrderBeginTime(std::string_view beginTime, std::string_view duration,
                                               std::string_view unit);
    /// "yyyy-MM-dd HH:mm~HH:mm".
    static std::string formatterStanderTimeWithBeginTime(std::string_view beginTime, std::string_view endTime);
    /// "yyyy年MM月dd日 HH:mm:ss".
    static std::string formatDateToChinese(std::string_view time);
    /// The begin as formatterOrderListCellBeginTime gives it, then "~HH:mm" of the end.
    static std::string formatterOrderListCellBeginTime(std::string_view beginTime, std::string_view endTime);
    /// This year "MM月dd日 HH:mm", otherwise "yyyy年MM月dd日 HH:mm".
    static std::string formatterOrderListCellBeginTime(std::string_view beginTime);
};

} // namespace kvr

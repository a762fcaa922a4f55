#pragma once
// The start times an order may take, in quarter hours over today, tomorrow and the day after, from
// the device's clock: the first is the base time B, the first quarter-hour mark at or after the
// whole minute 10 minutes from now (10:05:40 gives 10:15, 10:06 gives 10:30, 23:36 gives 00:00 of
// the next day). When B falls on today the day wheel reads "今天" "明天" "后天" and today's first
// hour row is "现在" (B itself); otherwise it reads "明天" "后天".
//
// Rows of the hour wheel on the first day (h, m: B's hour and minute):
//   today shown:      "现在", then the first hour after B with a quarter left (h, or h + 1 when m is
//                     45) offering the quarters after m (all four from h + 1), then one hour per row
//                     up to 23 with all four quarters;
//   today not shown:  h offering the quarters from m on, then one hour per row up to 23.
// The other days offer every hour and quarter.
#include "foundation/Date.h"

#include <string>
#include <vector>

namespace kvr {

class OrderStartTimeSlots {
public:
    /// The slots as of `now`.
    static OrderStartTimeSlots at(ns::Date now);

    ns::Date base() const { return base_; }
    bool isShowToday() const { return isShowToday_; }
    const std::vector<std::string>& days() const { return days_; }

    long hourRows(long day) const;
    /// "现在" or the hour as two digits.
    std::string hourText(long day, long hourRow) const;
    /// The minutes (0, 15, 30, 45) the hour row offers; none for "现在".
    std::vector<int> minutes(long day, long hourRow) const;
    /// The moment the rows show: B's calendar day plus `day` days at the row's hour and minute,
    /// second 0; "现在" (or a minute row that the hour does not offer) gives B.
    ns::Date startAt(long day, long hourRow, long minuteRow) const;

private:
    /// The hour of the row, or -1 for "现在".
    int hourOf(long day, long hourRow) const;
    /// The first hour row after "现在" on the first day, and its hour.
    int firstHour() const;

    ns::Date base_;
    int baseHour_ = 0;
    int baseMinute_ = 0;
    bool isShowToday_ = true;
    std::vector<std::string> days_;
};

} // namespace kvr

#pragma once
// The god's income journal in calendar weeks (Monday 00:00 to Sunday, device time zone), built in
// one pass over the records in the journal's order: a record joins the open group while it falls in
// the same week as the record before it, else it opens a new group. Only neighbours are compared,
// so one week split by another gives two groups with the same title.
//
// A group's title is "<the week's Monday> ~ <its first record's day>", both "MM月dd日" when the first
// record's year is the current year (years compared as written in UTC), else "yyyy年MM月dd日". A
// record whose "view_time" is not "yyyy-MM-dd HH:mm:ss" has no week: it joins the open group, or
// opens one with an empty title when it comes first.
#include "ViewControllers/IncomeOfGodViewController/MyselfGodIncomeViewModel.h"

#include "foundation/Date.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct IncomeWeekGroup {
    std::string title;
    std::vector<std::shared_ptr<MyselfGodIncomeViewModel>> records;
};

/// The week groups of `records` as seen at `now`.
std::vector<IncomeWeekGroup> incomeWeekGroups(const std::vector<std::shared_ptr<MyselfGodIncomeViewModel>>& records, ns::Date now);

} // namespace kvr

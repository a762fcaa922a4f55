#pragma once
// Display texts of server times ("yyyy-MM-dd HH:mm:ss" in local time) in order lists.
#include <string>
#include <string_view>

namespace kvr::kvrtimeformat {

/// By calendar day: today "HH:mm", yesterday "昨天 HH:mm", the day before "前天 HH:mm", otherwise
/// "MM-dd HH:mm"; an unreadable time gives "".
std::string convertToCompeteOrderFormat(std::string_view time);

/// True when fewer than 4 whole minutes lead from `time` to `other` (so also when `other` is
/// earlier), or when either is unreadable.
bool isInThreeMinutes(std::string_view time, std::string_view other);

/// Today "今天 HH:mm", otherwise "MM月dd日 HH:mm " (ending in a space); an unreadable time gives the
/// text of "Server Error".
std::string convertToPublicOrderBeginTimeFormat(std::string_view time);

} // namespace kvr::kvrtimeformat

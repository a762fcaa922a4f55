#pragma once
// The app's string tables: the text shown for a key ("Server Error", "Aries"). A key without an
// entry shows the key itself.
#include <set>
#include <string>
#include <string_view>

namespace kvr {

std::string localizedString(std::string_view key);

/// The keys of the app's table asked for so far that have no entry (and so showed themselves).
std::set<std::string> keysWithoutEntry();

/// The photo browser's string table.
constexpr std::string_view kPhotoBrowserTable = "PvwPBLocalizations";
/// The text of `key` in the named table; a key without an entry shows itself. Tables other than
/// the photo browser's are the app's one table.
std::string localizedStringFromTable(std::string_view key, std::string_view table);

} // namespace kvr

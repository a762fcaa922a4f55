#pragma once
// Ages from birthday texts.
#include <string>
#include <string_view>

namespace kvr::kvrage {

/// The age of a birthday "yyyy-MM-dd": the current year minus the year of birth, as decimal text
/// (day and month take no part). A difference below 1 or above 99 gives "99"; a text that is no
/// such date gives an empty text.
std::string kvrAge(std::string_view birthday);

} // namespace kvr::kvrage

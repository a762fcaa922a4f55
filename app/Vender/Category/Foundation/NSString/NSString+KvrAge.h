#pragma once
// The age shown on user cards.
#include <string>
#include <string_view>

namespace kvr::kvrage {

/// The current year minus the year of a "yyyy-MM-dd" birthday, as decimal text (day and month take
/// no part); "99" when that is below 1 or above 99; "" when the text is no date.
std::string kvrAge(std::string_view birthday);

} // namespace kvr::kvrage

#pragma once
// The app's string table: the text shown for a key ("Server Error", "Aries"). A key without an
// entry shows the key itself.
#include <string>
#include <string_view>

namespace kvr {

std::string localizedString(std::string_view key);

} // namespace kvr

#pragma once
// Text lengths and ranges counted the way the phone counts them: in UTF-16 units of a UTF-8 text.
// A character outside the basic plane (most emoji) is two units, a surrogate pair. A range that
// would cut a pair in half leaves that whole character out, so a result never holds a half
// character nor more units than asked. Ill-formed UTF-8 counts as U+FFFD, one unit per bad sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace ns::utf16 {

/// The number of UTF-16 units in the text.
std::size_t length(std::string_view text);

/// The units [location, location + count) of the text, clamped to its end.
std::string substring(std::string_view text, std::size_t location, std::size_t count);

/// The first `count` units of the text (the whole text when it is shorter).
std::string prefix(std::string_view text, std::size_t count);

} // namespace ns::utf16

#pragma once
// Reading a command line (the first word and the rest, blanks around them removed), and showing
// parts of it back.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kvr::shell {

/// The text without blanks at either end.
std::string trimmed(std::string_view text);
/// The first word of `text` and the rest after it (both trimmed); empty parts when missing.
std::pair<std::string, std::string> firstWord(std::string_view text);
/// A whole decimal number, or nothing.
std::optional<long> wholeNumber(std::string_view text);
/// Text of the line echoed back: escaped and cut (ns::printable), in double quotes unless asked not to.
std::string shown(std::string_view text, bool quoted = true);
/// A number of seconds (decimal, not negative, finite), or nothing.
std::optional<double> seconds(std::string_view text);

} // namespace kvr::shell

#pragma once
// Reading a command line (the first word and the rest, blanks around them removed), and showing
// parts of it back.
#include "ui/IndexPath.h"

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
/// "<row>" (of section 0) or "<section>.<row>", neither negative, or nothing.
std::optional<ui::IndexPath> indexPath(std::string_view position);
/// "<x>,<y>": two finite decimal numbers, each at most `limit` away from 0, or nothing.
std::optional<std::pair<double, double>> numberPair(std::string_view text, double limit);

} // namespace kvr::shell

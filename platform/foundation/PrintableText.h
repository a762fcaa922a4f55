#pragma once
// Outside text made safe to echo on a terminal or in a log line: control characters (C0, DEL, C1)
// and bytes that are not UTF-8 are shown as escapes ("\n", "\t", "\x1b", "\u009b"), so no echo can
// move the cursor, change colours or end a line; a long text is cut after a number of characters
// with its whole length given: "aaaa… (1048576 characters)".
#include <cstddef>
#include <string>
#include <string_view>

namespace ns {

constexpr std::size_t kPrintableCharacters = 200;

std::string printable(std::string_view text, std::size_t maxCharacters = kPrintableCharacters);

/// Whether `text` is well-formed UTF-8.
bool isUtf8(std::string_view text);

} // namespace ns

#pragma once
// Text lengths and ranges counted the way the phone counts them: in UTF-16 units of a UTF-8 text.
// A character outside the basic plane (most emoji) is two units, a surrogate pair. A range that
// would cut a pair in half leaves that whole character out, so a result never holds a half
// character nor more units than asked. Ill-formed UTF-8 counts as U+FFFD, one unit per bad sequence.
// Code that works on ICU's UTF-16 strings converts with fromUtf8 / toUtf8.
#include <unicode/unistr.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace ns::utf16 {

/// The text as ICU's UTF-16 string; ill-formed UTF-8 becomes U+FFFD.
icu::UnicodeString fromUtf8(std::string_view text);

/// The UTF-8 form of an ICU string; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(const icu::UnicodeString& units);

/// A character of a UTF-8 text: its code point and the bytes it takes.
struct CodePoint {
    char32_t value = 0;
    std::size_t bytes = 0;
};

/// The character that starts at byte `index` (below the text's size); an ill-formed sequence is
/// U+FFFD over just its own bytes, so the next character is never swallowed.
CodePoint codePointAt(std::string_view text, std::size_t index);

/// The number of UTF-16 units in the text.
std::size_t length(std::string_view text);

/// The units [location, location + count) of the text, clamped to its end.
std::string substring(std::string_view text, std::size_t location, std::size_t count);

/// The first `count` units of the text (the whole text when it is shorter).
std::string prefix(std::string_view text, std::size_t count);

} // namespace ns::utf16

/*
 * Converts between UTF-8 and ICU's UTF-16 strings, and measures or cuts UTF-8 text by UTF-16
 * units. length and codePointAt walk the bytes directly without building a UTF-16 copy, while
 * substring converts, cuts and converts back.
 */
#include "foundation/Utf16.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace ns::utf16 {
namespace {

bool splitsPair(const icu::UnicodeString& text, int32_t index)
{
    return index > 0 && index < text.length() && U16_IS_TRAIL(text.charAt(index)) && U16_IS_LEAD(text.charAt(index - 1));
}

int32_t clampedIndex(const icu::UnicodeString& text, std::size_t index)
{
    return static_cast<int32_t>(std::min<std::size_t>(index, static_cast<std::size_t>(text.length())));
}

} // namespace

icu::UnicodeString fromUtf8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& units)
{
    std::string text;
    units.toUTF8String(text);
    return text;
}

CodePoint codePointAt(std::string_view text, std::size_t index)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(text.size());
    auto at = static_cast<int32_t>(index);
    UChar32 codePoint = 0;
    U8_NEXT_OR_FFFD(bytes, at, size, codePoint);
    return {static_cast<char32_t>(codePoint), static_cast<std::size_t>(at) - index};
}

std::size_t length(std::string_view text)
{
    std::size_t units = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(text.size());
    // No step in the loop header: U8_NEXT_OR_FFFD moves at past each sequence.
    for (int32_t at = 0; at < size;) {
        UChar32 codePoint = 0;
        U8_NEXT_OR_FFFD(bytes, at, size, codePoint);
        units += static_cast<std::size_t>(U16_LENGTH(codePoint));
    }
    return units;
}

std::string substring(std::string_view text, std::size_t location, std::size_t count)
{
    const auto units = fromUtf8(text);
    const auto start = clampedIndex(units, location);
    const auto available = static_cast<std::size_t>(units.length() - start);
    // count is limited to what is left before it is added to start, so a huge count cannot
    // overflow.
    const auto end = start + clampedIndex(units, std::min(count, available));
    // For "a", U+1F600, "b" the units are a, lead, trail, b. Location 0 with count 2 ends inside
    // the pair, so last drops from 2 to 1 and the result is "a"; location 2 with count 2 starts
    // inside it, so first becomes 3 and the result is "b".
    const auto first = splitsPair(units, start) ? start + 1 : start;
    const auto last = splitsPair(units, end) ? end - 1 : end;
    // With count 0 inside a pair, first passes last; max then makes the range empty.
    return toUtf8(units.tempSubStringBetween(first, std::max(first, last)));
}

std::string prefix(std::string_view text, std::size_t count) { return substring(text, 0, count); }

} // namespace ns::utf16

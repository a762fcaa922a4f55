/*
 * Edits and measures UTF-8 text by UTF-16 positions, converting to an ICU string where single
 * units must be inspected and back to UTF-8 for the result.
 */
#include "ui/Utf16.h"

#include "foundation/Utf16.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace ui::utf16 {
namespace {

bool splitsPair(const icu::UnicodeString& text, int32_t index)
{
    // Index 0 and the end of the text have no unit on one side, so they cannot split a pair.
    return index > 0 && index < text.length() && U16_IS_TRAIL(text.charAt(index)) && U16_IS_LEAD(text.charAt(index - 1));
}

} // namespace

size_t length(std::string_view text) { return ns::utf16::length(text); }

std::optional<std::string> replace(std::string_view text, TextRange range, std::string_view replacement)
{
    auto unicode = ns::utf16::fromUtf8(text);
    const auto total = static_cast<size_t>(unicode.length());
    // Subtracting avoids the wraparound that location + length could hit: with 5 units and
    // location 3, a length up to 2 passes.
    if (range.location > total || range.length > total - range.location)
        return std::nullopt;
    const auto start = static_cast<int32_t>(range.location);
    const auto end = static_cast<int32_t>(range.location + range.length);
    if (splitsPair(unicode, start) || splitsPair(unicode, end))
        return std::nullopt;
    unicode.replace(start, end - start, ns::utf16::fromUtf8(replacement));
    return ns::utf16::toUtf8(unicode);
}

std::string prefix(std::string_view text, size_t units) { return ns::utf16::prefix(text, units); }

TextRange lastCharacter(std::string_view text)
{
    const auto unicode = ns::utf16::fromUtf8(text);
    const int32_t total = unicode.length();
    if (total == 0)
        return {0, 0};
    // For "a" followed by an emoji outside the BMP, total is 3 and the result is {1, 2}.
    const size_t width = total >= 2 && U16_IS_TRAIL(unicode.charAt(total - 1)) && U16_IS_LEAD(unicode.charAt(total - 2)) ? 2 : 1;
    return {static_cast<size_t>(total) - width, width};
}

} // namespace ui::utf16

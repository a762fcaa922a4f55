/*
 * Walks text one UTF-8 character at a time with ICU's U8_NEXT, which advances the offset and
 * yields a negative value for an ill-formed sequence. One function turns such sequences and
 * control characters into escapes, the other stops at the first ill-formed one.
 */
#include "foundation/PrintableText.h"

#include <unicode/utf8.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ns {
namespace {

std::string escaped(UChar32 character)
{
    switch (character) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return character < 0x80 ? fmt::format("\\x{:02x}", character) : fmt::format("\\u{:04x}", character);
    }
}

bool isControl(UChar32 character) { return character < 0x20 || (character >= 0x7f && character <= 0x9f); }

int32_t lengthOf(std::string_view text)
{
    // ICU's macros take int32_t offsets, hence the cap.
    return static_cast<int32_t>(std::min<std::size_t>(text.size(), std::numeric_limits<int32_t>::max()));
}

} // namespace

std::string printable(std::string_view text, std::size_t maxCharacters)
{
    std::string out;
    std::size_t characters = 0;
    const auto length = lengthOf(text);
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        // Text of exactly maxCharacters is not cut; one more character triggers it. That character
        // is already counted here, so with a limit of 2, "abcd" gives "ab… (4 characters)".
        if (characters++ == maxCharacters) {
            // Count what is left without building it.
            for (; at < length; ++characters)
                U8_NEXT(text.data(), at, length, character);
            return out + "… (" + std::to_string(characters) + " characters)";
        }
        if (character < 0) {
            // An ill-formed sequence may span several bytes; each gets its own escape, though
            // together they count as one character.
            for (int32_t byte = start; byte < at; ++byte)
                out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[static_cast<std::size_t>(byte)]));
        } else if (isControl(character)) {
            out += escaped(character);
        } else {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
    }
    return out;
}

bool isUtf8(std::string_view text)
{
    const auto length = lengthOf(text);
    for (int32_t at = 0; at < length;) {
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        if (character < 0)
            return false;
    }
    return true;
}

} // namespace ns

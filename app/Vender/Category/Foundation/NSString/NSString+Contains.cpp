/*
 * Looks for characters and decodes escapes on UTF-16 units, converting from UTF-8 on the way in
 * and, for decoded text, back on the way out.
 */
#include "Vender/Category/Foundation/NSString/NSString+Contains.h"

#include "foundation/Utf16.h"

#include <unicode/utf16.h>

#include <charconv>
#include <optional>

namespace kvr::contains {
namespace {

// These are the visible characters, backslashes included, not a real line break.
constexpr std::string_view kEscapedLineBreak = "\\r\\n";
constexpr std::string_view kUnitEscape = "\\u";
constexpr std::size_t kUnitDigits = 4;

/// The UTF-16 unit of a \uXXXX escape at the start of the text, if there is one.
std::optional<char16_t> unitEscapeAt(std::string_view text) {
    if (!text.starts_with(kUnitEscape) || text.size() < kUnitEscape.size() + kUnitDigits) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(kUnitEscape.size(), kUnitDigits);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<char16_t>(value);
}

} // namespace

bool isContainChinese(std::string_view text) {
    const icu::UnicodeString units = ns::utf16::fromUtf8(text);
    for (int32_t i = 0; i < units.length(); ++i) {
        // Every unit from U+0800 up counts, Japanese kana and Korean Hangul included; surrogates
        // do not, so an emoji made of a pair gives false.
        if (units[i] >= 0x0800 && !U16_IS_SURROGATE(units[i])) {
            return true;
        }
    }
    return false;
}

std::string makeUnicodeToString(std::string_view text) {
    icu::UnicodeString decoded;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    // Copies the plain run from plainStart up to `at`, so it must run before `at` moves past an
    // escape.
    const auto flushPlain = [&] { decoded.append(ns::utf16::fromUtf8(text.substr(plainStart, at - plainStart))); };
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (const auto unit = unitEscapeAt(rest)) {
            flushPlain();
            decoded.append(static_cast<UChar>(*unit));
            at += kUnitEscape.size() + kUnitDigits;
            plainStart = at;
        } else if (rest.starts_with(kEscapedLineBreak)) {
            flushPlain();
            decoded.append(u'\n');
            at += kEscapedLineBreak.size();
            plainStart = at;
        } else {
            ++at;
        }
    }
    // Adds the plain text after the last escape, or the whole text if there was none.
    flushPlain();
    return ns::utf16::toUtf8(decoded);
}

bool containsCharacterSet(std::string_view text, const icu::UnicodeSet& characters) {
    return characters.containsSome(ns::utf16::fromUtf8(text));
}

} // namespace kvr::contains

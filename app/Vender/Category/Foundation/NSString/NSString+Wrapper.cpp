/*
 * Searches, cuts, compares and converts UTF-8 text. Functions that deal in positions first convert
 * the text to UTF-16, so each call costs a pass over the whole text, and reading it through
 * repeated charAt calls converts it anew every time. Prefix, suffix, equality and splitting work
 * directly on the bytes. Positions are 64-bit outside and 32-bit in ICU: incoming ones are
 * range-checked or clamped before they are narrowed, and ICU's negative result is mapped to the
 * value each function reports for no match.
 */
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "foundation/Utf16.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <algorithm>

namespace kvr::wrapper {
namespace {

using ns::utf16::fromUtf8;
using ns::utf16::toUtf8;

std::strong_ordering orderingOf(int8_t comparison) {
    return comparison < 0 ? std::strong_ordering::less
         : comparison > 0 ? std::strong_ordering::greater
                          : std::strong_ordering::equal;
}

// Clamping before the cast keeps large values from wrapping: kNotFound, the default of some
// callers, becomes the length, and a negative index becomes 0.
int32_t clampedTo(Index index, int32_t length) {
    return static_cast<int32_t>(std::clamp<Index>(index, 0, length));
}

// Unit searches report -1 for no match and text searches kNotFound, so the caller passes its own
// value.
Index found(int32_t position, Index notFound) {
    return position < 0 ? notFound : position;
}

/// The pieces of a text between occurrences of a separator; the whole text when the separator is
/// empty. Never empty.
std::vector<std::string_view> piecesBetween(std::string_view text, std::string_view separator) {
    // An empty separator is found at every start without moving it forward, so the loop below
    // would not end.
    if (separator.empty()) {
        return {text};
    }
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest is added even when it is empty, so "a,b," split at the comma gives "a", "b" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

char16_t charAt(std::string_view text, Index index) {
    const icu::UnicodeString units = fromUtf8(text);
    return index >= 0 && index < units.length() ? units[static_cast<int32_t>(index)] : u'\0';
}

// Unit order differs from byte order for characters beyond U+FFFF: their surrogates sort below
// U+FF01, while their UTF-8 bytes sort above it.
std::strong_ordering compareTo(std::string_view text, std::string_view other) {
    return orderingOf(fromUtf8(text).compare(fromUtf8(other)));
}

std::strong_ordering compareToIgnoreCase(std::string_view text, std::string_view other) {
    return orderingOf(fromUtf8(text).caseCompare(fromUtf8(other), U_FOLD_CASE_DEFAULT));
}

bool contains(std::string_view text, std::string_view other) {
    return indexOfString(text, other) != kNotFound;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // The standard starts_with accepts an empty prefix, so that case is ruled out first; endsWith
    // does the same.
    return !prefix.empty() && text.starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.ends_with(suffix);
}

bool equals(std::string_view text, std::string_view other) {
    return text == other;
}

// Lower-casing is narrower than the folding in compareToIgnoreCase: "straße" and "STRASSE" compare
// as equal there but differ here.
bool equalsIgnoreCase(std::string_view text, std::string_view other) {
    return toLowerCase(text) == toLowerCase(other);
}

Index indexOfChar(std::string_view text, char16_t character, Index fromIndex) {
    const icu::UnicodeString units = fromUtf8(text);
    if (fromIndex >= units.length()) {
        return -1;
    }
    return found(units.indexOf(character, clampedTo(fromIndex, units.length())), -1);
}

Index indexOfString(std::string_view text, std::string_view other, Index fromIndex) {
    const icu::UnicodeString units = fromUtf8(text);
    // The start is tested before it is clamped, since clamping would pull a position past the end
    // back to the length.
    if (other.empty() || fromIndex > units.length()) {
        return kNotFound;
    }
    return found(units.indexOf(fromUtf8(other), clampedTo(fromIndex, units.length())), kNotFound);
}

Index lastIndexOfChar(std::string_view text, char16_t character, Index fromIndex) {
    const icu::UnicodeString units = fromUtf8(text);
    if (fromIndex < 0 || units.isEmpty()) {
        return -1;
    }
    // ICU wants a number of units, so the inclusive index gets 1 added: index 2 searches units 0,
    // 1 and 2. The minimum is taken first, because adding 1 to the default kNotFound would
    // overflow.
    const auto searched = static_cast<int32_t>(std::min<Index>(fromIndex, units.length() - 1) + 1);
    return found(units.lastIndexOf(character, 0, searched), -1);
}

Index lastIndexOfString(std::string_view text, std::string_view other, Index fromIndex) {
    const icu::UnicodeString units = fromUtf8(text);
    if (other.empty() || fromIndex < 0) {
        return kNotFound;
    }
    // Here fromIndex is an exclusive end, unlike in lastIndexOfChar: in "abab" a value of 3 leaves
    // "aba" to search, so "ab" is found at 0.
    return found(units.lastIndexOf(fromUtf8(other), 0, clampedTo(fromIndex, units.length())), kNotFound);
}

std::string substringFromIndex(std::string_view text, Index fromIndex, Index toIndex) {
    const icu::UnicodeString units = fromUtf8(text);
    const int32_t start = clampedTo(fromIndex, units.length());
    const int32_t end = clampedTo(toIndex, units.length());
    // For "abc", 1 to 99 is clamped to 1 to 3 and gives "bc", while 5 to 99 becomes 3 to 3 and
    // gives an empty text.
    return start < end ? toUtf8(units.tempSubStringBetween(start, end)) : std::string();
}

std::string toLowerCase(std::string_view text) {
    return toUtf8(fromUtf8(text).toLower(icu::Locale::getRoot()));
}

std::string toUpperCase(std::string_view text) {
    return toUtf8(fromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string trim(std::string_view text) {
    const icu::UnicodeString units = fromUtf8(text);
    int32_t start = 0;
    int32_t end = units.length();
    // Both loops step by code point, so a surrogate pair is tested and skipped as a whole;
    // char32At gives the full character even when end - 1 is its second half.
    while (start < end && u_isUWhiteSpace(units.char32At(start))) {
        start = units.moveIndex32(start, 1);
    }
    while (end > start && u_isUWhiteSpace(units.char32At(end - 1))) {
        end = units.moveIndex32(end, -1);
    }
    return toUtf8(units.tempSubStringBetween(start, end));
}

std::string replaceAll(std::string_view text, std::string_view target, std::string_view with) {
    const std::vector<std::string_view> pieces = piecesBetween(text, target);
    // There is at least one piece, so front is valid. The pieces come from the original text and
    // inserted text is not searched again: replacing "aa" with "a" in "aaaa" gives "aa".
    std::string replaced(pieces.front());
    for (auto piece = pieces.begin() + 1; piece != pieces.end(); ++piece) {
        replaced.append(with).append(*piece);
    }
    return replaced;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    const std::vector<std::string_view> pieces = piecesBetween(text, separator);
    // The pieces are views into the caller's text, so they are copied into strings that can
    // outlive it.
    return {pieces.begin(), pieces.end()};
}

} // namespace kvr::wrapper

#pragma once
// Thin text operations in the style of another language's string class. Positions count UTF-16
// units. An empty text to look for is found nowhere (no position, no prefix, no match).
#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::wrapper {

using Index = std::int64_t;
/// The position reported when a text is not found (the largest index value).
inline constexpr Index kNotFound = std::numeric_limits<Index>::max();

/// The UTF-16 unit at a position; 0 for a position outside the text.
char16_t charAt(std::string_view text, Index index);

/// Plain comparison by UTF-16 units.
std::strong_ordering compareTo(std::string_view text, std::string_view other);
/// The same after case folding.
std::strong_ordering compareToIgnoreCase(std::string_view text, std::string_view other);

bool contains(std::string_view text, std::string_view other);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool equals(std::string_view text, std::string_view other);
/// Equality of both texts in lower case.
bool equalsIgnoreCase(std::string_view text, std::string_view other);

/// First position at or after `fromIndex` holding the unit; -1 when there is none or when
/// `fromIndex` is not before the end. A negative `fromIndex` searches from the start.
Index indexOfChar(std::string_view text, char16_t character, Index fromIndex = 0);
/// First position of `other` starting at or after `fromIndex`, or kNotFound.
Index indexOfString(std::string_view text, std::string_view other, Index fromIndex = 0);
/// Last position at or before `fromIndex` holding the unit (an index past the end counts as the
/// last position); -1 when there is none or when `fromIndex` is negative.
Index lastIndexOfChar(std::string_view text, char16_t character, Index fromIndex = kNotFound);
/// Last position of `other` lying wholly within the first `fromIndex` units, or kNotFound.
Index lastIndexOfString(std::string_view text, std::string_view other, Index fromIndex = kNotFound);

/// The units from `fromIndex` up to, not including, `toIndex` (both kept within the text); an
/// empty text when `fromIndex` is not below `toIndex`.
std::string substringFromIndex(std::string_view text, Index fromIndex, Index toIndex);

std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);
/// The text without white space and line breaks at both ends.
std::string trim(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view target, std::string_view with);
/// The pieces between occurrences of the separator (the whole text when the separator is empty).
std::vector<std::string> split(std::string_view text, std::string_view separator);

} // namespace kvr::wrapper

#pragma once
// The two searches over the display names of contact lists. Both take the searched text as a
// plain text, never as a pattern, and an empty text matches no name.
#include <string_view>

namespace kvr::contactfilter {

/// The text, exactly as typed, is a substring of the upper-cased or of the lower-cased name: a
/// text all in capitals or all in small letters finds a name in any case, a text that mixes them
/// finds no Latin name ("AB" and "ab" find "Abc", "Ab" does not).
bool matchesUpperOrLowerCasedName(std::string_view name, std::string_view text);

/// The text is a substring of the name when case and diacritics are ignored ("e" finds "É").
bool containsIgnoringCaseAndDiacritics(std::string_view name, std::string_view text);

} // namespace kvr::contactfilter

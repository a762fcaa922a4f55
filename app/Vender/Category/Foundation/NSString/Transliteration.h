#pragma once
// Script conversion of text through ICU transforms ("Han-Latin", "Any-Latin", ...).
#include <string>
#include <string_view>

namespace kvr::text {

/// The text run through the named transform chain. Each thread keeps its own transforms.
std::string transliterate(std::string_view text, const std::string& transformId);

/// Transform step that drops diacritics (tone marks, accents).
inline constexpr std::string_view kStripDiacritics = "NFD; [:Nonspacing Mark:] Remove; NFC";

} // namespace kvr::text

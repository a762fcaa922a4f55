#pragma once
// Text positions counted the way the phone counts them: in UTF-16 code units.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct TextRange {
    size_t location = 0;
    size_t length = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

namespace utf16 {

size_t length(std::string_view text);
/// `text` with the units in `range` replaced; nothing when the range lies outside the text or
/// would split a character.
std::optional<std::string> replace(std::string_view text, TextRange range, std::string_view replacement);
/// The first `units` units of `text`, never splitting a character.
std::string prefix(std::string_view text, size_t units);
/// The range of the last character (a surrogate pair counts as one); empty for empty text.
TextRange lastCharacter(std::string_view text);

} // namespace utf16
} // namespace ui

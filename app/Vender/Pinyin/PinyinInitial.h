#pragma once
// First letters of the pinyin of Chinese characters, from a fixed table of the characters
// U+4E00 to U+9FA6.
namespace kvr {

/// The lower-case first letter of the common Mandarin reading of a character from U+4E00 to
/// U+9FA6 (0 for U+9FA6); for any other UTF-16 unit its low 8 bits, so ASCII stays as it is.
char pinyinInitialOfCharacter(char16_t unit);

} // namespace kvr

#pragma once
// Text measures of the chat integration: its size on one line, its MD5 in lower case, its length in
// GB 18030 bytes and the picture-name stripper. The chat kit's own helpers (NSString+Zaz.h) are
// these same operations.
#include "ui/Font.h"
#include "ui/Geometry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kvr::zize {

/// The size of the text drawn on one line in `font`.
ui::Size stringSizeWithFont(std::string_view text, const ui::Font& font);
/// MD5 of the UTF-8 bytes as 32 lower-case hex digits.
std::string MD5String(std::string_view text);
/// The number of bytes of the text in GB 18030 (a Han character 2, ASCII 1, U+1F600 4); text that is
/// not UTF-8 counts its bytes.
std::size_t getBytesLength(std::string_view text);
/// "a@2x.png" -> "a.png", "b@3x" -> "b"; any other name unchanged.
std::string stringByDeletingPictureResolution(std::string_view name);

} // namespace kvr::zize

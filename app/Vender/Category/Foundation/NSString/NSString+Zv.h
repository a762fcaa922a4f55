#pragma once
// URL escaping, small tests of text, its digest and the colour a hex text names.
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "ui/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr::zv {

/// Percent-encodes the UTF-8 bytes of the text; only ASCII letters, digits and - _ . ~ stay.
std::string urlEncode(std::string_view text);

/// Replaces every percent escape by the byte it encodes; a plus sign stays a plus sign, a "%" not
/// followed by two hex digits stays as it is, and bytes that form no UTF-8 character read as U+FFFD.
std::string URLDecodedString(std::string_view text);

using wrapper::trim;

/// True when the trimmed text is empty.
bool isNullOrEmpty(std::string_view text);

/// Position (in UTF-16 units) of the first occurrence of another text, -1 when there is none.
std::int64_t indexOf(std::string_view text, std::string_view other);

/// MD5 of the text's UTF-8 bytes as 32 upper-case hex digits.
std::string md5Hash(std::string_view text);

/// The colour of a text of six hex digits RRGGBB, after trimming, upper-casing and dropping a
/// leading "0X"; grey (50 % white) for anything else, a leading "#" included.
ui::Color toColor(std::string_view text);

/// RC4 of the text under the key: key bytes are the key's UTF-16 units modulo 256, data bytes the
/// low 8 bits of the text's units; one cipher byte per unit. Nothing for an empty key.
std::optional<std::string> rc4(std::string_view text, std::string_view key);

/// The same cipher bytes as a text of one character (U+0000 to U+00FF) per byte.
std::optional<std::string> rc4String(std::string_view text, std::string_view key);

} // namespace kvr::zv

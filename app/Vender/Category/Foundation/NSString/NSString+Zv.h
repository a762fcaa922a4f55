#pragma once
// URL escaping and small tests of text.
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include <cstdint>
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

} // namespace kvr::zv

#pragma once
// Text is kept as UTF-8; positions and lengths of the string helpers count UTF-16 units, as the
// phone does. These convert between the two forms (malformed UTF-8 reads as U+FFFD).
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace kvr::text {

inline icu::UnicodeString utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string utf8(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

} // namespace kvr::text

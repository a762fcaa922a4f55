#pragma once
// Conversions between the client's UTF-8 text and ICU's UTF-16 strings, for the foundation's own
// ICU-based code. Ill-formed input becomes U+FFFD.
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace ns::icutext {

inline icu::UnicodeString fromUtf8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUtf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace ns::icutext

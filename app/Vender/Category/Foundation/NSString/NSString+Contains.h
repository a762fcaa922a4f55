#pragma once
// Tests of what a text holds, and reading of escaped text.
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include <unicode/uniset.h>

#include <string>
#include <string_view>

namespace kvr::contains {

/// True when a UTF-16 unit of the text lies in U+0800 to U+FFFF (three bytes in UTF-8), surrogate
/// halves excepted.
bool isContainChinese(std::string_view text);

/// Turns every escape of the form \uXXXX into the UTF-16 unit it stands for and every literal
/// \r\n pair into a line break; anything else stays as it is.
std::string makeUnicodeToString(std::string_view text);

/// True when a character of the set occurs in the text.
bool containsCharacterSet(std::string_view text, const icu::UnicodeSet& characters);

/// True when another text occurs in it.
inline bool containsaString(std::string_view text, std::string_view other) {
    return wrapper::contains(text, other);
}

} // namespace kvr::contains

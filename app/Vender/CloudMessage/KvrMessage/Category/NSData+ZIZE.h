#pragma once
// Digests of data in the chat integration: the MD5 of bytes is written in upper case (the
// burn-after-reading picture's name), unlike the MD5 of a text (NSString+ZIZE.h).
#include <string>
#include <string_view>

namespace kvr::zizedata {

/// MD5 of the bytes as 32 upper-case hex digits.
std::string MD5String(std::string_view bytes);

} // namespace kvr::zizedata

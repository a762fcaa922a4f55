/*
 * Takes the lower-case hex digest and raises its letters in place; the digits 0 to 9 pass through
 * unchanged.
 */
#include "NSData+ZIZE.h"

#include "foundation/Digest.h"

#include <algorithm>
#include <cctype>

namespace kvr::zizedata {

std::string MD5String(std::string_view bytes)
{
    auto digest = ns::Digest::md5Hex(bytes);
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digest;
}

} // namespace kvr::zizedata

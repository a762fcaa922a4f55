#pragma once
// Message digests written as lower-case hex text, over the bytes given (UTF-8 for text).
#include <string>
#include <string_view>

namespace ns {

class Digest {
public:
    /// MD5 as 32 lower-case hex digits.
    static std::string md5Hex(std::string_view bytes);
    /// SHA-1 as 40 lower-case hex digits.
    static std::string sha1Hex(std::string_view bytes);
    /// `bytes` themselves as lower-case hex digits, two a byte (a digest or a secret made elsewhere).
    static std::string lowerHex(std::string_view bytes);
};

} // namespace ns

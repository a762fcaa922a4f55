#pragma once
// Text seen as the unsigned bytes that the C libraries (OpenSSL's encoders and ciphers) take.
#include <string_view>

namespace ns {

inline const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace ns

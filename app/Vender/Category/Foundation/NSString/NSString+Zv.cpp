#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/Utf16.h"

#include <optional>

namespace kvr::zv {
namespace {

bool staysInUrl(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

std::optional<int> hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return std::nullopt;
}

} // namespace

std::string urlEncode(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (staysInUrl(byte)) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string URLDecodedString(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const auto high = escape ? hexValue(text[i + 1]) : std::nullopt;
        const auto low = escape ? hexValue(text[i + 2]) : std::nullopt;
        if (high && low) {
            bytes += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return ns::utf16::toUtf8(ns::utf16::fromUtf8(bytes));
}

bool isNullOrEmpty(std::string_view text) {
    return trim(text).empty();
}

std::int64_t indexOf(std::string_view text, std::string_view other) {
    const wrapper::Index position = wrapper::indexOfString(text, other);
    return position == wrapper::kNotFound ? -1 : position;
}

} // namespace kvr::zv

/*
 * Combines the wrapper functions with digest, percent-encoding and RC4 helpers. Both RC4 functions
 * first reduce text and key to one byte per UTF-16 unit; rc4 returns raw cipher bytes, which need
 * not be valid UTF-8, and rc4String widens them into characters so that they form a proper text.
 */
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "foundation/Digest.h"
#include "foundation/PercentEncoding.h"
#include "foundation/Rc4.h"
#include "foundation/Utf16.h"

namespace kvr::zv {
namespace {

/// The low 8 bits of each UTF-16 unit of the text, one byte per unit.
std::string lowBytesOfUnits(std::string_view text) {
    const auto units = ns::utf16::fromUtf8(text);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(units.length()));
    // A unit above 0xFF loses its high byte: 中 (U+4E2D) becomes 0x2D.
    for (int32_t i = 0; i < units.length(); ++i)
        bytes.push_back(static_cast<char>(units.charAt(i) & 0xFF));
    return bytes;
}

} // namespace

std::string urlEncode(std::string_view text) {
    return ns::percentEncode(text);
}

std::string URLDecodedString(std::string_view text) {
    // The decoded bytes may be malformed UTF-8; the trip through UTF-16 and back replaces such
    // sequences, so the result is well formed.
    return ns::utf16::toUtf8(ns::utf16::fromUtf8(ns::percentDecodeLenient(text)));
}

bool isNullOrEmpty(std::string_view text) {
    return trim(text).empty();
}

std::int64_t indexOf(std::string_view text, std::string_view other) {
    const wrapper::Index position = wrapper::indexOfString(text, other);
    // The wrapper reports no match as the largest index, which a caller testing for a negative
    // position would take for a hit.
    return position == wrapper::kNotFound ? -1 : position;
}

std::string md5Hash(std::string_view text) {
    return wrapper::toUpperCase(ns::Digest::md5Hex(text));
}

ui::Color toColor(std::string_view text) {
    constexpr size_t kDigits = 6;
    // Trimming and upper-casing come before the prefix test, so " 0xff8800 " is seen as "0XFF8800"
    // and leaves "FF8800".
    std::string digits = wrapper::toUpperCase(trim(text));
    if (digits.size() >= kDigits && digits.starts_with("0X"))
        digits.erase(0, 2);
    // The length is tested again once the prefix is gone: "0xFF88" has six characters at first but
    // only four digits left, and gives grey.
    const bool plainHex = digits.size() == kDigits && digits.find_first_not_of("0123456789ABCDEF") == std::string::npos;
    const auto color = plainHex ? hexcolor::colorWithHexString(digits) : std::nullopt;
    return color.value_or(ui::Color::grayColor());
}

std::optional<std::string> rc4(std::string_view text, std::string_view key) {
    return ns::Rc4::apply(lowBytesOfUnits(text), lowBytesOfUnits(key));
}

std::optional<std::string> rc4String(std::string_view text, std::string_view key) {
    const auto bytes = rc4(text, key);
    if (!bytes)
        return std::nullopt;
    icu::UnicodeString characters;
    // The cast through unsigned char prevents sign extension where char is signed, so byte 0xE9
    // becomes U+00E9 and not U+FFE9. lowBytesOfUnits turns such a text back into the same bytes.
    for (const char byte : *bytes)
        characters.append(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    return ns::utf16::toUtf8(characters);
}

} // namespace kvr::zv

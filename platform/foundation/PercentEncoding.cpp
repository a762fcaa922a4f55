/*
 * Encodes and decodes %XX escapes byte by byte, so a multi-byte UTF-8 character becomes several
 * escapes. Both encoders share one loop and differ only in the predicate naming the bytes to keep.
 * The two decoders and urlFromText rely on one test for a whole escape, and differ in what they do
 * when it fails.
 */
#include "foundation/PercentEncoding.h"

namespace ns {
namespace {

bool isUnreserved(unsigned char c)
{
    // Explicit ASCII ranges keep the answer independent of the C locale.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The byte of the escape "%XX" at `at`, if there is a whole one.
std::optional<char> escapedByte(std::string_view text, size_t at)
{
    // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 rejects it.
    if (text[at] != '%' || at + 2 >= text.size())
        return std::nullopt;
    const int high = hexValue(text[at + 1]);
    const int low = hexValue(text[at + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    // "%4A" gives 4 * 16 + 10 = 74, the letter "J".
    return static_cast<char>(high * 16 + low);
}

bool isAllowedInQuery(unsigned char c)
{
    return isUnreserved(c) || std::string_view("!$&'()*+,;=:@/?").find(static_cast<char>(c)) != std::string_view::npos;
}

/// Every byte for which `keep` is false written as %XX with upper-case hex digits.
std::string percentEncodeKeeping(std::string_view text, bool (*keep)(unsigned char))
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (keep(byte)) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kDigits[byte >> 4]);
            encoded.push_back(kDigits[byte & 0x0f]);
        }
    }
    return encoded;
}

} // namespace

std::string percentEncode(std::string_view text) { return percentEncodeKeeping(text, isUnreserved); }

std::string percentEncodeQuery(std::string_view text) { return percentEncodeKeeping(text, isAllowedInQuery); }

std::optional<std::string> urlFromText(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    std::string url;
    url.reserve(text->size());
    size_t written = 0;
    for (size_t i = 0; i < text->size(); ++i) {
        // A "%" that starts no whole escape stays in the pending stretch and is encoded later, so
        // "100%" becomes "100%25".
        if (!escapedByte(*text, i))
            continue;
        // Encodes the stretch since the last escape, then copies the escape itself. For "a b%20c"
        // the escape is found at 3: "a b" becomes "a%20b", "%20" follows, and the tail from 6 adds
        // "c", giving "a%20b%20c".
        url += percentEncodeQuery(std::string_view(*text).substr(written, i - written));
        url += text->substr(i, 3);
        written = i + 3;
        i += 2;
    }
    url += percentEncodeQuery(std::string_view(*text).substr(written));
    return url;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded.push_back(' ');
        } else if (text[i] != '%') {
            decoded.push_back(text[i]);
        } else if (const auto byte = escapedByte(text, i)) {
            decoded.push_back(*byte);
            // Skips the two digits; the loop's own increment passes the "%".
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return decoded;
}

std::string percentDecodeLenient(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (const auto byte = escapedByte(text, i)) {
            decoded.push_back(*byte);
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

} // namespace ns

/*
 * Converts bytes to Base64 and back through OpenSSL's block functions, which work on whole groups
 * of 3 bytes and 4 characters; the code around them sizes the buffers and takes off what padding
 * adds.
 */
#include "foundation/Base64.h"

#include "foundation/Bytes.h"

#include <openssl/evp.h>

#include <algorithm>

namespace ns {
namespace {

bool isAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips white space and accepts "=" in odd places; only the plain form passes here.
bool isWellFormed(std::string_view text)
{
    if (text.size() % 4 != 0)
        return false;
    // An "=" before the end stays in the body and fails the alphabet test. For text of nothing but
    // "=" the body is empty, since npos + 1 is 0.
    const auto body = text.substr(0, text.find_last_not_of('=') + 1);
    const size_t padding = text.size() - body.size();
    return padding <= 2 && std::all_of(body.begin(), body.end(), isAlphabet);
}

} // namespace

std::string Base64::encode(std::string_view bytes)
{
    // Rounded up to whole groups: 4 bytes give 8 characters. The zero OpenSSL writes after them
    // lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytesOf(bytes),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::string> Base64::decode(std::string_view text)
{
    if (!isWellFormed(text))
        return std::nullopt;
    std::string bytes(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), bytesOf(text),
                                        static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    const size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    // "TQ==" decodes to 3 bytes; the 2 that stand for padding go, leaving 1.
    bytes.resize(static_cast<size_t>(written) - (text.empty() ? 0 : padding));
    return bytes;
}

} // namespace ns

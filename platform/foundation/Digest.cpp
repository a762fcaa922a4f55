#include "foundation/Digest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace ns {
namespace {

std::string digestHex(const EVP_MD* algorithm, std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, algorithm, nullptr) != 1)
        throw std::runtime_error("the digest could not be computed");
    return Digest::lowerHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

} // namespace

// Each algorithm is fetched once for the program: EVP_md5() and EVP_sha1() stand for a fetch by
// name at every digest, a look-up under a lock that cost more than the digest of a request's
// signature.
std::string Digest::md5Hex(std::string_view bytes)
{
    static const EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return digestHex(md5, bytes);
}

std::string Digest::sha1Hex(std::string_view bytes)
{
    static const EVP_MD* const sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return digestHex(sha1, bytes);
}

std::string Digest::lowerHex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        hex.push_back(kDigits[value >> 4]);
        hex.push_back(kDigits[value & 0x0f]);
    }
    return hex;
}

} // namespace ns

/*
 * Makes random secrets, compares them, and keeps passwords as a salt with a PBKDF2 digest.
 * passwordMatches repeats the digest with the kept salt and hands both digests to sameSecret, so a
 * change to the rounds, the digest size or the hash makes passwords kept earlier stop matching.
 */
#include "devserver/Secrets.h"

#include "foundation/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <random>
#include <stdexcept>

namespace devserver {
namespace {

// Rounds of the password digest: every guess at a stolen file costs as many digests, while seeding
// the world's accounts (at every start of the service and of every test's world) stays quick.
constexpr int kPasswordRounds = 1000;
constexpr std::size_t kDigestBytes = 32;

std::string passwordDigest(const std::string& password, const std::string& salt)
{
    std::array<unsigned char, kDigestBytes> digest{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), kPasswordRounds, EVP_sha256(), static_cast<int>(digest.size()),
                          digest.data()) != 1)
        throw std::runtime_error("the password digest failed");
    return ns::Digest::lowerHex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

} // namespace

std::string newSecret()
{
    std::random_device source;
    std::array<unsigned char, 16> bits{};
    // One 32-bit word fills four bytes, lowest first: 0x11223344 becomes 44 33 22 11. Four words
    // make the 16 bytes, which are shown as 32 hex digits.
    for (std::size_t at = 0; at < bits.size(); at += 4) {
        const auto word = source();
        for (std::size_t byte = 0; byte < 4; ++byte)
            bits[at + byte] = static_cast<unsigned char>(word >> (8 * byte));
    }
    return ns::Digest::lowerHex(std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size()));
}

bool sameSecret(const std::string& kept, const std::string& given)
{
    // CRYPTO_memcmp takes the same time wherever the bytes differ. It has one length for both
    // buffers, so the sizes must be compared first. An empty kept secret matches nothing, not even
    // an empty given one.
    return !kept.empty() && kept.size() == given.size() && CRYPTO_memcmp(kept.data(), given.data(), given.size()) == 0;
}

nlohmann::json keptPassword(const std::string& password, const std::string& salt)
{
    return {{"salt", salt}, {"digest", passwordDigest(password, salt)}};
}

bool passwordMatches(const nlohmann::json& kept, const std::string& password)
{
    // The types are checked before the values are read, since get<std::string>() throws on a value
    // that is not a string.
    if (password.empty() || !kept.is_object() || !kept.value("salt", nlohmann::json()).is_string() ||
        !kept.value("digest", nlohmann::json()).is_string())
        return false;
    return sameSecret(kept["digest"].get<std::string>(), passwordDigest(password, kept["salt"].get<std::string>()));
}

} // namespace devserver

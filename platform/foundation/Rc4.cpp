#include "foundation/Rc4.h"

#include "foundation/Bytes.h"
#include "foundation/Log.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <memory>

namespace ns {
namespace {

/// OpenSSL keeps RC4 in its legacy provider; it is loaded once, into a library context of our own,
/// so the rest of the process keeps the default algorithms only.
class LegacyCipher {
public:
    LegacyCipher()
        : context_(OSSL_LIB_CTX_new()), provider_(context_ ? OSSL_PROVIDER_load(context_, "legacy") : nullptr),
          cipher_(provider_ ? EVP_CIPHER_fetch(context_, "RC4", nullptr) : nullptr)
    {
    }

    ~LegacyCipher()
    {
        EVP_CIPHER_free(cipher_);
        if (provider_)
            OSSL_PROVIDER_unload(provider_);
        OSSL_LIB_CTX_free(context_);
    }

    LegacyCipher(const LegacyCipher&) = delete;
    LegacyCipher& operator=(const LegacyCipher&) = delete;

    const EVP_CIPHER* rc4() const { return cipher_; }

private:
    OSSL_LIB_CTX* context_;
    OSSL_PROVIDER* provider_;
    EVP_CIPHER* cipher_;
};

const EVP_CIPHER* rc4Cipher()
{
    static const LegacyCipher legacy;
    return legacy.rc4();
}

} // namespace

std::optional<std::string> Rc4::apply(std::string_view data, std::string_view key)
{
    // The key schedule reads the first 256 key bytes only, so a longer key works as its prefix.
    constexpr size_t kLongestKey = 256;
    key = key.substr(0, kLongestKey);
    if (key.empty() || data.size() > INT_MAX)
        return std::nullopt;
    const EVP_CIPHER* cipher = rc4Cipher();
    if (!cipher) {
        KVR_LOGE("the RC4 cipher is not available (OpenSSL's legacy provider did not load)");
        return std::nullopt;
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    std::string out(data.size(), '\0');
    int written = 0;
    const bool done = context && EVP_EncryptInit_ex(context.get(), cipher, nullptr, nullptr, nullptr) == 1 &&
                      EVP_CIPHER_CTX_set_key_length(context.get(), static_cast<int>(key.size())) == 1 &&
                      EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), nullptr) == 1 &&
                      EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                                        bytesOf(data), static_cast<int>(data.size())) == 1;
    if (!done || written != static_cast<int>(data.size())) {
        KVR_LOGE("RC4 failed");
        return std::nullopt;
    }
    return out;
}

} // namespace ns

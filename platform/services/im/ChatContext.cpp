/*
 * Switches the IM client between accounts, keeping the account name, its store and the login flag
 * in step. Each account has its own database file, and the decoder outlasts the switch.
 */
#include "services/im/ChatContext.h"

#include "foundation/DataRoot.h"

#include <openssl/evp.h>

#include <array>

namespace svc::im {
namespace {

/// The store's file name: a digest of the account, so no account text reaches the file system.
std::string storeFileName(const std::string& account)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // SHA-256 gives 32 bytes, so the name has 64 hex digits before its extension.
    EVP_Digest(account.data(), account.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (unsigned int i = 0; i < length; ++i) {
        name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 0x0F];
    }
    return name + ".sqlite";
}

} // namespace

void ChatContext::openAccount(const std::string& newAccount)
{
    // Asking again for the open account keeps its store and leaves loggedIn as it is.
    if (store && account == newAccount)
        return;
    // Also clears loggedIn, so a newly opened account starts as not logged in.
    closeAccount();
    account = newAccount;
    store = std::make_unique<ChatStore>(ns::DataRoot::privateFolder() / "im" / storeFileName(newAccount), decoder);
}

void ChatContext::setDecoder(std::shared_ptr<CustomAttachmentDecoder> newDecoder)
{
    decoder = std::move(newDecoder);
    if (store)
        store->setDecoder(decoder);
}

void ChatContext::closeAccount()
{
    store.reset();
    account.clear();
    loggedIn = false;
}

} // namespace svc::im

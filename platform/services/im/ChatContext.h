#pragma once
// What the parts of the IM client share: the app's decoder and the store of the account in use
// (open from a login request until the logout).
#include "services/im/ChatStore.h"

#include <memory>
#include <string>

namespace svc::im {

struct ChatContext {
    std::shared_ptr<CustomAttachmentDecoder> decoder;
    std::string account;
    bool loggedIn = false;
    std::unique_ptr<ChatStore> store;

    void setDecoder(std::shared_ptr<CustomAttachmentDecoder> newDecoder);
    /// Opens the store of `account` (closing another account's first).
    void openAccount(const std::string& account);
    void closeAccount();
};

} // namespace svc::im

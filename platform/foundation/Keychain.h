#pragma once
// The keychain stand-in: generic-password items by service and account, kept in one file readable
// only by the user (0600) in the private folder of the data root ("Private/Keychain.json"). A
// missing or corrupt file holds no items (one log line). Values are never logged.
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Keychain {
public:
    /// Stores or replaces the item; false (logged) when it cannot be written or a text is not UTF-8.
    static bool set(std::string_view service, std::string_view account, std::string_view value);
    static std::optional<std::string> get(std::string_view service, std::string_view account);
    /// Removes the item; true when it is gone afterwards (also when there was none).
    static bool remove(std::string_view service, std::string_view account);
};

} // namespace ns

/*
 * Loads the client's settings file and picks the service's own accounts out of it, as a map from
 * role to account that is searched from either side.
 */
#include "devserver/ClientSettings.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace devserver {

std::filesystem::path defaultSettingsFile()
{
    const char* fromEnvironment = std::getenv("KVR_SETTINGS");
    // A variable that is set but empty still wins over the built-in path.
    return fromEnvironment ? fromEnvironment : KVR_SETTINGS_FILE;
}

nlohmann::json settingsAt(const std::filesystem::path& path)
{
    const auto text = ns::Files::read(path);
    auto settings = text ? ns::JsonReader::parse(*text) : nlohmann::json();
    // An unreadable file ends up here as null and, like any other non-object, becomes an empty
    // object, so callers can look up keys at once.
    return settings.is_object() ? settings : nlohmann::json::object();
}

ServiceAccounts serviceAccountsFrom(const nlohmann::json& settings)
{
    static constexpr std::string_view kAccountSuffix = "_account";
    ServiceAccounts accounts;
    if (!settings.is_object())
        return accounts;
    // "system_account": "u1" is kept as "system" -> "u1"; empty and non-string values are skipped.
    for (const auto& [key, value] : settings.items())
        if (key.ends_with(kAccountSuffix) && value.is_string() && !value.get_ref<const std::string&>().empty())
            accounts[key.substr(0, key.size() - kAccountSuffix.size())] = value;
    return accounts;
}

ServiceAccounts defaultServiceAccounts() { return serviceAccountsFrom(settingsAt(defaultSettingsFile())); }

std::string roleOf(const ServiceAccounts& accounts, const std::string& account)
{
    // When two roles share an account, the first in the map's order wins.
    const auto found = std::find_if(accounts.begin(), accounts.end(), [&account](const auto& entry) { return entry.second == account; });
    return found == accounts.end() ? std::string() : found->first;
}

std::string accountOf(const ServiceAccounts& accounts, const std::string& role)
{
    const auto found = accounts.find(role);
    return found == accounts.end() ? std::string() : found->second;
}

} // namespace devserver

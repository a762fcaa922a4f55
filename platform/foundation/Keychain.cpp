/*
 * Keeps no items in memory: each call takes one process-wide mutex, loads the whole file and works
 * on that copy. set and remove then write the copy back whole, so the lock must span load and
 * save, or two concurrent changes could lose one. Other processes are not held off by it.
 */
#include "foundation/Keychain.h"

#include "foundation/DataRoot.h"
#include "foundation/JsonObjectFile.h"
#include "foundation/Log.h"

#include <mutex>

namespace ns {
namespace {

// Items are stored as { service: { account: value } }.
JsonObjectFile itemsFile() { return JsonObjectFile(DataRoot::privateFolder() / "Keychain.json", "keychain"); }

std::mutex& itemsMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool hasAccounts(const nlohmann::json& items, std::string_view service)
{
    // The is_object test guards the lookups that follow against a service entry of another shape
    // in the file.
    return items.contains(service) && items.at(service).is_object();
}

std::optional<std::string> stringAt(const nlohmann::json& items, std::string_view service, std::string_view account)
{
    if (!hasAccounts(items, service) || !items.at(service).contains(account))
        return std::nullopt;
    const auto& value = items.at(service).at(account);
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

} // namespace

bool Keychain::set(std::string_view service, std::string_view account, std::string_view value)
{
    std::lock_guard lock(itemsMutex());
    const auto file = itemsFile();
    auto items = file.load();
    // For a new service, operator[] inserts null, which the next check turns into an object; an
    // entry of any other shape is replaced too.
    auto& accounts = items[std::string(service)];
    if (!accounts.is_object())
        accounts = nlohmann::json::object();
    accounts[std::string(account)] = std::string(value);
    return file.save(items);
}

std::optional<std::string> Keychain::get(std::string_view service, std::string_view account)
{
    std::lock_guard lock(itemsMutex());
    return stringAt(itemsFile().load(), service, account);
}

bool Keychain::remove(std::string_view service, std::string_view account)
{
    std::lock_guard lock(itemsMutex());
    const auto file = itemsFile();
    auto items = file.load();
    // The erase happens inside this condition; when it removes nothing, the file is not rewritten.
    if (!hasAccounts(items, service) || items.at(service).erase(std::string(account)) == 0)
        return true;
    if (items.at(service).empty())
        items.erase(std::string(service));
    return file.save(items);
}

} // namespace ns

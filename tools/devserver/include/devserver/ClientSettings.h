#pragma once
// What the stand-in service reads of the client's settings file, which both sides share: where the
// file is, what it holds, and the service's own accounts it names (the notice channels and the
// customer services), each by a "<role>_account" key ("official_customer_service_account"), so the
// two sides know those accounts by one fact.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace devserver {

/// The client's settings file: the one KVR_SETTINGS names, else this checkout's.
std::filesystem::path defaultSettingsFile();
/// The settings the file at `path` holds; an empty object when it cannot be read or holds none.
nlohmann::json settingsAt(const std::filesystem::path& path);

/// The service's own accounts by role ("order_status", "official_customer_service") -> account.
using ServiceAccounts = std::map<std::string, std::string>;

/// The accounts `settings` name: each "<role>_account" key with a text that is not empty.
ServiceAccounts serviceAccountsFrom(const nlohmann::json& settings);
/// Those of defaultSettingsFile().
ServiceAccounts defaultServiceAccounts();
/// The role of `account` among `accounts`; empty for any other account.
std::string roleOf(const ServiceAccounts& accounts, const std::string& account);
/// The account of `role` among `accounts`; empty when they name none.
std::string accountOf(const ServiceAccounts& accounts, const std::string& role);

} // namespace devserver

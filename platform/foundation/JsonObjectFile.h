#pragma once
// One JSON object kept in one private file, for stores that read it whole and rewrite it whole
// (user defaults, the keychain). A missing, unreadable or corrupt file reads as an empty object
// with one log line; a corrupt file is moved aside to "<name>.corrupt" rather than overwritten.
// Writes are atomic, so a failed write keeps the previous file.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace ns {

class JsonObjectFile {
public:
    /// `what` names the store in log lines ("user defaults").
    JsonObjectFile(std::filesystem::path path, std::string what);

    nlohmann::json load() const;
    /// Writes the object; false (logged) when it cannot be written or holds text that is not UTF-8.
    bool save(const nlohmann::json& object) const;

    /// Whether the value can be written as JSON (every text in it is well-formed UTF-8).
    static bool isStorable(const nlohmann::json& value);

    const std::filesystem::path& path() const { return path_; }

private:
    void setAside() const;

    std::filesystem::path path_;
    std::string what_;
};

} // namespace ns

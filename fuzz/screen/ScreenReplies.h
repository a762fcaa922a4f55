#pragma once
// The stand-in service's replies for the seed account, one per remote method, kept as files
// (<method>.json) in a folder: what the screen fuzzer's answers start from.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace fuzz {

class ScreenReplies {
public:
    /// The replies in `folder`; a file that does not read is left out.
    static ScreenReplies load(const std::filesystem::path& folder);

    /// The reply to `method`, or nullptr when none was kept.
    const nlohmann::json* find(const std::string& method) const;
    /// Keeps `reply` as the reply to `method` unless one is kept already.
    void keep(const std::string& method, const nlohmann::json& reply);
    /// Writes every reply into `folder`, one file each.
    void save(const std::filesystem::path& folder) const;

private:
    std::map<std::string, nlohmann::json> replies_;
};

} // namespace fuzz

#pragma once
// The stand-in service's replies for the seed account, one per remote method, kept as files
// (<method>.json) in a folder: what the screen fuzzer's answers start from.
#include "screen/ReplyMutator.h"

#include <fuzzer/FuzzedDataProvider.h>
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
    /// Its text as ReplyMutator writes it, or nullptr when none was kept.
    const std::string* textOf(const std::string& method) const;
    /// What a row or view is made from: the "result" of a reply chosen by `bytes`, or the first
    /// element of its list, changed by them (ReplyMutator). An object when there are no replies.
    nlohmann::json fixture(FuzzedDataProvider& bytes, GrowthBudget& growth) const;
    /// Keeps `reply` as the reply to `method` unless one is kept already.
    void keep(const std::string& method, const nlohmann::json& reply);
    /// Writes every reply into `folder`, one file each.
    void save(const std::filesystem::path& folder) const;

private:
    std::map<std::string, nlohmann::json> replies_;
    std::map<std::string, std::string> texts_;
};

} // namespace fuzz

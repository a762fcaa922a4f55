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

/// Where a screen's or a view's model comes from: the "result" of the reply to `method`, at
/// `pointer` in it (a JSON pointer; empty for the whole result), alone or as the value of `key` in
/// an object of its own. With `group`, the reply is one of its own, kept as "<method>.<group>": the
/// reply to `method` asked about the seed account's own group ("own") or about a group of someone
/// else's that it is a member of ("joined"). No method: no model.
struct FixtureSource {
    std::string method;
    std::string pointer;
    std::string key{};
    std::string group{};

    bool given() const { return !method.empty(); }
    /// The name its reply is kept under.
    std::string keptAs() const { return group.empty() ? method : method + "." + group; }
};

class ScreenReplies {
public:
    /// The replies in `folder`; a file that does not read is left out.
    static ScreenReplies load(const std::filesystem::path& folder);

    /// The reply to `method`, or nullptr when none was kept.
    const nlohmann::json* find(const std::string& method) const;
    /// Its text as ReplyMutator writes it, or nullptr when none was kept.
    const std::string* textOf(const std::string& method) const;
    /// The part of a kept reply's result that `source` names; an object when none is kept there.
    nlohmann::json resultAt(const FixtureSource& source) const;
    /// What a screen or view is made from: resultAt(`source`), changed by `bytes` (ReplyMutator).
    nlohmann::json fixture(const FixtureSource& source, FuzzedDataProvider& bytes, GrowthBudget& growth) const;
    /// How many methods have a reply kept.
    std::size_t size() const { return replies_.size(); }
    /// Keeps `reply` as the reply to `method` unless one is kept already.
    void keep(const std::string& method, const nlohmann::json& reply);
    /// Keeps `reply` as the reply to `method` unless the one kept is as long or longer, written:
    /// the fuller of two replies (a list of results, not an empty one; a success, not a refusal)
    /// gives the changes more to start from.
    void keepFullest(const std::string& method, const nlohmann::json& reply);
    /// Keeps `reply` as the reply to `method`, in place of any kept before.
    void replace(const std::string& method, const nlohmann::json& reply);
    /// Writes every reply into `folder`, one file each.
    void save(const std::filesystem::path& folder) const;

private:
    std::map<std::string, nlohmann::json> replies_;
    std::map<std::string, std::string> texts_;
};

} // namespace fuzz

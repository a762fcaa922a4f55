#pragma once
// The stand-in service's replies for the seed account, one per remote method, kept as files
// (<method>.json) in a folder: what the screen fuzzer's answers start from.
#include "screen/ReplyMutator.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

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
    /// What a screen or view is made from: resultAt(`source`), changed by `mutator`.
    nlohmann::json fixture(const FixtureSource& source, ReplyMutator& mutator) const;
    /// Whether the reply kept for `method` is a success with something in its result.
    bool holdsResult(const std::string& method) const;
    /// How many methods have a reply kept.
    std::size_t size() const { return replies_.size(); }
    /// Keeps `reply` as the reply to `method` unless one is kept already.
    void keep(const std::string& method, const nlohmann::json& reply);
    /// Keeps `reply` as the reply to `method` unless one is kept already that is a success with
    /// something in its result, or `reply` is none: a list of results rather than an empty one, a
    /// success rather than a refusal, gives the changes more to start from.
    void keepFirstHolding(const std::string& method, const nlohmann::json& reply);
    /// Keeps `reply` as the reply to `method`, in place of any kept before.
    void replace(const std::string& method, const nlohmann::json& reply);
    /// Writes every reply into `folder`, one file each.
    void save(const std::filesystem::path& folder) const;

private:
    /// The part of a reply `source` names, as resultAt() gives it, made once: a hosted view's
    /// input took a twentieth of its time copying the same part out of its reply.
    const nlohmann::json& partAt(const FixtureSource& source) const;

    std::map<std::string, nlohmann::json> replies_;
    std::map<std::string, std::string> texts_;
    /// By the name the reply is kept under, pointer and key; emptied whenever a reply is kept.
    mutable std::map<std::tuple<std::string, std::string, std::string>, nlohmann::json> parts_;
};

} // namespace fuzz

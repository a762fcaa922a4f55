/*
 * Keeps one JSON reply per method name in memory, read from a folder and written back to it, and
 * cuts from those replies the parts that fixtures are made of. The replies, their written texts
 * and a cache of cut parts change together: additions go through keep(), which writes the text and
 * empties the cache. A fixture is looked up in the cache, cut by resultAt() on a miss, then handed
 * to the mutator.
 */
#include "screen/ScreenReplies.h"

#include "screen/ReplyMutator.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"

#include <cstdio>

namespace fuzz {

ScreenReplies ScreenReplies::load(const std::filesystem::path& folder)
{
    ScreenReplies replies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Only the last extension is dropped for the name, so "list.own.json" is kept as
        // "list.own", the form keptAs() gives for a group.
        if (entry.path().extension() != ".json")
            continue;
        const auto text = ns::Files::read(entry.path());
        auto reply = text ? ns::JsonReader::parse(*text) : nlohmann::json();
        if (reply.is_object())
            replies.keep(entry.path().stem().string(), reply);
        else
            std::fprintf(stderr, "screen replies: %s does not read\n", entry.path().c_str());
    }
    return replies;
}

const nlohmann::json* ScreenReplies::find(const std::string& method) const
{
    const auto found = replies_.find(method);
    return found == replies_.end() ? nullptr : &found->second;
}

nlohmann::json ScreenReplies::resultAt(const FixtureSource& source) const
{
    const auto* reply = find(source.keptAs());
    if (!reply || !reply->contains("result"))
        return nlohmann::json::object();
    const auto& result = reply->at("result");
    const auto pointer = nlohmann::json::json_pointer(source.pointer);
    // With pointer "/list/0" and an empty list the part is {}; with key "user" it comes back as
    // {"user": {}}.
    auto part = result.contains(pointer) ? result.at(pointer) : nlohmann::json::object();
    return source.key.empty() ? part : nlohmann::json{{source.key, std::move(part)}};
}

nlohmann::json ScreenReplies::fixture(const FixtureSource& source, ReplyMutator& mutator) const { return mutator.mutatedDocument(partAt(source)); }

const nlohmann::json& ScreenReplies::partAt(const FixtureSource& source) const
{
    auto key = std::make_tuple(source.keptAs(), source.pointer, source.key);
    if (const auto found = parts_.find(key); found != parts_.end())
        return found->second;
    // The reference stays valid while other parts are added, as map nodes do not move, but not
    // past the next keep().
    return parts_.emplace(std::move(key), resultAt(source)).first->second;
}

const std::string* ScreenReplies::textOf(const std::string& method) const
{
    const auto found = texts_.find(method);
    return found == texts_.end() ? nullptr : &found->second;
}

void ScreenReplies::keep(const std::string& method, const nlohmann::json& reply)
{
    if (replies_.emplace(method, reply).second)
        texts_.emplace(method, ReplyMutator::written(reply));
    // A part asked for before its reply was kept is cached as an empty object, which would
    // otherwise outlive the reply's arrival.
    parts_.clear();
}

namespace {

/// Whether `reply` is a success with something in its result.
bool isHoldingReply(const nlohmann::json& reply)
{
    // The code must be the string "8000"; the number 8000 does not match.
    if (!reply.is_object() || reply.value("code", nlohmann::json()) != "8000")
        return false;
    const auto result = reply.value("result", nlohmann::json());
    // null, {}, [] and "" count as nothing, while 0 and false count as something.
    return !result.is_null() && !((result.is_structured() || result.is_string()) && result.empty());
}

} // namespace

bool ScreenReplies::holdsResult(const std::string& method) const
{
    const auto* kept = find(method);
    return kept && isHoldingReply(*kept);
}

void ScreenReplies::keepFirstHolding(const std::string& method, const nlohmann::json& reply)
{
    const auto kept = replies_.find(method);
    if (kept == replies_.end() || (!isHoldingReply(kept->second) && isHoldingReply(reply)))
        replace(method, reply);
}

void ScreenReplies::replace(const std::string& method, const nlohmann::json& reply)
{
    // keep() leaves an existing entry alone, so both old entries must go first; pointers got from
    // find() or textOf() for this method end here.
    replies_.erase(method);
    texts_.erase(method);
    keep(method, reply);
}

void ScreenReplies::save(const std::filesystem::path& folder) const
{
    // Throws if the folder cannot be made, whereas a file that fails is reported and the rest are
    // still written.
    std::filesystem::create_directories(folder);
    for (const auto& [method, reply] : replies_)
        if (!ns::Files::writeAtomically(folder / (method + ".json"), reply.dump(2) + "\n"))
            std::fprintf(stderr, "screen replies: %s cannot be written\n", method.c_str());
}

} // namespace fuzz

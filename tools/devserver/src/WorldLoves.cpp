/*
 * Keeps who loved which god and serves the calls that add a love and list the loves received. Each
 * love is one row of "loves", keyed by lover and god together, so a repeat is found by key. Lists
 * and counts for a single god go through the LovesByGod index, while the count for all gods walks
 * the table.
 */
#include "devserver/WorldLoves.h"

#include "devserver/ServiceTime.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldRelations.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

std::optional<nlohmann::json> loveGod(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto godId = call.field("god_id");
    const auto* god = godWithId(call.world, godId);
    if (!god)
        return refused("8020", "大神不存在");
    const auto lover = call.field("token");
    if (textOf(*god, "token") == lover)
        return refused("8020", "不能给自己心动");
    if (lovedGod(call.world, lover, godId))
        return refused("8020", "已经心动过了");
    // Reached after every check has passed; the duplicate check above uses this same key, so put
    // does not overwrite an earlier love and its time.
    call.world.put("loves", relationId(lover, godId)) = {{"lover", lover}, {"god_id", godId}, {"since", serviceTime(call.now)}};
    call.changed = true;
    return succeeded("", "心动+1");
}

// Who loved the caller's own god, newest first, as the list of loves shows them.
std::optional<nlohmann::json> godLoves(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto godId = call.field("god_id");
    const auto* own = call.world.person(call.field("token"));
    // The id asked for must be the caller's own god_id, so a god cannot list the loves of another.
    if (!own || !isGod(*own) || textOf(*own, "god_id") != godId)
        return refused("8020", "只能查看自己收到的心动");
    auto loves = call.world.rowsBy(WorldIndex::LovesByGod, godId);
    // The times are compared as text, which follows time order because serviceTime writes the year
    // first. Loves of the same time keep the index's order.
    std::stable_sort(loves.begin(), loves.end(),
                     [](const nlohmann::json* a, const nlohmann::json* b) { return textOf(*a, "since") > textOf(*b, "since"); });
    auto rows = nlohmann::json::array();
    for (const auto* love : loves) {
        const auto lover = textOf(*love, "lover");
        const auto* person = call.world.person(lover);
        // A lover the world no longer finds keeps a row with blank name, avatar and user id, so
        // the list stays as long as loveCountOf says.
        rows.push_back({{"id", relationId(lover, godId)},
                        {"god_id", godId},
                        {"user_id", person ? textOf(*person, "user_id") : std::string()},
                        {"create_time", textOf(*love, "since")},
                        {"token", lover},
                        {"nickname", person ? textOf(*person, "nickname") : std::string()},
                        {"avatar", person ? textOf(*person, "avatar") : std::string()}});
    }
    const auto page = pageOf(rows, call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(*page);
}

} // namespace

std::size_t loveCountOf(const WorldState& world, const std::string& godId)
{
    return world.idsBy(WorldIndex::LovesByGod, godId).size();
}

// Counts in one pass over the table, for callers that need many gods at once. A god nobody loved
// has no entry in the map.
std::map<std::string, std::size_t> loveCounts(const WorldState& world)
{
    std::map<std::string, std::size_t> counts;
    for (const auto& love : world.rows("loves"))
        ++counts[textOf(love, "god_id")];
    return counts;
}

bool lovedGod(const WorldState& world, const std::string& lover, const std::string& godId)
{
    return world.row("loves", relationId(lover, godId)) != nullptr;
}

void addLoveMethods(WorldMethodTable& table)
{
    table["CreateGodLoveLog"] = loveGod;
    table["GetGodLoveLog"] = godLoves;
}

} // namespace devserver

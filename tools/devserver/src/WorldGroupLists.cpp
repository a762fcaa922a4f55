// The lists of groups, drawn from the groups' rows: the groups near the caller ("GetNearGroupList":
// by tag, category and member count, nearest first), the groups whose name holds a keyword
// ("SearchGroup"), and the caller's own groups ("GetUserGroup": owned and joined, from the member
// rows, which a profile's groups are too), each a page at a time.
#include "devserver/WorldGroups.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPlaces.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// The fields of a group's row in a list, as its detail holds them.
const char* const kGroupRowKeys[] = {"id", "name", "group_desc", "image", "tag", "poi_name", "lat", "lng", "geohash",
                                     "game_id", "game_name", "group_no", "hx_groupid", "create_user", "create_time",
                                     "max_member_count", "member_count", "group_count", "permission", "status",
                                     "store_id", "is_hidden", "is_recommand", "distance"};

nlohmann::json groupListRefused() { return refused("8020", "参数错误"); }

// A group as a row of a list: its facts, its member count, and its distance from `from` when both
// places are known (else the one its row keeps).
nlohmann::json groupRow(const nlohmann::json& group, const std::optional<Position>& from)
{
    const auto detail = groupDetailNow(group, from);
    nlohmann::json row = nlohmann::json::object();
    for (const char* key : kGroupRowKeys)
        row[key] = textOf(detail, key);
    return row;
}

// The texts of the body's list `key` (a JSON array of texts), blanks left out; nothing when the
// field is there and is no such list.
std::optional<std::set<std::string>> chosenOf(const nlohmann::json& body, const char* key)
{
    std::set<std::string> chosen;
    const auto list = body.find(key);
    if (list == body.end() || list->is_null())
        return chosen;
    if (!list->is_array())
        return std::nullopt;
    for (const auto& entry : *list) {
        if (!entry.is_string() && !entry.is_number_integer())
            return std::nullopt;
        if (const auto text = entry.is_string() ? entry.get<std::string>() : entry.dump(); !text.empty())
            chosen.insert(text);
    }
    return chosen;
}

// A member count range "1-200"; an empty text takes any count; nothing for another text.
struct CountRange {
    std::int64_t least = 0;
    std::int64_t most = INT64_MAX;
};

std::optional<CountRange> countRangeOf(const std::string& text)
{
    if (text.empty())
        return CountRange{};
    const auto dash = text.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const auto least = text.substr(0, dash);
    const auto most = text.substr(dash + 1);
    const auto isCount = [](const std::string& part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) && part.size() < 10;
    };
    if (!isCount(least) || !isCount(most))
        return std::nullopt;
    return CountRange{countFromText(least), countFromText(most)};
}

// The live groups `keep` takes, as rows seen from `from`.
template <typename Keep>
std::vector<nlohmann::json> groupRows(const WorldState& world, const std::optional<Position>& from, Keep keep)
{
    std::vector<nlohmann::json> rows;
    for (const auto& group : world.rows("groups"))
        if (!groupDissolvedState(group) && keep(group))
            rows.push_back(groupRow(group, from));
    return rows;
}

bool memberOf(const nlohmann::json& group, const std::string& token) { return groupRelation(group, token) != kOutsiderOfGroup; }

// Whether others find `group` by place or name: not while its owner hides it, except its members.
bool foundBy(const nlohmann::json& group, const std::string& token)
{
    return textOf(group.at("detail"), "is_hidden") != "1" || memberOf(group, token);
}

// The live groups whose member rows name `token`.
std::vector<const nlohmann::json*> liveGroupsOfMember(const WorldState& world, const std::string& token)
{
    std::vector<const nlohmann::json*> groups;
    for (const auto& id : world.idsBy(WorldIndex::GroupsByMember, token))
        if (const auto* group = world.group(id); !groupDissolvedState(*group))
            groups.push_back(group);
    return groups;
}

std::optional<nlohmann::json> pageReply(std::vector<nlohmann::json> rows, const nlohmann::json& body)
{
    auto page = pageOf(nlohmann::json(std::move(rows)), body);
    return page ? succeeded(std::move(*page)) : groupListRefused();
}

std::optional<nlohmann::json> nearGroups(WorldCall& call)
{
    const auto tags = chosenOf(call.body, "tags");
    const auto categories = chosenOf(call.body, "game_id");
    const auto members = countRangeOf(call.field("member_count"));
    if (!tags || !categories || !members)
        return groupListRefused();
    const auto token = call.field("token");
    auto rows = groupRows(call.world, callerPosition(call.world, call.body), [&](const nlohmann::json& group) {
        const auto& detail = group.at("detail");
        const auto count = static_cast<std::int64_t>(groupMemberCount(group));
        return foundBy(group, token) && (tags->empty() || tags->contains(textOf(detail, "tag"))) &&
               (categories->empty() || categories->contains(textOf(detail, "game_id"))) && count >= members->least &&
               count <= members->most;
    });
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return countFromText(textOf(a, "distance")) < countFromText(textOf(b, "distance"));
    });
    return pageReply(std::move(rows), call.body);
}

std::optional<nlohmann::json> searchGroups(WorldCall& call)
{
    const auto keyword = call.field("keyword");
    if (keyword.empty())
        return succeeded(nlohmann::json::array());
    const auto token = call.field("token");
    auto rows = groupRows(call.world, callerPosition(call.world, call.body), [&](const nlohmann::json& group) {
        return foundBy(group, token) && textOf(group.at("detail"), "name").find(keyword) != std::string::npos;
    });
    return pageReply(std::move(rows), call.body);
}

std::optional<nlohmann::json> userGroups(WorldCall& call)
{
    return pageReply(groupRowsOfMember(call.world, call.field("token"), callerPosition(call.world, call.body)), call.body);
}

} // namespace

std::vector<nlohmann::json> groupRowsOfMember(const WorldState& world, const std::string& token, const std::optional<Position>& from)
{
    std::vector<nlohmann::json> rows;
    for (const auto* group : liveGroupsOfMember(world, token))
        rows.push_back(groupRow(*group, from));
    std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto newness = [](const nlohmann::json& row) { return std::pair(textOf(row, "create_time"), countFromText(textOf(row, "id"))); };
        return newness(a) > newness(b);
    });
    return rows;
}

std::size_t groupCountOfMember(const WorldState& world, const std::string& token)
{
    return liveGroupsOfMember(world, token).size();
}

std::size_t activityCountOfMember(const WorldState& world, const std::string& token)
{
    std::size_t activities = 0;
    for (const auto* group : liveGroupsOfMember(world, token))
        activities += groupActivityCount(*group);
    return activities;
}

void addGroupListMethods(WorldMethodTable& table)
{
    table["GetNearGroupList"] = nearGroups;
    table["SearchGroup"] = searchGroups;
    table["GetUserGroup"] = userGroups;
}

} // namespace devserver

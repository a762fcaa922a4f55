/*
 * Keeps who follows, blacklists and gives remarks to whom, as rows of three tables keyed by
 * relationId, so a pair of people has at most one row per table and direction. The methods that
 * write first pass refusalOfRelation, then put, edit or erase the caller's row, set call.changed
 * and return nothing on success, which leaves the reply to the fixture. The methods that list
 * collect tokens with related, turn them into person rows with rowsOf, and then page, filter or
 * return them. Following and blacklisting exclude each other for the caller: each erases the
 * other's row.
 */
#include "devserver/WorldRelations.h"

#include "devserver/TextRules.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kFollows = "follows";
constexpr const char* kBlacks = "blacks";
constexpr const char* kRemarks = "remarks";

nlohmann::json unknownPerson() { return refused("8020", "用户不存在"); }
nlohmann::json badPage() { return refused("8020", "参数错误"); }

// The people `token` stands in `relation` to by `side`'s key ("followed" of the follows whose
// "follower" is `token`, ...), newest first.
std::vector<std::string> related(const WorldState& world, const char* kind, const char* side, const char* other,
                                 const std::string& token)
{
    // Each entry pairs the time the relation began with the other person's token. A row without
    // "since" counts as time 0 and so comes last.
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const auto& row : world.rows(kind))
        if (textOf(row, side) == token)
            found.emplace_back(row.value("since", std::int64_t{0}), textOf(row, other));
    // Stable, so people with the same "since" keep the table's order and pages do not shift
    // between calls.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> tokens;
    for (auto& [since, person] : found)
        tokens.push_back(std::move(person));
    return tokens;
}

// A token personRow gives nothing for is dropped, so the result can be shorter than `tokens`.
nlohmann::json rowsOf(const WorldCall& call, const std::vector<std::string>& tokens)
{
    auto rows = nlohmann::json::array();
    for (const auto& token : tokens)
        if (auto row = personRow(call.world, token, call.field("token"), call.now))
            rows.push_back(std::move(*row));
    return rows;
}

// A call on the relation of the caller to the body's "user_token", someone the world knows other
// than the caller; the refusal when there is none.
std::optional<nlohmann::json> refusalOfRelation(const WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto target = call.field("user_token");
    // The caller's own token is refused with the same words as an unknown one, so no row ever
    // relates the caller to himself through these methods.
    if (!call.world.person(target) || target == call.field("token"))
        return unknownPerson();
    return std::nullopt;
}

// Writes the whole row anew, with the star off and the time set to now. On an existing follow that
// would lose both, so followUser checks first.
void follow(WorldCall& call, const std::string& target)
{
    call.world.put(kFollows, relationId(call.field("token"), target)) = {
        {"follower", call.field("token")}, {"followed", target}, {"star", "0"}, {"since", static_cast<std::int64_t>(call.now)}};
}

std::optional<nlohmann::json> followUser(WorldCall& call)
{
    if (auto refusal = refusalOfRelation(call))
        return refusal;
    const auto target = call.field("user_token");
    // Following again changes nothing here: a follow starred since 1000 and repeated at 2000 keeps
    // its star and its 1000, and so its place in the list.
    if (!followsPerson(call.world, call.field("token"), target))
        follow(call, target);
    call.world.erase(kBlacks, relationId(call.field("token"), target));
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

std::optional<nlohmann::json> unfollowUser(WorldCall& call)
{
    if (auto refusal = refusalOfRelation(call))
        return refusal;
    // Only the caller's direction ends. The star goes with the row that holds it, while a remark
    // stays, being a row of its own.
    call.world.erase(kFollows, relationId(call.field("token"), call.field("user_token")));
    call.changed = true;
    return std::nullopt;
}

std::optional<nlohmann::json> blackUser(WorldCall& call)
{
    if (auto refusal = refusalOfRelation(call))
        return refusal;
    const auto target = call.field("user_token");
    // The caller's follow of the target is dropped below, but the target's follow of the caller is
    // left, so the target still counts among the caller's fans.
    call.world.put(kBlacks, relationId(call.field("token"), target)) = {{"by", call.field("token")}, {"blacked", target}};
    call.world.erase(kFollows, relationId(call.field("token"), target));
    call.changed = true;
    return std::nullopt;
}

// The caller's remark for someone ("alias_name"), kept as a row of its own; an empty one removes it.
std::optional<nlohmann::json> nameAlias(WorldCall& call)
{
    if (auto refusal = refusalOfRelation(call))
        return refusal;
    // The text is checked before the table is touched, so a refused remark leaves the earlier one
    // in place.
    if (auto refusal = refusalOfText(call.field("alias_name"), textrules::kRemark))
        return refusal;
    const auto id = relationId(call.field("token"), call.field("user_token"));
    if (const auto alias = call.field("alias_name"); alias.empty())
        call.world.erase(kRemarks, id);
    else
        call.world.put(kRemarks, id) = {{"by", call.field("token")}, {"of", call.field("user_token")}, {"alias_name", alias}};
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

// Only someone the caller follows is starred or unstarred.
std::optional<nlohmann::json> starFriend(WorldCall& call)
{
    if (auto refusal = refusalOfRelation(call))
        return refusal;
    const auto star = call.field("is_star");
    auto* follow = call.world.edit(kFollows, relationId(call.field("token"), call.field("user_token")));
    // Both a value other than "0" or "1" and a missing follow end here, before the row is written
    // or call.changed is set.
    if ((star != "0" && star != "1") || !follow)
        return badPage();
    (*follow)["star"] = star;
    call.changed = true;
    return std::nullopt;
}

// A page of the people `tokens` under `key`, with their count.
std::optional<nlohmann::json> countedPage(const WorldCall& call, const std::vector<std::string>& tokens, const char* key)
{
    // The callers have already built `tokens` by now; without a signed-in caller that list is
    // simply discarded.
    if (!call.caller())
        return notSignedIn();
    const auto rows = rowsOf(call, tokens);
    auto page = pageOf(rows, call.body);
    if (!page)
        return badPage();
    // The count covers all rows, not just the page, and is taken after rowsOf dropped people
    // without a row: 23 tokens of which 2 give none count as "21".
    return succeeded({{"count", std::to_string(rows.size())}, {key, std::move(*page)}});
}

std::optional<nlohmann::json> favorites(WorldCall& call)
{
    return countedPage(call, related(call.world, kFollows, "follower", "followed", call.field("token")), "favorites_list");
}

std::optional<nlohmann::json> fans(WorldCall& call)
{
    // The same table as favorites, read from the other side: the caller is matched as "followed"
    // and the followers are returned.
    return countedPage(call, related(call.world, kFollows, "followed", "follower", call.field("token")), "fans_list");
}

std::optional<nlohmann::json> blackUsers(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    // The whole list is the result itself, without paging or a count.
    return succeeded(rowsOf(call, related(call.world, kBlacks, "by", "blacked", call.field("token"))));
}

// The people the caller follows whose name holds the keyword.
std::optional<nlohmann::json> searchFavorites(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto keyword = call.field("keyword");
    auto rows = nlohmann::json::array();
    // Every name contains the empty text, so without this an empty keyword would return everyone
    // the caller follows.
    if (keyword.empty())
        return succeeded(rows);
    for (auto& row : rowsOf(call, related(call.world, kFollows, "follower", "followed", call.field("token"))))
        if (textOf(row, "nickname").find(keyword) != std::string::npos)
            rows.push_back(std::move(row));
    return succeeded(rows);
}

// The counts of the caller's follows, fans, groups and their groups' activities.
std::optional<nlohmann::json> counts(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto token = call.field("token");
    // These counts are JSON numbers, whereas countedPage writes its count as text.
    return succeeded({{"favorites_count", related(call.world, kFollows, "follower", "followed", token).size()},
                      {"fans_count", related(call.world, kFollows, "followed", "follower", token).size()},
                      {"group_count", groupCountOfMember(call.world, token)},
                      {"activity_count", activityCountOfMember(call.world, token)}});
}

} // namespace

// The order matters: "a" to "b" is "a:b", and the opposite relation is the separate row "b:a".
// Writers and readers must both build keys here, or a stored relation is not found.
std::string relationId(const std::string& from, const std::string& to) { return from + ":" + to; }

bool followsPerson(const WorldState& world, const std::string& follower, const std::string& followed)
{
    return world.row(kFollows, relationId(follower, followed)) != nullptr;
}

// False both for a follow without a star and for no follow at all.
bool starredPerson(const WorldState& world, const std::string& follower, const std::string& followed)
{
    const auto* follow = world.row(kFollows, relationId(follower, followed));
    return follow && textOf(*follow, "star") == "1";
}

// One direction only: whether `blacked` has blacklisted `by` in turn takes a second call with the
// two swapped.
bool blackListed(const WorldState& world, const std::string& by, const std::string& blacked)
{
    return world.row(kBlacks, relationId(by, blacked)) != nullptr;
}

void addRelationMethods(WorldMethodTable& table)
{
    table["FollowUser"] = followUser;
    table["UnFollowUser"] = unfollowUser;
    table["SetBlackUser"] = blackUser;
    table["SetStarFriend"] = starFriend;
    table["SetNameAlias"] = nameAlias;
    table["GetFavoritesList"] = favorites;
    table["GetFansList"] = fans;
    table["GetBlackUserList"] = blackUsers;
    table["SearchFavoriteUserList"] = searchFavorites;
    table["GetFansAndFavoritesCount"] = counts;
}

} // namespace devserver

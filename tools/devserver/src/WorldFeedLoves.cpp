#include "devserver/WorldFeedLoves.h"

#include "devserver/WorldFeeds.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldRelations.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kFeedLoves = "feed_loves";

// Adds `count` loves of the caller to the feed `feedId` (a live one).
void addLoves(WorldCall& call, const std::string& feedId, std::int64_t count)
{
    const auto lover = call.field("token");
    auto& love = call.world.put(kFeedLoves, relationId(lover, feedId));
    if (love.is_null())
        love = {{"lover", lover}, {"dongtai_id", feedId}, {"since", serviceTime(call.now)}, {"count", "0"}};
    love["count"] = std::to_string(countFromText(textOf(love, "count")) + count);
    call.changed = true;
}

// A love of a feed; loving it again is one love more, as every tap of the heart is.
std::optional<nlohmann::json> loveFeed(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto feedId = call.field("dongtai_id");
    if (!liveFeed(call.world, feedId))
        return feedGone();
    addLoves(call, feedId, 1);
    return succeeded("", "点赞成功");
}

// The batch of further loves ("love_array": {"dongtai_id", "love_count"} each, as a list or its
// text); a batch of the wrong shape is refused whole, so its loves can come again, and the loves of
// a feed deleted since are dropped.
std::optional<nlohmann::json> loveFeedsAgain(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    auto batch = call.body.value("love_array", nlohmann::json());
    if (batch.is_string())
        batch = nlohmann::json::parse(batch.get<std::string>(), nullptr, false);
    const auto wellFormed = [](const nlohmann::json& entry) {
        return entry.is_object() && !textOf(entry, "dongtai_id").empty() && countFromText(textOf(entry, "love_count")) > 0;
    };
    if (!batch.is_array() || !std::all_of(batch.begin(), batch.end(), wellFormed))
        return refused("8020", "参数错误");
    for (const auto& entry : batch)
        if (const auto feedId = textOf(entry, "dongtai_id"); liveFeed(call.world, feedId))
            addLoves(call, feedId, countFromText(textOf(entry, "love_count")));
    return succeeded("");
}

// Takes the caller's loves of a feed back; a feed the caller does not love is refused.
std::optional<nlohmann::json> unloveFeed(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto feedId = call.field("dongtai_id");
    if (!liveFeed(call.world, feedId))
        return feedGone();
    if (!lovedFeed(call.world, call.field("token"), feedId))
        return refused("8020", "还没有点赞");
    call.world.erase(kFeedLoves, relationId(call.field("token"), feedId));
    call.changed = true;
    return succeeded("", "取消成功");
}

// Who loved a feed, the latest first, a page at a time.
std::optional<nlohmann::json> feedLovers(WorldCall& call)
{
    const auto feedId = call.field("dongtai_id");
    if (!call.world.feed(feedId))
        return std::nullopt;
    if (feedDeleted(call.world, feedId))
        return feedGone();
    auto loves = call.world.rowsBy(WorldIndex::FeedLovesByFeed, feedId);
    std::stable_sort(loves.begin(), loves.end(),
                     [](const nlohmann::json* a, const nlohmann::json* b) { return textOf(*a, "since") > textOf(*b, "since"); });
    auto rows = nlohmann::json::array();
    for (const auto* love : loves) {
        const auto lover = textOf(*love, "lover");
        const auto* person = call.world.person(lover);
        rows.push_back({{"user_token", lover},
                        {"nickname", person ? textOf(*person, "nickname") : std::string()},
                        {"avatar", person ? textOf(*person, "avatar") : std::string()}});
    }
    const auto page = pageOf(rows, call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(*page);
}

} // namespace

std::int64_t feedLoveCount(const WorldState& world, const std::string& feedId)
{
    std::int64_t count = 0;
    for (const auto* love : world.rowsBy(WorldIndex::FeedLovesByFeed, feedId))
        count += countFromText(textOf(*love, "count"));
    return count;
}

bool lovedFeed(const WorldState& world, const std::string& lover, const std::string& feedId)
{
    return world.row(kFeedLoves, relationId(lover, feedId)) != nullptr;
}

void addFeedLoveMethods(WorldMethodTable& table)
{
    table["CommendDongTai"] = loveFeed;
    table["DongTaiMoreCommand"] = loveFeedsAgain;
    table["CancelZanDongTai"] = unloveFeed;
    table["GetDongTaiZanList"] = feedLovers;
}

} // namespace devserver

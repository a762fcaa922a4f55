// The feeds of the world: a feed's detail, the lists that show feeds, posting a feed and deleting a
// feed of one's own.
#include "devserver/WorldFeeds.h"

#include "devserver/ServiceTime.h"
#include "devserver/WebPages.h"
#include "devserver/WorldFeedLoves.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldProfiles.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

// A feed the world knows; any other id gets the fixture's refusal.
std::optional<nlohmann::json> feedDetail(WorldCall& call)
{
    const auto id = call.field("dongtai_id");
    const auto* feed = call.world.feed(id);
    if (!feed)
        return std::nullopt;
    if (feedDeleted(call.world, id))
        return feedGone();
    return succeeded(feedShown(call.world, *feed, feedLoveCount(call.world, id), call.field("token"), call.now));
}

// Only its author deletes a feed; from then on its detail and every list no longer show it.
std::optional<nlohmann::json> deleteFeed(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("dongtai_id");
    auto* feed = call.world.feed(id);
    if (!feed || feedDeleted(call.world, id))
        return feedGone();
    if (textOf(*feed, "user_token") != call.field("token"))
        return refused("8020", "只能删除自己的动态");
    (*feed)["deleted"] = true;
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

bool firstFeedPage(const WorldCall& call)
{
    const auto page = call.field("pageno");
    return page.empty() || page == "0";
}

// A page of the fixture's rows of a feed list, as the world has them now; `postedBy` as for
// feedRowsNow, on a first page only.
std::optional<nlohmann::json> feedListNow(WorldCall& call, const std::optional<std::string>& postedBy)
{
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000")
        return reply;
    const auto rows = reply["result"].is_array() ? reply["result"] : nlohmann::json::array();
    reply["result"] = feedRowsNow(call.world, rows, firstFeedPage(call) ? postedBy : std::nullopt, call.field("token"), call.now);
    return reply;
}

// The timeline's tabs; the essence tab (no "type") is the one a new feed heads.
std::optional<nlohmann::json> timeline(WorldCall& call)
{
    return feedListNow(call, call.field("type").empty() ? std::optional<std::string>("") : std::nullopt);
}

// A user's feeds: every live feed of "user_token", or of the caller when it names none, newest
// first, a page at a time.
std::optional<nlohmann::json> userFeeds(WorldCall& call)
{
    const auto author = call.field("user_token").empty() ? call.field("token") : call.field("user_token");
    auto page = pageOf(latestFeedsOf(call.world, author, call.field("token"), call.now), call.body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(std::move(*page));
}

// The address of an uploaded file by its object-store key.
std::string uploadedFile(const std::string& key)
{
    return key.empty() ? std::string() : fixtureFileAddress(key);
}

// A new feed of the caller's; who wrote it is its author's row.
nlohmann::json newFeed(const WorldCall& call, const std::string& id)
{
    return {{"id", id}, {"user_token", call.field("token")}, {"content", call.field("content")},
            {"create_time", serviceTime(call.now)}, {"lat", call.field("lat")},
            {"lng", call.field("lng")}, {"distance", "0"}, {"geohash", ""}, {"comment_count", "0"},
            {"dashang_count", "0"}, {"is_show", "1"}, {"is_top", "0"},
            {"is_well", "0"}, {"status", "1"}, {"target_user", ""}, {"god_icons", nlohmann::json::array()},
            {"latest_comment_list", nlohmann::json::array()}, {"is_follow_ta", "0"},
            {"is_hidden_distance", "0"}, {"is_hidden_time", "0"}};
}

// Keeps `feed` as the newest of the world's feeds.
void addPostedFeed(WorldCall& call, nlohmann::json feed)
{
    const auto id = textOf(feed, "id");
    call.world.put("feeds", id) = std::move(feed);
    call.world.append("posted_feeds", id);
    call.changed = true;
}

// A picture feed: the uploaded picture's key and size.
std::optional<nlohmann::json> postFeed(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    if (call.field("content").empty() && call.field("photo_key").empty())
        return refused("8020", "请输入内容或选择图片");
    auto feed = newFeed(call, call.world.takeId("next_feed_id"));
    feed["dongtai_type"] = "1";
    feed["pic_urls"] = uploadedFile(call.field("photo_key"));
    feed["img_size"] = call.field("photo_w") + "x" + call.field("photo_h");
    feed["video_url"] = "";
    const auto loves = feedLoveCount(call.world, textOf(feed, "id"));
    auto reply = succeeded(feedShown(call.world, feed, loves, call.field("token"), call.now), textOf(call.fixtureReply(), "msg"));
    addPostedFeed(call, std::move(feed));
    return reply;
}

// A video feed: the uploaded video's key and size; its cover is a picture of the feed's own.
std::optional<nlohmann::json> postVideoFeed(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    if (call.field("video_key").empty())
        return refused("8020", "请选择视频");
    const auto id = call.world.takeId("next_feed_id");
    auto feed = newFeed(call, id);
    feed["dongtai_type"] = "2";
    feed["video_url"] = uploadedFile(call.field("video_key"));
    feed["pic_urls"] = uploadedFile("upload/feed-" + id + ".jpg");
    feed["img_size"] = call.field("video_w") + "x" + call.field("video_h");
    addPostedFeed(call, std::move(feed));
    return succeeded("", textOf(call.fixtureReply(), "msg"));
}

} // namespace

nlohmann::json feedGone() { return refused("8001", "动态已删除"); }

const nlohmann::json* liveFeed(const WorldState& world, const std::string& id)
{
    const auto* feed = world.feed(id);
    return feed && !feedDeleted(world, id) ? feed : nullptr;
}

bool feedDeleted(const WorldState& world, const std::string& id)
{
    const auto* feed = world.feed(id);
    return feed && feed->value("deleted", false);
}

nlohmann::json feedShown(const WorldState& world, const nlohmann::json& feed, std::int64_t loveCount, const std::string& viewer,
                         std::time_t now)
{
    auto shown = feed;
    const auto token = textOf(feed, "user_token");
    const auto* author = world.person(token) ? world.person(token) : world.user(token);
    for (const char* fact : {"nickname", "avatar", "gender", "birthday", "user_id"})
        shown[fact] = author ? textOf(*author, fact) : std::string();
    shown["is_god"] = author && isGod(*author) ? "1" : "0";
    shown["love_count"] = std::to_string(loveCount);
    shown["is_loved"] = lovedFeed(world, viewer, textOf(feed, "id")) ? "1" : "0";
    // The age on the day the reply is drawn, from the birthday (devserver/WorldPeople.h).
    shown["age"] = "";
    if (const auto posted = timeOfServiceTime(textOf(feed, "create_time")))
        shown["times"] = agoText(minutesSince(*posted, now));
    return shown;
}

nlohmann::json feedRowsNow(const WorldState& world, const nlohmann::json& rows, const std::optional<std::string>& postedBy,
                           const std::string& viewer, std::time_t now)
{
    auto ids = std::vector<std::string>();
    const auto listed = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    const auto& posted = world.journal("posted_feeds");
    if (postedBy)
        for (auto id = posted.rbegin(); id != posted.rend(); ++id)
            if (const auto* feed = world.feed(id->get<std::string>()); feed && (postedBy->empty() || textOf(*feed, "user_token") == *postedBy))
                ids.push_back(textOf(*feed, "id"));
    for (const auto& row : rows.is_array() ? rows : nlohmann::json::array())
        if (const auto id = textOf(row, "id"); !listed(id))
            ids.push_back(id);
    const auto loves = feedLoveCounts(world);
    const auto lovesOf = [&loves](const std::string& id) {
        const auto found = loves.find(id);
        return found == loves.end() ? std::int64_t{0} : found->second;
    };
    auto shown = nlohmann::json::array();
    for (const auto& id : ids)
        if (const auto* feed = liveFeed(world, id))
            shown.push_back(feedShown(world, *feed, lovesOf(id), viewer, now));
    return shown;
}

void addFeedMethods(WorldMethodTable& table)
{
    table["GetDongTaiDetail"] = feedDetail;
    table["DeleteDongTai"] = deleteFeed;
    table["GetDongTaiList"] = timeline;
    table["GetUserDongTaiList"] = userFeeds;
    table["CreateDongTai"] = postFeed;
    table["CreateVideoFeed"] = postVideoFeed;
    addFeedCommentMethods(table);
    addFeedLoveMethods(table);
    addFeedMessageMethods(table);
}

} // namespace devserver

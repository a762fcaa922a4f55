// The feeds of the world: a feed's detail, the lists that show feeds, posting a feed and deleting a
// feed of one's own.
#include "devserver/WorldFeeds.h"

#include "devserver/ServiceTime.h"
#include "devserver/TextRules.h"
#include "devserver/WebPages.h"
#include "devserver/WorldFeedLoves.h"
#include "devserver/WorldGodCards.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldRelations.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace devserver {
namespace {

// A feed the world knows and no one deleted; any other is gone.
std::optional<nlohmann::json> feedDetail(WorldCall& call)
{
    const auto id = call.field("dongtai_id");
    const auto* feed = call.world.feed(id);
    if (!feed || feedDeleted(call.world, id))
        return feedGone();
    return succeeded(feedShown(call.world, *feed, feedLoveCount(call.world, id), feedReaderOf(call.world, call.body, call.now)));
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

// A user's feeds: every live feed of "user_token", or of the caller when it names none, newest
// first, a page at a time.
std::optional<nlohmann::json> userFeeds(WorldCall& call)
{
    const auto author = call.field("user_token").empty() ? call.field("token") : call.field("user_token");
    return feedPage(call.world, feedIdsOf(call.world, author), call.body, feedReaderOf(call.world, call.body, call.now));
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
            {"lng", call.field("lng")}, {"geohash", ""}, {"is_show", "1"}, {"is_top", "0"},
            {"is_well", "0"}, {"status", "1"}, {"target_user", ""}, {"god_icons", nlohmann::json::array()},
            {"is_hidden_distance", "0"}, {"is_hidden_time", "0"}};
}

// Keeps `feed` as the newest of the world's feeds.
void addPostedFeed(WorldCall& call, nlohmann::json feed)
{
    const auto id = textOf(feed, "id");
    call.world.put("feeds", id) = std::move(feed);
    call.changed = true;
}

// The refusal of a feed the caller posts: no one signed in, or a text its field does not hold.
std::optional<nlohmann::json> refusalOfPosting(const WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    return refusalOfText(call.field("content"), textrules::kFeedText);
}

// A picture feed: the uploaded picture's key and size.
std::optional<nlohmann::json> postFeed(WorldCall& call)
{
    if (auto refusal = refusalOfPosting(call))
        return refusal;
    if (call.field("content").empty() && call.field("photo_key").empty())
        return refused("8020", "请输入内容或选择图片");
    auto feed = newFeed(call, call.world.takeId("next_feed_id"));
    feed["dongtai_type"] = "1";
    feed["pic_urls"] = uploadedFile(call.field("photo_key"));
    feed["img_size"] = call.field("photo_w") + "x" + call.field("photo_h");
    feed["video_url"] = "";
    const auto loves = feedLoveCount(call.world, textOf(feed, "id"));
    auto reply = succeeded(feedShown(call.world, feed, loves, feedReaderOf(call.world, call.body, call.now)), textOf(call.fixtureReply(), "msg"));
    addPostedFeed(call, std::move(feed));
    return reply;
}

// A video feed: the uploaded video's key and size; its cover is a picture of the feed's own.
std::optional<nlohmann::json> postVideoFeed(WorldCall& call)
{
    if (auto refusal = refusalOfPosting(call))
        return refusal;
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

FeedReader feedReaderOf(const WorldState& world, const nlohmann::json& body, std::time_t now)
{
    return {textOf(body, "token"), callerPosition(world, body), now};
}

std::optional<Position> feedPlace(const nlohmann::json& feed)
{
    const auto at = positionOf(feed);
    return at && !isUnfixed(*at) ? at : std::nullopt;
}

namespace {

// How many comments a feed's row shows.
constexpr std::size_t kLatestComments = 3;

// What `shown`, a feed's row, shows of the feed's comments, counted from their rows.
void showComments(const WorldState& world, const std::string& feedId, nlohmann::json& shown)
{
    const auto comments = feedCommentRows(world, feedId);
    const auto rewards = std::count_if(comments.begin(), comments.end(), [](const nlohmann::json* comment) { return textOf(*comment, "is_dashang") == "1"; });
    shown["comment_count"] = std::to_string(comments.size());
    shown["dashang_count"] = std::to_string(rewards);
    auto& latest = shown["latest_comment_list"] = nlohmann::json::array();
    for (std::size_t at = 0; at < comments.size() && at < kLatestComments; ++at)
        latest.push_back(commentAsARowShowsIt(*comments[at]));
}

} // namespace

nlohmann::json feedShown(const WorldState& world, const nlohmann::json& feed, std::int64_t loveCount, const FeedReader& reader)
{
    auto shown = feed;
    const auto token = textOf(feed, "user_token");
    const auto* author = world.person(token) ? world.person(token) : world.user(token);
    for (const char* fact : {"nickname", "avatar", "gender", "birthday", "user_id"})
        shown[fact] = author ? textOf(*author, fact) : std::string();
    shown["is_god"] = author && isGod(*author) ? "1" : "0";
    shown["love_count"] = std::to_string(loveCount);
    showComments(world, textOf(feed, "id"), shown);
    shown["is_loved"] = lovedFeed(world, reader.token, textOf(feed, "id")) ? "1" : "0";
    shown["is_follow_ta"] = followsPerson(world, reader.token, token) ? "1" : "0";
    const auto place = feedPlace(feed);
    shown["distance"] = reader.at && place ? std::to_string(std::lround(metresBetween(*reader.at, *place))) : std::string();
    // The age on the day the reply is drawn, from the birthday (devserver/WorldPeople.h).
    shown["age"] = "";
    if (const auto posted = timeOfServiceTime(textOf(feed, "create_time")))
        shown["times"] = agoText(minutesSince(*posted, reader.now));
    return shown;
}

namespace {

// A feed as a list orders it: by when it was posted, and of one second by its id's number.
struct Posted {
    std::string time;
    std::int64_t number;
    std::string id;
};

Posted postedOf(const std::string& id, const nlohmann::json& feed) { return {textOf(feed, "create_time"), countFromText(id), id}; }

// The ids of `feeds`, newest first.
nlohmann::json newestFirst(std::vector<Posted> feeds)
{
    std::sort(feeds.begin(), feeds.end(), [](const Posted& a, const Posted& b) {
        return a.time != b.time ? a.time > b.time : a.number > b.number;
    });
    auto ids = nlohmann::json::array();
    for (auto& feed : feeds)
        ids.push_back(std::move(feed.id));
    return ids;
}

} // namespace

nlohmann::json newestFeedIds(const WorldState& world, const std::function<bool(const nlohmann::json&)>& picked)
{
    std::vector<Posted> feeds;
    for (const auto& [id, feed] : world.rows("feeds").items())
        if (!feedDeleted(world, id) && picked(feed))
            feeds.push_back(postedOf(id, feed));
    return newestFirst(std::move(feeds));
}

nlohmann::json feedRows(const WorldState& world, const nlohmann::json& ids, const FeedReader& reader)
{
    auto shown = nlohmann::json::array();
    for (const auto& id : ids)
        if (const auto* feed = liveFeed(world, id.get<std::string>()))
            shown.push_back(feedShown(world, *feed, feedLoveCount(world, id.get<std::string>()), reader));
    return shown;
}

nlohmann::json feedPage(const WorldState& world, const nlohmann::json& ids, const nlohmann::json& body, const FeedReader& reader)
{
    const auto page = pageOf(ids, body);
    if (!page)
        return refused("8020", "参数错误");
    return succeeded(feedRows(world, *page, reader));
}

nlohmann::json feedIdsOf(const WorldState& world, const std::string& author)
{
    std::vector<Posted> feeds;
    for (const auto& id : world.idsBy(WorldIndex::FeedsByAuthor, author))
        if (const auto* feed = liveFeed(world, id))
            feeds.push_back(postedOf(id, *feed));
    return newestFirst(std::move(feeds));
}

void addFeedMethods(WorldMethodTable& table)
{
    table["GetDongTaiDetail"] = feedDetail;
    table["DeleteDongTai"] = deleteFeed;
    table["GetUserDongTaiList"] = userFeeds;
    table["CreateDongTai"] = postFeed;
    table["CreateVideoFeed"] = postVideoFeed;
    addFeedCommentMethods(table);
    addFeedLoveMethods(table);
    addFeedMessageMethods(table);
    addTimelineMethods(table);
}

} // namespace devserver

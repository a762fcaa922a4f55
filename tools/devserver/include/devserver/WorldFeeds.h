#pragma once
// The feeds of the world: every feed a list shows opens its detail, until its author deletes it;
// the lists show them newest first, so a feed posted since the seed heads its author's lists and
// the timeline's tabs that take it.
#include "devserver/WorldMethods.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

/// The methods of feed comments and rewards (WorldFeedComments.cpp).
void addFeedCommentMethods(WorldMethodTable& table);
/// The methods of the caller's feed messages: the loves and comments of others on the caller's
/// feeds and the answers to the caller's comments (WorldFeedMessages.cpp).
void addFeedMessageMethods(WorldMethodTable& table);

/// The number that orders comments written in the same second: a made one's ("c12"), a seeded
/// one's after its feed's id ("88005-3").
std::int64_t commentNumber(const std::string& id);

/// Whether the author of the world's feed `id` deleted it.
bool feedDeleted(const WorldState& world, const std::string& id);
/// The feed `id`; nothing for one the world lacks or its author deleted.
const nlohmann::json* liveFeed(const WorldState& world, const std::string& id);
/// The refusal of a call about a feed that is gone ("8001").
nlohmann::json feedGone();

/// Who reads feeds: the caller's token, where they stand (none where it is unknown) and when.
struct FeedReader {
    std::string token;
    std::optional<Position> at;
    std::time_t now = 0;
};
/// The reader of a call with `body` on `now`: its "token", where callerPosition places it.
FeedReader feedReaderOf(const WorldState& world, const nlohmann::json& body, std::time_t now);

/// Where `feed` was posted; nothing for a feed posted without a place or from a phone without a fix.
std::optional<Position> feedPlace(const nlohmann::json& feed);

/// A feed as `reader` sees it: its row, with its author's name, picture, gender, birthday, user id
/// and god mark from the author's row (and an age the reply's drawing fills in), how long ago it
/// was posted ("times", from its "create_time": "刚刚", "3小时前"), how far from the reader
/// ("distance": whole metres; "" where either place is unknown),
/// whether the reader follows its author ("is_follow_ta"), its loves ("love_count": `loveCount`,
/// from feedLoveCount) and whether the reader loved it ("is_loved"),
/// from the rows of its loves; its comments ("comment_count", rewards included), rewards
/// ("dashang_count") and latest comments ("latest_comment_list") from the rows of its comments.
nlohmann::json feedShown(const WorldState& world, const nlohmann::json& feed, std::int64_t loveCount, const FeedReader& reader);

/// The comments on the feed `feedId` that no one deleted (its rewards among them), newest first:
/// the later "create_time", and of one second the later number.
std::vector<const nlohmann::json*> feedCommentRows(const WorldState& world, const std::string& feedId);

/// A comment as a feed's row lists it among its latest ones.
nlohmann::json commentAsARowShowsIt(const nlohmann::json& comment);

/// The ids of the live feeds `picked` keeps, newest first: the later "create_time", and of one
/// second the later id.
nlohmann::json newestFeedIds(const WorldState& world, const std::function<bool(const nlohmann::json&)>& picked);

/// The ids of the live feeds of `author`, newest first.
nlohmann::json feedIdsOf(const WorldState& world, const std::string& author);

/// The feeds of `ids` (a list of feed ids) as `reader` sees them, those the world lacks or their
/// authors deleted left out.
nlohmann::json feedRows(const WorldState& world, const nlohmann::json& ids, const FeedReader& reader);

/// The reply of the page `body` asks for ("pageno", "pagesize") of the feeds of `ids`, as `reader`
/// sees them; the refusal "8020" for a page size that is no positive number.
nlohmann::json feedPage(const WorldState& world, const nlohmann::json& ids, const nlohmann::json& body, const FeedReader& reader);

/// The methods of the timeline's tabs (WorldTimeline.cpp).
void addTimelineMethods(WorldMethodTable& table);

} // namespace devserver

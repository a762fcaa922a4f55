// The consistency check over the feeds: the timelines, the users' feed lists, the profiles' latest
// feeds and the feed messages.
#include "WorldChecker.h"

#include "devserver/WorldPeople.h"

#include <algorithm>

namespace devserver {

// Sends the rows of three kinds of reply through checkFeedsIn and differs only in the author it
// expects. The timeline passes an empty one because it mixes writers, so each row's own user_token
// is used.
void WorldChecker::checkFeedLists()
{
    for (const auto& body : servedBodies("GetDongTaiList"))
        checkFeedsIn(world_.answer("GetDongTaiList", body).value("result", nlohmann::json()), textOf(body, "token"), "",
                     "GetDongTaiList " + body.dump());
    // A body without a user_token hands on an empty author here as well, which makes checkFeedsIn
    // fall back to the row's own.
    for (const auto& body : servedBodies("GetUserDongTaiList"))
        checkFeedsIn(world_.answer("GetUserDongTaiList", body).value("result", nlohmann::json()), textOf(body, "token"),
                     textOf(body, "user_token"), "GetUserDongTaiList " + body.dump());
    for (const auto& body : servedBodies("GetUserProfile")) {
        const auto profile = world_.answer("GetUserProfile", body).value("result", nlohmann::json());
        // A profile that is no object is skipped, since json::value would throw on it.
        if (profile.is_object())
            checkFeedsIn(profile.value("dongtai_list", nlohmann::json()), textOf(body, "token"), textOf(profile, "token"),
                         "the profile of " + textOf(profile, "nickname"));
    }
}

// A message is in order when it concerns the reader's own feed or answers a comment of the
// reader's on someone else's. The feed and the commenter are checked for each message either way.
void WorldChecker::checkFeedMessages()
{
    for (const auto& body : accountBodies({{{"type", "1"}, {"pageno", "0"}}, {{"type", "2"}, {"pageno", "0"}, {"pagesize", "500"}}})) {
        const auto reader = textOf(body, "token");
        const auto where = "GetUserReplyList " + body.dump();
        const auto messages = world_.answer("GetUserReplyList", body).value("result", nlohmann::json());
        for (const auto& message : messages.is_array() ? messages : nlohmann::json::array()) {
            const auto feed = textOf(message, "dongtai_id");
            // An empty author means checkFeed has already reported the feed, so no second fault
            // follows. answersCommentOf stands last because it makes another request, needed only
            // for a feed that is not the reader's.
            if (const auto author = checkFeed(reader, feed, "", where); !author.empty() && author != reader && !answersCommentOf(reader, message))
                fault(where + " tells " + reader + " of " + textOf(message, "id") + " on the feed " + feed + ", which is " + author +
                      "'s and answers no comment of theirs");
            checkCommenter(reader, message, where);
        }
    }
}

// Goes from the message to the comment with the same id, and from there through reply_id to the
// comment it answers. If message 12 is comment 12 with reply_id 7, the result is true only when
// comment 7 has the reader as its replyer_token.
bool WorldChecker::answersCommentOf(const std::string& reader, const nlohmann::json& message)
{
    if (textOf(message, "is_zan") == "1")
        return false;
    const auto comments =
        world_.answer("GetDongTaiReplyList", {{"token", reader}, {"dongtai_id", textOf(message, "dongtai_id")}, {"pageno", "0"}}).value("result", nlohmann::json());
    // The pointer returned points into comments, so it is valid only while that value lives
    // unchanged. Null stands for both an unknown id and a reply that is no array.
    const auto withId = [&comments](const std::string& id) -> const nlohmann::json* {
        if (!comments.is_array())
            return nullptr;
        const auto found = std::find_if(comments.begin(), comments.end(), [&id](const nlohmann::json& comment) { return textOf(comment, "id") == id; });
        return found == comments.end() ? nullptr : &*found;
    };
    const auto* comment = withId(textOf(message, "id"));
    // A message without its comment, or a comment whose reply_id matches nothing, leaves this
    // null, and the method then returns false.
    const auto* answered = comment ? withId(textOf(*comment, "reply_id")) : nullptr;
    return answered && textOf(*answered, "replyer_token") == reader;
}

// Holds each account's badge against the list it announces: first the number of new messages, then
// the picture of the latest replier.
void WorldChecker::checkFeedBadges()
{
    for (const auto& body : accountBodies({nlohmann::json::object()})) {
        const auto reader = textOf(body, "token");
        const auto badge = world_.answer("GetDongTaiBadgeForIOS", body).value("result", nlohmann::json());
        const auto fresh = world_.answer("GetUserReplyList", {{"token", reader}, {"type", "1"}, {"pageno", "0"}, {"pagesize", "500"}}).value("result", nlohmann::json());
        // The count is the number of rows in this single reply, asked for with a pagesize of 500.
        // A result that is no array counts as 0, so the badge must then say 0 too.
        const auto count = fresh.is_array() ? fresh.size() : 0;
        const auto where = "GetDongTaiBadgeForIOS " + body.dump();
        if (countFromText(textOf(badge, "dongtai_badge")) != static_cast<std::int64_t>(count))
            fault(where + " counts " + textOf(badge, "dongtai_badge") + " new feed messages, of which GetUserReplyList shows " +
                  std::to_string(count));
        else if (count > 0 && textOf(badge, "last_replyer_avatar") != textOf(fresh.front(), "replyer_avatar"))
            fault(where + " shows the latest replier as " + textOf(badge, "last_replyer_avatar") + ", GetUserReplyList as " +
                  textOf(fresh.front(), "replyer_avatar"));
    }
}

// Checks each row's feed and the commenters shown beneath it. A non-empty author is required of
// all the rows, while an empty one holds each row only to the writer it names itself.
void WorldChecker::checkFeedsIn(const nlohmann::json& rows, const std::string& viewer, const std::string& author, const std::string& where)
{
    for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
        checkFeed(viewer, textOf(row, "id"), author.empty() ? textOf(row, "user_token") : author, where);
        const auto comments = row.is_object() ? row.value("latest_comment_list", nlohmann::json()) : nlohmann::json();
        for (const auto& comment : comments.is_array() ? comments : nlohmann::json::array())
            checkCommenter(viewer, comment, where);
    }
}

// Returns the token of the feed's writer as its detail gives it, or an empty string when the feed
// has no detail. checkFeedMessages relies on that to tell whose feed a message is about.
std::string WorldChecker::checkFeed(const std::string& viewer, const std::string& id, const std::string& author, const std::string& where)
{
    const auto reply = world_.answer("GetDongTaiDetail", {{"token", viewer}, {"dongtai_id", id}});
    const auto& feed = reply.value("result", nlohmann::json());
    if (textOf(reply, "code") != "8000" || textOf(feed, "id") != id) {
        fault(where + " shows the feed " + id + ", which has no detail");
        return {};
    }
    const auto writer = textOf(feed, "user_token");
    if (!author.empty() && writer != author)
        fault(where + " shows the feed " + id + " of " + author + ", whose detail is " + writer + "'s");
    // insert reports false for an id already in the set. The detail and its writer are thus
    // checked at each call, as viewer and author vary, but the lovers and comments only once per
    // feed, as the first viewer sees them.
    if (!checkedFeeds_.insert(id).second)
        return writer;
    const auto about = "the feed " + id;
    checkPerson(viewer, writer, textOf(feed, "nickname"), about);
    const nlohmann::json page{{"token", viewer}, {"dongtai_id", id}, {"pageno", "0"}};
    const auto lovers = world_.answer("GetDongTaiZanList", page).value("result", nlohmann::json());
    for (const auto& lover : lovers.is_array() ? lovers : nlohmann::json::array()) {
        checkPerson(viewer, tokenOfListing(lover), textOf(lover, "nickname"), about + "'s lovers");
        checkAvatar(textOf(lover, "avatar"), textOf(lover, "nickname"), about + "'s lovers");
    }
    const auto comments = world_.answer("GetDongTaiReplyList", page).value("result", nlohmann::json());
    for (const auto& comment : comments.is_array() ? comments : nlohmann::json::array()) {
        checkCommenter(viewer, comment, about + "'s comments");
        // A comment that names no feed passes; only one that names a different feed is a fault.
        if (const auto on = textOf(comment, "dongtai_id"); !on.empty() && on != id)
            fault(about + "'s comments hold the comment " + textOf(comment, "id") + " on the feed " + on);
    }
    return writer;
}

void WorldChecker::checkCommenter(const std::string& viewer, const nlohmann::json& comment, const std::string& where)
{
    checkPerson(viewer, textOf(comment, "replyer_token"), textOf(comment, "replyer_nickname"), where);
    checkAvatar(textOf(comment, "replyer_avatar"), textOf(comment, "replyer_nickname"), where);
}

// Only a picture below the files path that the fixtures do not hold on disk is checked, because
// then its subject must come from the world. Without a nickname there is nothing to compare that
// subject with.
void WorldChecker::checkAvatar(const std::string& address, const std::string& nickname, const std::string& where)
{
    const auto path = pathBelowFiles(address);
    if (!path || nickname.empty() || std::filesystem::exists(fixtures_ / "files" / *path))
        return;
    // An optional without a value is unequal to any string, so a picture that stands for nobody is
    // a fault too.
    if (const auto subject = world_.pictureSubject(*path); subject != nickname)
        fault(where + " shows " + nickname + " with the avatar " + *path + ", which stands for " + subject.value_or("nobody"));
}

} // namespace devserver

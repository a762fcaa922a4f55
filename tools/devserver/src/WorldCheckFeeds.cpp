// The consistency check over the feeds: the timelines, the users' feed lists, the profiles' latest
// feeds and the feed messages.
#include "WorldChecker.h"

#include "devserver/WorldPeople.h"

namespace devserver {

void WorldChecker::checkFeedLists()
{
    for (const auto& body : servedBodies("GetDongTaiList"))
        checkFeedsIn(world_.answer("GetDongTaiList", body).value("result", nlohmann::json()), textOf(body, "token"), "",
                     "GetDongTaiList " + body.dump());
    for (const auto& body : servedBodies("GetUserDongTaiList"))
        checkFeedsIn(world_.answer("GetUserDongTaiList", body).value("result", nlohmann::json()), textOf(body, "token"),
                     textOf(body, "user_token"), "GetUserDongTaiList " + body.dump());
    for (const auto& body : servedBodies("GetUserProfile")) {
        const auto profile = world_.answer("GetUserProfile", body).value("result", nlohmann::json());
        if (profile.is_object())
            checkFeedsIn(profile.value("dongtai_list", nlohmann::json()), textOf(body, "token"), textOf(profile, "token"),
                         "the profile of " + textOf(profile, "nickname"));
    }
}

void WorldChecker::checkFeedMessages()
{
    for (const auto& body : servedBodies("GetUserReplyList")) {
        const auto reader = textOf(body, "token");
        const auto where = "GetUserReplyList " + body.dump();
        const auto messages = world_.answer("GetUserReplyList", body).value("result", nlohmann::json());
        for (const auto& message : messages.is_array() ? messages : nlohmann::json::array()) {
            const auto feed = textOf(message, "dongtai_id");
            if (const auto author = checkFeed(reader, feed, "", where); !author.empty() && author != reader)
                fault(where + " tells " + reader + " of the feed " + feed + ", which is " + author + "'s");
            checkCommenter(reader, message, where);
        }
    }
}

void WorldChecker::checkFeedBadges()
{
    for (const auto& body : servedBodies("GetDongTaiBadgeForIOS")) {
        const auto reader = textOf(body, "token");
        const auto badge = world_.answer("GetDongTaiBadgeForIOS", body).value("result", nlohmann::json());
        const auto fresh = world_.answer("GetUserReplyList", {{"token", reader}, {"type", "1"}, {"pageno", "0"}}).value("result", nlohmann::json());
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

void WorldChecker::checkFeedsIn(const nlohmann::json& rows, const std::string& viewer, const std::string& author, const std::string& where)
{
    for (const auto& row : rows.is_array() ? rows : nlohmann::json::array()) {
        checkFeed(viewer, textOf(row, "id"), author.empty() ? textOf(row, "user_token") : author, where);
        const auto comments = row.is_object() ? row.value("latest_comment_list", nlohmann::json()) : nlohmann::json();
        for (const auto& comment : comments.is_array() ? comments : nlohmann::json::array())
            checkCommenter(viewer, comment, where);
    }
}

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

void WorldChecker::checkAvatar(const std::string& address, const std::string& nickname, const std::string& where)
{
    const auto path = pathBelowFiles(address);
    if (!path || nickname.empty() || std::filesystem::exists(fixtures_ / "files" / *path))
        return;
    if (const auto subject = world_.pictureSubject(*path); subject != nickname)
        fault(where + " shows " + nickname + " with the avatar " + *path + ", which stands for " + subject.value_or("nobody"));
}

} // namespace devserver

// The caller's feed messages, drawn from the rows of loves and comments: every love and comment
// (rewards are comments) of someone else on a feed of the caller's, and every answer of someone
// else to a comment of the caller's, the latest first ("GetUserReplyList": type "1" those since the
// account last read them, its "replies_read_at", which reading them moves on to "end_time" or
// now; any other type all of them; none after "end_time"), and the badge of the new ones
// ("GetDongTaiBadgeForIOS"). A visitor gets the fixture's empty answers.
#include "devserver/WorldFeeds.h"

#include "devserver/ServiceTime.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPaging.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// A message to `reader` about the feed `feed` from the person of `token`.
nlohmann::json messageAbout(const WorldState& world, const nlohmann::json& feed, const std::string& token, const std::string& reader)
{
    const auto* person = world.person(token) ? world.person(token) : world.user(token);
    const auto* readerRow = world.user(reader);
    return {{"dongtai_id", textOf(feed, "id")},
            {"dongtai_picurls", textOf(feed, "pic_urls")},
            {"replyer_token", token},
            {"replyer_id", person ? textOf(*person, "user_id") : std::string()},
            {"replyer_nickname", person ? textOf(*person, "nickname") : std::string()},
            {"replyer_avatar", person ? textOf(*person, "avatar") : std::string()},
            {"to_user_token", reader},
            {"to_user_id", readerRow ? textOf(*readerRow, "user_id") : std::string()},
            {"pic_urls", ""},
            {"status", "1"}};
}

// Whether `comment` answers a comment of `reader`'s.
bool answersCommentOf(const WorldState& world, const nlohmann::json& comment, const std::string& reader)
{
    const auto* answered = world.row("comments", textOf(comment, "reply_id"));
    return answered && textOf(*answered, "replyer_token") == reader;
}

// Every message of `reader`, the latest first.
std::vector<nlohmann::json> messagesOf(const WorldState& world, const std::string& reader)
{
    std::vector<nlohmann::json> messages;
    for (const auto& [id, love] : world.rows("feed_loves").items()) {
        const auto* feed = liveFeed(world, textOf(love, "dongtai_id"));
        if (!feed || textOf(*feed, "user_token") != reader || textOf(love, "lover") == reader)
            continue;
        auto message = messageAbout(world, *feed, textOf(love, "lover"), reader);
        message.update({{"id", id}, {"content", ""}, {"create_time", textOf(love, "since")}, {"is_zan", "1"}, {"is_dashang", "0"},
                        {"reply_id", ""}});
        messages.push_back(std::move(message));
    }
    for (const auto& comment : world.rows("comments")) {
        const auto* feed = comment.value("deleted", false) ? nullptr : liveFeed(world, textOf(comment, "dongtai_id"));
        const auto writer = textOf(comment, "replyer_token");
        if (!feed || writer == reader || (textOf(*feed, "user_token") != reader && !answersCommentOf(world, comment, reader)))
            continue;
        auto message = messageAbout(world, *feed, writer, reader);
        for (const char* field : {"id", "content", "create_time", "is_dashang", "reply_id"})
            message[field] = textOf(comment, field);
        message["is_zan"] = "0";
        messages.push_back(std::move(message));
    }
    std::stable_sort(messages.begin(), messages.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto order = [](const nlohmann::json& message) {
            return std::pair(textOf(message, "create_time"), textOf(message, "is_zan") == "1" ? 0 : commentNumber(textOf(message, "id")));
        };
        return order(a) > order(b);
    });
    return messages;
}

// Whether `message` came after the account `reader` last read its messages.
bool unread(const nlohmann::json& reader, const nlohmann::json& message)
{
    return textOf(message, "create_time") > textOf(reader, "replies_read_at");
}

std::optional<nlohmann::json> feedMessages(WorldCall& call)
{
    const auto* reader = call.caller();
    if (!reader)
        return std::nullopt; // a visitor has none: the fixture's empty answer
    const bool onlyNew = call.field("type") == "1";
    const auto endTime = call.field("end_time");
    if (!endTime.empty() && !timeOfServiceTime(endTime))
        return refused("8020", "参数错误");
    auto rows = nlohmann::json::array();
    for (auto& message : messagesOf(call.world, call.field("token"))) {
        const bool isNew = unread(*reader, message);
        if ((onlyNew && !isNew) || (!endTime.empty() && textOf(message, "create_time") > endTime))
            continue;
        message["is_read"] = isNew ? "0" : "1";
        rows.push_back(std::move(message));
    }
    const auto page = pageOf(rows, call.body);
    if (!page)
        return refused("8020", "参数错误");
    // The new ones are read now, up to the end time.
    if (onlyNew) {
        const auto readUpTo = endTime.empty() ? serviceTime(call.now) : std::min(endTime, serviceTime(call.now));
        if (readUpTo > textOf(*reader, "replies_read_at")) {
            (*call.caller())["replies_read_at"] = readUpTo;
            call.changed = true;
        }
    }
    return succeeded(*page);
}

// How many messages are new, and the face of the latest one's sender.
std::optional<nlohmann::json> feedMessageBadge(WorldCall& call)
{
    const auto* reader = call.caller();
    if (!reader)
        return std::nullopt; // a visitor has none: the fixture's empty answer
    const auto messages = messagesOf(call.world, call.field("token"));
    const auto fresh = std::count_if(messages.begin(), messages.end(), [reader](const nlohmann::json& message) { return unread(*reader, message); });
    return succeeded({{"dongtai_badge", std::to_string(fresh)},
                      {"last_replyer_avatar", fresh > 0 ? textOf(messages.front(), "replyer_avatar") : std::string()}});
}

} // namespace

void addFeedMessageMethods(WorldMethodTable& table)
{
    table["GetUserReplyList"] = feedMessages;
    table["GetDongTaiBadgeForIOS"] = feedMessageBadge;
}

} // namespace devserver

// The comments of feeds: commenting ("ReplyDongTai"), rewarding ("DongTaiDaShang", a reward is a
// comment too), the comment list ("GetDongTaiReplyList") and deleting one's own comment
// ("DeleteDongTaiReply"). Every comment is a row of "comments", the seed's and those made since; a
// deleted one stays as its tombstone ({"deleted"}).
#include "devserver/WorldFeeds.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// The most characters a comment holds.
constexpr std::size_t kLongestComment = 500;
// How many comments a feed's row shows.
constexpr std::size_t kLatestComments = 3;

nlohmann::json commentMissing() { return refused("8020", "评论不存在"); }

// The number of characters of the UTF-8 text `text`.
std::size_t characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

bool hasControlCharacters(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code < 0x20 && byte != '\n' && byte != '\t') || code == 0x7F;
    });
}

bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r'; });
}

// The feed of `id` that may take a comment; nothing for an unknown or deleted one.
nlohmann::json* commentableFeed(WorldCall& call, const std::string& id)
{
    auto* feed = call.world.feed(id);
    return feed && !feedDeleted(call.world, id) ? feed : nullptr;
}

// The comment `id`; nothing for an unknown one or one deleted.
std::optional<nlohmann::json> commentOf(const WorldCall& call, const std::string& id)
{
    const auto* comment = call.world.row("comments", id);
    return comment && !comment->value("deleted", false) ? std::optional(*comment) : std::nullopt;
}

// A new comment of the caller on `feedId`, answering `answered` (null for the feed itself).
nlohmann::json newComment(WorldCall& call, const std::string& feedId, const std::string& content, const nlohmann::json& answered,
                          bool reward)
{
    const auto token = call.field("token");
    const auto* person = call.world.person(token);
    const auto* account = call.caller();
    const auto own = [&](const char* field) { return person && !textOf(*person, field).empty() ? textOf(*person, field) : textOf(*account, field); };
    return {{"id", "c" + call.world.takeId("next_comment_id")}, {"dongtai_id", feedId}, {"content", content},
            {"create_time", serviceTime(call.now)}, {"is_dashang", reward ? "1" : "0"}, {"is_read", "0"}, {"is_zan", "0"},
            {"pic_urls", ""}, {"reply_id", textOf(answered, "id")}, {"replyer_avatar", own("avatar")},
            {"replyer_id", textOf(*account, "user_id")}, {"replyer_nickname", own("nickname")}, {"replyer_token", token},
            {"status", "1"}, {"to_user_id", textOf(answered, "replyer_id")}, {"to_user_nickname", textOf(answered, "replyer_nickname")},
            {"to_user_token", textOf(answered, "replyer_token")}};
}

// A comment as a feed's row shows it.
nlohmann::json rowComment(const nlohmann::json& comment)
{
    nlohmann::json shown = nlohmann::json::object();
    for (const char* field : {"id", "is_dashang", "reply_id", "replyer_token", "replyer_nickname", "to_user_nickname", "content"})
        shown[field] = textOf(comment, field);
    return shown;
}

void changeCount(nlohmann::json& feed, const char* key, std::int64_t by)
{
    feed[key] = std::to_string(std::max<std::int64_t>(countFromText(textOf(feed, key)) + by, 0));
}

// Keeps `comment` on its feed: its row, the feed's count and latest comments.
nlohmann::json addComment(WorldCall& call, nlohmann::json& feed, nlohmann::json comment)
{
    const auto id = textOf(comment, "id");
    call.world.put("comments", id) = comment;
    changeCount(feed, "comment_count", 1);
    auto& latest = feed["latest_comment_list"];
    if (!latest.is_array())
        latest = nlohmann::json::array();
    latest.insert(latest.begin(), rowComment(comment));
    if (latest.size() > kLatestComments)
        latest.erase(latest.begin() + kLatestComments, latest.end());
    call.changed = true;
    return comment;
}

// The refusal of a comment's text: blank, too long or with control characters; nothing for a good one.
std::optional<nlohmann::json> refusalOfText(const std::string& content)
{
    if (isBlank(content))
        return refused("8020", "请输入评论内容");
    if (characters(content) > kLongestComment)
        return refused("8020", "评论内容不能超过500字");
    if (hasControlCharacters(content))
        return refused("8020", "评论内容含有不支持的字符");
    return std::nullopt;
}

std::optional<nlohmann::json> comment(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto feedId = call.field("dongtai_id");
    auto* feed = commentableFeed(call, feedId);
    if (!feed)
        return refused("8001", "动态已删除");
    const auto content = call.field("content");
    if (auto refusal = refusalOfText(content))
        return refusal;
    nlohmann::json answered;
    if (const auto replyId = call.field("reply_id"); !replyId.empty()) {
        const auto found = commentOf(call, replyId);
        if (!found || textOf(*found, "dongtai_id") != feedId)
            return commentMissing();
        answered = *found;
    }
    return succeeded(addComment(call, *feed, newComment(call, feedId, content, answered, false)), "评论成功");
}

// A reward of the feed's author, from the caller's balance; it shows as a comment.
std::optional<nlohmann::json> reward(WorldCall& call)
{
    auto* giver = call.caller();
    if (!giver)
        return notSignedIn();
    if (auto refusal = call.scriptedRefusal())
        return refusal;
    const auto feedId = call.field("dongtai_id");
    auto* feed = commentableFeed(call, feedId);
    if (!feed)
        return refused("8001", "动态已删除");
    const auto money = centsFromText(call.field("money"));
    if (!money || *money <= 0)
        return refused("8020", "请输入金额");
    const auto author = textOf(*feed, "user_token");
    if (author == call.field("token"))
        return refused("8020", "不能打赏自己");
    if (!giveFromBalance(call.world, *giver, call.field("token"), author, *money, call.now))
        return refused(kCodeBalanceTooLow, "余额不足");
    changeCount(*feed, "dashang_count", 1);
    const auto text = "打赏了" + textFromCents(*money) + "元";
    return succeeded(rowComment(addComment(call, *feed, newComment(call, feedId, text, nullptr, true))), "打赏成功");
}

// Every comment of a feed not deleted, newest first.
std::optional<nlohmann::json> commentList(WorldCall& call)
{
    const auto feedId = call.field("dongtai_id");
    if (!call.world.feed(feedId))
        return succeeded(nlohmann::json::array());
    if (feedDeleted(call.world, feedId))
        return refused("8001", "动态已删除");
    std::vector<nlohmann::json> shown;
    for (const auto& comment : call.world.rows("comments"))
        if (textOf(comment, "dongtai_id") == feedId && !comment.value("deleted", false))
            shown.push_back(comment);
    std::sort(shown.begin(), shown.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        const auto order = [](const nlohmann::json& comment) {
            return std::pair(textOf(comment, "create_time"), commentNumber(textOf(comment, "id")));
        };
        return order(a) > order(b);
    });
    return succeeded(nlohmann::json(shown));
}

// Only its writer deletes a comment; it leaves the list, the count and the feed's latest comments.
std::optional<nlohmann::json> deleteComment(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto id = call.field("reply_id");
    const auto found = id.empty() ? std::nullopt : commentOf(call, id);
    if (!found)
        return commentMissing();
    if (textOf(*found, "replyer_token") != call.field("token"))
        return refused("8020", "只能删除自己的评论");
    call.world.put("comments", id) = {{"id", id}, {"dongtai_id", textOf(*found, "dongtai_id")}, {"deleted", true}};
    if (auto* feed = call.world.feed(textOf(*found, "dongtai_id"))) {
        changeCount(*feed, "comment_count", -1);
        auto& latest = (*feed)["latest_comment_list"];
        if (latest.is_array())
            latest.erase(std::remove_if(latest.begin(), latest.end(), [&id](const nlohmann::json& row) { return textOf(row, "id") == id; }),
                         latest.end());
    }
    call.changed = true;
    return succeeded("", "删除成功");
}

} // namespace

std::int64_t commentNumber(const std::string& id)
{
    const auto dash = id.find('-');
    return countFromText(dash == std::string::npos ? id.substr(1) : id.substr(dash + 1));
}

void addFeedCommentMethods(WorldMethodTable& table)
{
    table["ReplyDongTai"] = comment;
    table["DongTaiDaShang"] = reward;
    table["GetDongTaiReplyList"] = commentList;
    table["DeleteDongTaiReply"] = deleteComment;
}

} // namespace devserver

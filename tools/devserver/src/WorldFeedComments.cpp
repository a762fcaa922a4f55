// The comments of feeds: commenting ("ReplyDongTai"), rewarding ("DongTaiDaShang", a reward is a
// comment too), the comment list ("GetDongTaiReplyList") and deleting one's own comment
// ("DeleteDongTaiReply"). Every comment is a row of "comments", the seed's and those made since; a
// deleted one stays as its tombstone ({"deleted"}).
#include "devserver/WorldFeeds.h"

#include "devserver/TextRules.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldMoney.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace devserver {
namespace {

nlohmann::json commentMissing() { return refused("8020", "评论不存在"); }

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

// Keeps `comment` on its feed, whose row counts it among its comments.
nlohmann::json addComment(WorldCall& call, nlohmann::json comment)
{
    call.world.put("comments", textOf(comment, "id")) = comment;
    call.changed = true;
    return comment;
}

std::optional<nlohmann::json> comment(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto feedId = call.field("dongtai_id");
    if (!liveFeed(call.world, feedId))
        return refused("8001", "动态已删除");
    const auto content = call.field("content");
    if (auto refusal = refusalOfText(content, textrules::kComment))
        return refusal;
    nlohmann::json answered;
    if (const auto replyId = call.field("reply_id"); !replyId.empty()) {
        const auto found = commentOf(call, replyId);
        if (!found || textOf(*found, "dongtai_id") != feedId)
            return commentMissing();
        answered = *found;
    }
    return succeeded(addComment(call, newComment(call, feedId, content, answered, false)), "评论成功");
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
    const auto* feed = liveFeed(call.world, feedId);
    if (!feed)
        return refused("8001", "动态已删除");
    const auto asked = amountAsked(call, "money", "请输入金额");
    if (const auto* refusal = std::get_if<nlohmann::json>(&asked))
        return *refusal;
    const auto money = std::get<Cents>(asked);
    const auto author = textOf(*feed, "user_token");
    if (author == call.field("token"))
        return refused("8020", "不能打赏自己");
    if (!giveFromBalance(call.world, *giver, call.field("token"), author, money, call.now))
        return refused(kCodeBalanceTooLow, "余额不足");
    const auto text = "打赏了" + textFromCents(money) + "元";
    return succeeded(commentAsARowShowsIt(addComment(call, newComment(call, feedId, text, nullptr, true))), "打赏成功");
}

// Every comment of a feed not deleted, newest first.
std::optional<nlohmann::json> commentList(WorldCall& call)
{
    const auto feedId = call.field("dongtai_id");
    if (!call.world.feed(feedId))
        return succeeded(nlohmann::json::array());
    if (feedDeleted(call.world, feedId))
        return refused("8001", "动态已删除");
    auto shown = nlohmann::json::array();
    for (const auto* comment : feedCommentRows(call.world, feedId))
        shown.push_back(*comment);
    return succeeded(std::move(shown));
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
    call.changed = true;
    return succeeded("", "删除成功");
}

} // namespace

nlohmann::json commentAsARowShowsIt(const nlohmann::json& comment)
{
    nlohmann::json shown = nlohmann::json::object();
    for (const char* field : {"id", "is_dashang", "reply_id", "replyer_token", "replyer_nickname", "to_user_nickname", "content"})
        shown[field] = textOf(comment, field);
    return shown;
}

std::vector<const nlohmann::json*> feedCommentRows(const WorldState& world, const std::string& feedId)
{
    std::vector<const nlohmann::json*> comments;
    for (const auto* comment : world.rowsBy(WorldIndex::CommentsByFeed, feedId))
        if (!comment->value("deleted", false))
            comments.push_back(comment);
    const auto order = [](const nlohmann::json* comment) { return std::pair(textOf(*comment, "create_time"), commentNumber(textOf(*comment, "id"))); };
    std::sort(comments.begin(), comments.end(), [&order](const nlohmann::json* a, const nlohmann::json* b) { return order(a) > order(b); });
    return comments;
}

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

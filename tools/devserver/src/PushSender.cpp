/*
 * Keeps a numbered outbox of custom messages per alias and serves it to clients that poll over
 * HTTP. sendCustomMessage appends, and /push/poll leads through answerPushRoute to messagesAfter,
 * which returns what is newer than the number the client names. Polling removes nothing, so asking
 * again with the same number can return the same messages. One mutex covers both sending and
 * reading.
 */
#include "devserver/PushSender.h"

#include "devserver/FormFields.h"
#include "devserver/WorldState.h"

#include <httplib.h>

namespace devserver {
namespace {

constexpr int kPushTaken = 200;
constexpr int kPushNoSuchRoute = 404;
constexpr int kPushNoAlias = 414;

} // namespace

void PushSender::sendCustomMessage(const std::string& alias, nlohmann::json userInfo)
{
    std::lock_guard lock(mutex_);
    auto& outbox = outboxes_[alias];
    outbox.messages.push_back({{"seq", ++outbox.lastSeq}, {"user_info", std::move(userInfo)}});
    // lastSeq is not wound back when the oldest message is dropped, so a client that falls behind
    // meets a gap in the numbers, not reused ones.
    if (outbox.messages.size() > kKeptPerAlias)
        outbox.messages.pop_front();
}

nlohmann::json PushSender::messagesAfter(const std::string& alias, std::int64_t after) const
{
    std::lock_guard lock(mutex_);
    auto messages = nlohmann::json::array();
    const auto outbox = outboxes_.find(alias);
    if (outbox == outboxes_.end())
        return messages;
    // With 4, 5 and 6 kept and `after` at 5, the answer holds message 6 alone.
    for (const auto& message : outbox->second.messages)
        if (message.value("seq", std::int64_t{0}) > after)
            messages.push_back(message);
    return messages;
}

nlohmann::json answerPushRoute(const PushSender& sender, std::string_view route, const PushFields& field)
{
    if (route != "/poll")
        return {{"code", kPushNoSuchRoute}};
    const auto alias = field("alias");
    if (alias.empty())
        return {{"code", kPushNoAlias}};
    return {{"code", kPushTaken}, {"messages", sender.messagesAfter(alias, countFromText(field("after")))}};
}

void addPushRoutes(httplib::Server& server, const PushSender& sender)
{
    server.Post("/push/poll", [&sender](const httplib::Request& request, httplib::Response& response) {
        const auto field = [&request](const char* key) { return formField(request, key); };
        response.set_content(answerPushRoute(sender, "/poll", field).dump(), "application/json; charset=utf-8");
    });
}

} // namespace devserver

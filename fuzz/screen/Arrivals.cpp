/*
 * Turns a seed file into lists of messages and pushes, then replays entries of them into the chat
 * service and the app delegate. deliver() draws from one byte provider to pick an entry, and
 * deliverMessage() or deliverPush() goes on drawing from it to change that entry, so the order of
 * the reads decides what an input means. Both resolve role names through account().
 * deliverHistory() and dataFrom() use the same seeds without any bytes.
 */
#include "screen/Arrivals.h"

#include "screen/ReplyMutator.h"

#include "AppDelegate.h"
#include "KvrServiceAccounts.h"

#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"

#include <algorithm>
#include <map>

namespace fuzz {
namespace {

constexpr int kMaxArrivals = 3;

} // namespace

Arrivals Arrivals::load(const std::filesystem::path& file)
{
    Arrivals arrivals;
    const auto text = ns::Files::read(file);
    const auto seeds = text ? ns::JsonReader::parse(*text) : nlohmann::json();
    // An unread file leaves a null JSON value here and ends as an object with no seeds and an
    // empty peer_.
    if (!seeds.is_object())
        return arrivals;
    arrivals.peer_ = seeds.value("peer", std::string());
    for (const auto& message : seeds.value("messages", nlohmann::json::array())) {
        auto content = message.value("content", nlohmann::json::object());
        // Written once at load, since each delivery hands the mutator both the JSON and its text.
        // It has to come before content is moved from below.
        auto written = ReplyMutator::written(content);
        arrivals.messages_.push_back(
            {message.value("from", std::string()), message.value("team", std::string()), std::move(content), std::move(written)});
    }
    for (const auto& push : seeds.value("pushes", nlohmann::json::array()))
        arrivals.pushes_.push_back(push);
    return arrivals;
}

bool Arrivals::deliver(FuzzedDataProvider& bytes, GrowthBudget& growth, const std::function<void()>& beforePush) const
{
    bool changed = false;
    const int count = bytes.ConsumeIntegralInRange(0, kMaxArrivals);
    for (int i = 0; i < count; ++i) {
        // The bool is read before the emptiness test, so it is consumed even without pushes. True
        // with no pushes falls through to a message; false with no messages delivers nothing this
        // turn.
        if (bytes.ConsumeBool() && !pushes_.empty()) {
            const auto& push = pushes_[bytes.ConsumeIntegralInRange<std::size_t>(0, pushes_.size() - 1)];
            beforePush();
            // The call stands left of the || so that it still runs once changed is true.
            changed = deliverPush(push, bytes, growth) || changed;
        } else if (!messages_.empty())
            changed = deliverMessage(messages_[bytes.ConsumeIntegralInRange<std::size_t>(0, messages_.size() - 1)], bytes, growth) || changed;
    }
    return changed;
}

bool Arrivals::deliverMessage(const Message& message, FuzzedDataProvider& bytes, GrowthBudget& growth) const
{
    // "peer" is not in account()'s table, so it resolves to peer_.
    const auto from = account(bytes.ConsumeBool() ? std::string("peer") : message.from);
    ReplyMutator mutator(bytes, growth);
    const auto content = mutator.mutated(message.content, message.text);
    const svc::im::Session session = message.team.empty() ? svc::im::Session{from, svc::im::SessionType::P2P}
                                                          : svc::im::Session{message.team, svc::im::SessionType::Team};
    svc::im::ChatServer(svc::im::ChatClient::sharedClient()).deliverCustom(session, from, content);
    return mutator.changed();
}

bool Arrivals::deliverPush(const nlohmann::json& push, FuzzedDataProvider& bytes, GrowthBudget& growth) const
{
    auto seed = push;
    // Works on the copy, before mutation, so that a payload left unchanged names an account rather
    // than a role.
    if (const auto chatter = seed.find("ConversationChatter"); chatter != seed.end() && chatter->is_string())
        *chatter = account(chatter->get<std::string>());
    ReplyMutator mutator(bytes, growth);
    const auto payload = mutator.mutatedDocument(seed);
    // Mutation may replace the whole document; what is no longer an object reaches neither
    // handler, but still reports its change.
    if (!payload.is_object())
        return mutator.changed();
    auto& delegate = kvr::AppDelegate::shared();
    delegate.didReceiveRemoteNotification(payload, nullptr);
    delegate.networkDidReceiveMessage(payload);
    return mutator.changed();
}

void Arrivals::deliverHistory(const svc::im::Session& session) const
{
    const bool team = session.sessionType == svc::im::SessionType::Team;
    svc::im::ChatServer server(svc::im::ChatClient::sharedClient());
    // A team session takes messages with a team, a P2P one those without; the team's id is not
    // compared with the session's.
    for (const auto& message : messages_)
        if (message.from == "peer" && message.team.empty() != team)
            server.deliverCustom(session, peer_, message.text);
}

nlohmann::json Arrivals::dataFrom(const std::string& role) const
{
    // Only the first match counts: if it lacks "data", later messages from the role are not tried.
    const auto message = std::find_if(messages_.begin(), messages_.end(), [&role](const Message& candidate) { return candidate.from == role; });
    const auto data = message != messages_.end() && message->content.is_object() ? message->content.value("data", nlohmann::json()) : nlohmann::json();
    return data.is_object() ? data : nlohmann::json::object();
}

std::string Arrivals::account(const std::string& role) const
{
    using kvr::KvrSystemAccount;
    static const std::map<std::string, KvrSystemAccount> roles{
        {"GrabOrderNotice", KvrSystemAccount::GrabOrderNotice}, {"OrderRequest", KvrSystemAccount::OrderRequest},
        {"OrderStatus", KvrSystemAccount::OrderStatus},         {"SystemNotice", KvrSystemAccount::SystemNotice},
        {"OfficialNotice", KvrSystemAccount::OfficialNotice},   {"OneYuanGrab", KvrSystemAccount::OneYuanGrab},
        {"CombinedNotice", KvrSystemAccount::CombinedNotice},
    };
    const auto found = roles.find(role);
    return found == roles.end() ? peer_ : kvr::KvrServiceAccounts::accountId(found->second);
}

} // namespace fuzz

/*
 * Asks a push service for new messages over and over and feeds what comes back into the app's push
 * client. start() parks one link in a function-local static, and a tick that re-arms itself
 * decides whether to poll. The tick, the poll and its answer all work on the same alias, message
 * number and pause. Timers and requests hold the link weakly, so dropping the static ends the
 * loop.
 */
#include "shell/PushServiceLink.h"

#include "shell/ServiceFormPost.h"

#include "dispatch/MainQueue.h"
#include "foundation/JsonFields.h"
#include "foundation/Log.h"
#include "services/push/PushClient.h"

namespace kvr::shell {
namespace {

std::shared_ptr<PushServiceLink>& runningPushLink()
{
    static std::shared_ptr<PushServiceLink> link;
    return link;
}

constexpr int kPollTaken = 200;

} // namespace

PushServiceLink::PushServiceLink(std::string endpoint) : endpoint_(std::move(endpoint)) {}

void PushServiceLink::start(std::string endpoint)
{
    // The link has to be owned by a shared_ptr before its first tick is scheduled, because
    // scheduleTick() relies on weak_from_this().
    runningPushLink() = std::make_shared<PushServiceLink>(std::move(endpoint));
    runningPushLink()->scheduleTick();
}

void PushServiceLink::stop() { runningPushLink().reset(); }

void PushServiceLink::scheduleTick()
{
    gcd::after(kPollSeconds, [weak = weak_from_this()] {
        if (const auto link = weak.lock()) {
            link->tick();
            link->scheduleTick();
        }
    });
}

void PushServiceLink::tick()
{
    const auto& alias = svc::push::PushClient::shared().alias();
    if (alias != alias_) {
        // Another account, or none: its messages are counted from its first.
        alias_ = alias;
        lastSeq_ = 0;
    }
    // One poll at a time: a second one sent before the answer would ask for the same messages
    // again.
    if (alias_.empty() || polling_ || gcd::mainQueue().now() < quietUntil_)
        return;
    poll();
}

void PushServiceLink::poll()
{
    polling_ = true;
    ServiceFormPost::post(endpoint_, "/poll", {{"alias", alias_}, {"after", std::to_string(lastSeq_)}},
                          [weak = weak_from_this(), alias = alias_](const std::optional<nlohmann::json>& answer) {
                              const auto link = weak.lock();
                              if (!link)
                                  return;
                              // Cleared before the answer is judged, so that a failed poll does
                              // not block the later ones.
                              link->polling_ = false;
                              if (!answer || ns::json::integerAt(*answer, "code") != kPollTaken) {
                                  KVR_LOGW("push: the service did not answer the poll");
                                  link->quietUntil_ = gcd::mainQueue().now() + kRetrySeconds;
                                  return;
                              }
                              const auto messages = answer->find("messages");
                              if (messages != answer->end() && messages->is_array())
                                  link->deliver(alias, *messages);
                          });
}

void PushServiceLink::deliver(const std::string& alias, const nlohmann::json& messages)
{
    if (alias != alias_)
        return; // the account changed meanwhile
    auto& client = svc::push::PushClient::shared();
    svc::push::PushServer server(client);
    for (const auto& message : messages) {
        const auto seq = ns::json::integerAt(message, "seq");
        // With lastSeq_ at 7, a message numbered 7 or without a number is skipped and 8 is taken.
        if (!seq || *seq <= lastSeq_)
            continue;
        // Moved on before the delivery, so a message the client refuses is logged once and not
        // asked for again.
        lastSeq_ = *seq;
        const auto* userInfo = ns::json::fieldAt(message, "user_info");
        if (!userInfo || !server.deliverCustomMessage(*userInfo))
            KVR_LOGW("push: message {} of the service is no custom message", lastSeq_);
    }
}

} // namespace kvr::shell

/*
 * Holds the registration state of one shared push client and passes deliveries from the service
 * side to the app's delegate. Registering may put the phone's notification question, whose answer
 * is stored and ends the asking. Tag changes are applied at once and confirmed later, while
 * deliveries are checked first and then posted to the main queue.
 */
#include "services/push/PushClient.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "ui/SystemQuestion.h"

namespace svc::push {
namespace {

std::unique_ptr<PushClient>& sharedInstance()
{
    static std::unique_ptr<PushClient> instance;
    return instance;
}

} // namespace

PushClient& PushClient::shared()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<PushClient>();
    return *instance;
}

void PushClient::resetShared()
{
    // Withdrawn while the client still holds the question, since the pointer goes away with the
    // client.
    if (auto& instance = sharedInstance())
        ui::withdrawSystemQuestion(instance->question_);
    sharedInstance().reset();
}

void PushClient::registerForRemoteNotificationTypes(unsigned types)
{
    notificationTypes_ = types;
    // Tests whether there is an answer, not what it is: a stored refusal also stops the question
    // from being put again.
    if (notificationsAllowed_ || ui::askedAhead(ui::PrivacyService::Notifications))
        return;
    gcd::async([] {
        // Looked up and checked again on the later turn: the client may have been reset or
        // answered meanwhile, or an earlier registration may already show its question.
        auto& client = shared();
        if (client.notificationsAllowed_ || (client.question_ && client.question_->isVisible()))
            return;
        client.question_ = ui::askSystemQuestion(ui::PrivacyService::Notifications,
                                                 [](bool allowed) { shared().answerNotificationQuestion(allowed); });
    });
}

void PushClient::answerNotificationQuestion(bool allowed)
{
    notificationsAllowed_ = allowed;
    ui::keepSystemAnswer(ui::PrivacyService::Notifications, allowed);
    ui::withdrawSystemQuestion(question_);
    question_.reset();
}

void PushClient::setupWithOption(const nlohmann::json& launchOptions, const std::string& appKey,
                                 const std::string& channel, bool apsForProduction)
{
    started_ = true;
    appKey_ = appKey;
    channel_ = channel;
    production_ = apsForProduction;
    if (launchOptions.is_object() && !launchOptions.empty())
        KVR_LOGD("push client started with {} launch options", launchOptions.size());
}

void PushClient::setTags(const std::set<std::string>& tags, const std::string& alias, TagsAliasCallback callback)
{
    // An injected code applies to one call only, then the next is accepted again.
    const int result = std::exchange(nextTagsResult_, 0);
    // A refused change keeps the old tags and alias, yet the callback still receives the requested
    // ones.
    if (result == 0) {
        tags_ = tags;
        alias_ = alias;
    }
    if (callback)
        gcd::async([callback = std::move(callback), result, tags, alias] { callback(result, tags, alias); });
}

bool PushServer::deliverRemoteNotification(const nlohmann::json& payload, Handled handled)
{
    if (!payload.is_object()) {
        KVR_LOGW("push payload ignored: not a dictionary");
        return false;
    }
    // The block holds the delegate weakly and does not touch the client. If the delegate is gone
    // by then, `handled` is not called.
    gcd::async([delegate = client_.delegate_, payload, handled = std::move(handled)] {
        if (auto alive = delegate.lock()) {
            const auto reason = alive->didReceiveRemoteNotification(payload);
            if (handled)
                handled(reason);
        }
    });
    // True means the delivery was posted, not that the app took it.
    return true;
}

bool PushServer::deliverCustomMessage(const nlohmann::json& userInfo, Handled handled)
{
    // The order matters: a constant JSON object must not be subscripted with a key it lacks, so
    // contains() comes first.
    if (!userInfo.is_object() || !userInfo.contains("extras") || !userInfo["extras"].is_object()) {
        KVR_LOGW("push custom message ignored: no \"extras\" dictionary");
        return false;
    }
    gcd::async([delegate = client_.delegate_, userInfo, handled = std::move(handled)] {
        if (auto alive = delegate.lock()) {
            const auto reason = alive->didReceiveCustomMessage(userInfo);
            if (handled)
                handled(reason);
        }
    });
    return true;
}

} // namespace svc::push

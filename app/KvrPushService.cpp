/*
 * Sets the push client's tags and alias from the current session: a guest is sent to the clearing
 * call, while a user is registered under one fixed tag with the session token as alias.
 */
#include "KvrPushService.h"

#include "MySelfSingleton.h"

#include "services/push/PushClient.h"

namespace kvr {

KvrPushService& KvrPushService::shared()
{
    static KvrPushService instance;
    return instance;
}

void KvrPushService::setTagsAndAlias()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (session.isGuest()) {
        clearTagsAndAlias();
        return;
    }
    svc::push::PushClient::shared().setTags({"iOS"}, session.user_token(),
                                            [this](int code, const std::set<std::string>& tags, const std::string& alias) {
                                                tagsAliasCallback(code, tags, alias);
                                            });
}

// Clearing is a registration with an empty tag set and an empty alias, with no callback.
void KvrPushService::clearTagsAndAlias() { svc::push::PushClient::shared().setTags({}, "", nullptr); }

void KvrPushService::tagsAliasCallback(int /*resultCode*/, const std::set<std::string>& /*tags*/,
                                       const std::string& /*alias*/)
{
}

} // namespace kvr

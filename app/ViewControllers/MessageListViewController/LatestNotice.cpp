/*
 * Two lookups that yield notice data or nothing: one digs it out of an account's recent session,
 * the other unpacks it from an in-app notification. Neither throws on a payload of the wrong kind;
 * the caller gets an empty optional.
 */
#include "ViewControllers/MessageListViewController/LatestNotice.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "ViewControllers/MessageListViewController/MessageListViewModel.h"

#include "foundation/Log.h"

#include <algorithm>
#include <any>

namespace kvr {

std::optional<nlohmann::json> latestNoticeData(const std::vector<svc::im::RecentSession>& recents, KvrSystemAccount account,
                                               int attachmentType)
{
    const auto accountId = KvrServiceAccounts::accountId(account);
    const auto recent = std::find_if(recents.begin(), recents.end(),
                                     [&](const auto& entry) { return entry.session.sessionId == accountId; });
    if (recent == recents.end() || !recent->lastMessage)
        return std::nullopt;
    // A message without an attachment gives a null pointer here, as does another attachment class,
    // and both end in the logged branch below.
    const auto* attachment = dynamic_cast<const ZIZEDataAttachment*>(recent->lastMessage->attachment().get());
    if (recent->lastMessage->messageType != svc::im::MessageType::Custom || !attachment || attachment->type() != attachmentType) {
        KVR_LOGI("the newest message of the notice account is no notice of type {}", attachmentType);
        return std::nullopt;
    }
    // Goes through the row model so that the data is the same as what the list's own row holds.
    return MessageListViewModel(*recent).extDic;
}

std::optional<nlohmann::json> noticeDictionary(const ns::Notification& notification)
{
    // The pointer form of any_cast returns null for another type instead of throwing. JSON that is
    // not an object, such as an array, is refused as well.
    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
    if (object && object->is_object())
        return *object;
    KVR_LOGW("{} without a dictionary dropped", notification.name);
    return std::nullopt;
}

} // namespace kvr

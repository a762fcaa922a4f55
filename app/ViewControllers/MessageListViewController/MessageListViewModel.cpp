/*
 * Turns one recent IM session into the texts, avatar address and flags of a list row, all within
 * the constructor. The last message is read in steps that feed each other through the row's
 * fields: a service notice may first swap the field source `extDic`, then peer and team fields are
 * taken from it. The static preview functions work from the message alone, so they do not see that
 * swap. Missing or wrong-typed fields end as empty texts or fallback labels.
 */
#include "ViewControllers/MessageListViewController/MessageListViewModel.h"

#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"
#include "Vender/CloudMessage/KvrMessage/ZIZEChartletAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"

#include "services/im/ChatClient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kvr {
namespace {

/// The custom attachment types of the service's notices, whose data carries the row's text.
constexpr std::array kListNoticeTypes{KvrQiangDanAttachment::kType, KvrOrderNoticeAttachment::kType,
                                      KvrSystemNoticeAttachment::kType, KvrOfficialNoticeAttachment::kType,
                                      KvrOneYuanQiangAttachment::kType};

/// The text of the scalar under `key` ("1" for true); none for anything else.
std::optional<std::string> listFieldText(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : KvrModelMapper::textOfScalar(*found);
}

// Null for a message that is not custom, has no attachment or carries another attachment class.
// The pointer is borrowed from the message, so it must not be kept beyond it.
const ZIZEDataAttachment* listDataAttachment(const svc::im::Message& message)
{
    if (message.messageType != svc::im::MessageType::Custom)
        return nullptr;
    return dynamic_cast<const ZIZEDataAttachment*>(message.attachment().get());
}

bool isListNotice(const ZIZEDataAttachment& attachment)
{
    return std::find(kListNoticeTypes.begin(), kListNoticeTypes.end(), attachment.type()) != kListNoticeTypes.end();
}

std::string customMessageContent(const svc::im::Message& message)
{
    if (dynamic_cast<const ZIZEChartletAttachment*>(message.attachment().get()))
        return "[表情]";
    const auto* attachment = listDataAttachment(message);
    if (!attachment)
        return {};
    // Looks only at the attachment type, not at the sending account, so a notice type from an
    // ordinary session also shows its `msg`.
    if (isListNotice(*attachment))
        return listFieldText(attachment->ext, "msg").value_or("");
    switch (attachment->type()) {
    case KvrUserCardAttachment::kType: return "[名片]";
    case KvrRedEnvelopeAttachment::kType: return "[红包]";
    case KvrAudioSessionAttachment::kType: return "[语音通话]";
    // An unlisted type gives an empty preview, not the unknown-message label.
    default: return {};
    }
}

std::string plainMessageContent(const svc::im::Message& message)
{
    using Type = svc::im::MessageType;
    switch (message.messageType) {
    case Type::Text: return message.text;
    case Type::Image: return "[图片]";
    case Type::Audio: return "[语音]";
    case Type::Video: return "[视频]";
    case Type::Location: return "[位置]";
    case Type::File: return "[文件]";
    case Type::Tip: return "[提醒消息]";
    case Type::Custom: return customMessageContent(message);
    // `messageContent` diverts notifications before calling here; this case only completes the
    // switch.
    case Type::Notification: break;
    }
    return "[未知消息]";
}

// -1 stands for a missing or non-integer field, or for content that is no object, so callers fall
// to their default branch.
int notificationNumber(const nlohmann::json& content, const char* key)
{
    const auto found = content.is_object() ? content.find(key) : content.end();
    return found != content.end() && found->is_number_integer() ? found->get<int>() : -1;
}

} // namespace

// `conversationId` reads the member `session`, not the moved-from parameter, which relies on
// `session` being declared first.
MessageListViewModel::MessageListViewModel(svc::im::RecentSession recentSession)
    : session(std::move(recentSession)), conversationId(session.session.sessionId)
{
    unreadCount = session.unreadCount;
    if (const auto& message = session.lastMessage) {
        extDic = message->remoteExt;
        // Must follow `unreadCount`, which it tests, and precede the `extDic` reads below, because
        // it may replace `extDic`.
        readNotice(*message);
        detailText = messageContent(*message);
        lastTimeText = lastMessageTime(message);
        notifyType = listFieldText(extDic, "notify_type");
        token = listFieldText(extDic, "token");
        isAdmin = listFieldText(extDic, "is_admin_send") == "1";
        readPeer(*message);
        // Needs `nameTo` and `avatarTo` from `readPeer` for a one-to-one chat.
        readTeamOrPerson(*message);
    }
    // Runs last so that a draft overrides the message preview, and also for a session without a
    // last message.
    readDraft();
}

void MessageListViewModel::readNotice(const svc::im::Message& message)
{
    // Only the service's own accounts send notices; from anyone else the attachment is a plain row.
    const auto* attachment = listDataAttachment(message);
    if (!attachment || !isListNotice(*attachment) || !KvrServiceAccounts::accountOfId(conversationId))
        return;
    extDic = attachment->ext;
    // With 3 unread the row is pinned and cannot be deleted; with 0 it is unpinned and can be.
    canDelete = unreadCount <= 0;
    shouldStick = unreadCount > 0;
}

void MessageListViewModel::readPeer(const svc::im::Message& message)
{
    const auto& ownToken = MySelfSingleton::sharedInstance().user_token();
    // Without the empty check, a message with an empty sender would count as the user's own when
    // no token is set.
    const bool sentByUser = !ownToken.empty() && message.from == ownToken;
    // The row shows the other side: if the user wrote last, the peer is in the `To` fields,
    // otherwise in the plain ones.
    avatarTo = listFieldText(extDic, sentByUser ? "avatarTo" : "avatar");
    // The remark name belongs to the peer of the chat, whoever wrote the last message.
    nameTo = KvrNestUtility::getAliasNameWithUserToken(conversationId, listFieldText(extDic, sentByUser ? "nameTo" : "name"));
}

void MessageListViewModel::readTeamOrPerson(const svc::im::Message& message)
{
    switch (message.session.sessionType) {
    case svc::im::SessionType::Team: {
        const auto team = svc::im::ChatClient::sharedClient().teamManager().teamById(conversationId);
        // A team the client does not know counts as having notifications off.
        isPushNotificationEnabled = team && team->notifyForNewMsg;
        avatarImageViewRadius = kTeamAvatarRadius;
        avatarUrl = listFieldText(extDic, "groupAvatar").value_or("");
        nameText = listFieldText(extDic, "nameTo").value_or("");
        groupToken = listFieldText(extDic, "grouptoken");
        break;
    }
    case svc::im::SessionType::P2P:
        isPushNotificationEnabled = true;
        nameText = nameTo.value_or("");
        // The suffix is added only to a real address; an empty one would become a bare query
        // string.
        avatarUrl = avatarTo && !avatarTo->empty() ? *avatarTo + kAvatarThumbnailSuffix : std::string();
        break;
    // Name and avatar stay empty here, with the default radius and notifications on.
    case svc::im::SessionType::ChatRoom:
        break;
    }
}

void MessageListViewModel::readDraft()
{
    if (const auto draft = KvrRecordStore::draft(conversationId)) {
        detailText = std::string(kDraftMark) + " " + *draft;
        haveDraft = true;
    }
}

std::string MessageListViewModel::messageContent(const svc::im::Message& message)
{
    if (message.messageType == svc::im::MessageType::Notification)
        return notificationMessageContent(message);
    auto text = plainMessageContent(message);
    if (message.session.sessionType == svc::im::SessionType::P2P || listFieldText(message.remoteExt, "is_admin_send") == "1")
        return text;
    const auto name = listFieldText(message.remoteExt, "name").value_or("");
    // In a group, "Li" sending an image gives "Li : [图片]"; without a name the whole preview is
    // empty, even if there is text.
    return name.empty() ? std::string() : name + " : " + text;
}

std::string MessageListViewModel::notificationMessageContent(const svc::im::Message& message)
{
    const auto* notification = dynamic_cast<const svc::im::NotificationObject*>(message.messageObject.get());
    const auto content = notification ? notification->content : nlohmann::json();
    switch (notificationNumber(content, "type")) {
    // A `callType` that is missing or not 1 is shown as a video chat.
    case 2: return notificationNumber(content, "callType") == 1 ? "[网络通话]" : "[视频聊天]";
    case 1: {
        const auto team = svc::im::ChatClient::sharedClient().teamManager().teamById(message.session.sessionId);
        // An unknown team is worded like a normal one.
        return !team || team->type == svc::im::TeamType::Normal ? "[讨论组信息更新]" : "[群信息更新]";
    }
    default: return "[未知消息]";
    }
}

std::string MessageListViewModel::lastMessageTime(const svc::im::MessagePtr& message)
{
    // A time the service cannot have sent (not a number, beyond any date) shows no text.
    if (!message || !std::isfinite(message->timestamp) || std::abs(message->timestamp) > 1e15)
        return {};
    // The bound checked above keeps this cast within 64 bits; any fraction is dropped.
    return category::formattedTimeFromTimeInterval(static_cast<std::int64_t>(message->timestamp));
}

} // namespace kvr

#pragma once
// One row of the conversation list, made from a recent session: the peer's or the team's name and
// avatar, the preview of the newest message (or the chat's draft), its time and unread count, and
// the fields a tap is routed by. A notice from one of the service's own accounts reads its sender
// fields from the notice's data, stays on top while unread and cannot be deleted until read; the
// same attachment from any other session is an ordinary row. Never fails: missing or wrong-typed
// fields give empty texts.
#include "services/im/Message.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace kvr {

class MessageListViewModel {
public:
    static constexpr double kTeamAvatarRadius = 27;
    static constexpr double kPersonAvatarRadius = 5;
    static constexpr const char* kDraftMark = "[草稿]";
    /// The image store's 160 x 160 thumbnail of a person's avatar.
    static constexpr const char* kAvatarThumbnailSuffix = "?imageView2/0/w/160/h/160";

    explicit MessageListViewModel(svc::im::RecentSession recentSession);

    /// The preview text of `message`.
    static std::string messageContent(const svc::im::Message& message);
    /// The preview of a notification message (team or call notices).
    static std::string notificationMessageContent(const svc::im::Message& message);
    /// "HH:mm", "昨天", "前天" or "MM-dd"; empty without a message.
    static std::string lastMessageTime(const svc::im::MessagePtr& message);

    svc::im::RecentSession session;
    std::string conversationId;
    /// The notice's data for a notice of a service account, else the last message's remote
    /// extension (null when it has none).
    nlohmann::json extDic;
    std::optional<std::string> notifyType;
    /// The sender's user token as the sender wrote it.
    std::optional<std::string> token;
    bool isAdmin = false;
    std::optional<std::string> nameTo;
    std::optional<std::string> avatarTo;
    std::string nameText;
    std::string avatarUrl;
    double avatarImageViewRadius = kPersonAvatarRadius;
    std::optional<std::string> groupToken;
    bool isPushNotificationEnabled = true;
    std::string detailText;
    std::string lastTimeText;
    std::int64_t unreadCount = 0;
    bool haveDraft = false;
    bool shouldStick = false;
    bool canDelete = true;

private:
    void readNotice(const svc::im::Message& message);
    void readPeer(const svc::im::Message& message);
    void readTeamOrPerson(const svc::im::Message& message);
    void readDraft();
};

} // namespace kvr

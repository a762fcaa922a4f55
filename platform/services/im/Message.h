#pragma once
// One IM message: its kind, session, sender, text or content object, settings, push text, the
// sender's remote extension, direction and delivery state. Shared: the client updates the instance
// the app sent while it is delivered.
#include "services/im/ChatTypes.h"
#include "services/im/MessageObjects.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace svc::im {

class Message {
public:
    /// A new outgoing message; the client fills id, session, sender and time when it is sent.
    static std::shared_ptr<Message> makeText(std::string text);
    static std::shared_ptr<Message> makeWithObject(std::shared_ptr<MessageObject> object);
    static std::shared_ptr<Message> makeCustom(std::shared_ptr<CustomAttachment> attachment);

    std::string messageId;
    MessageType messageType = MessageType::Text;
    Session session;
    std::string from;
    std::string text;
    std::shared_ptr<MessageObject> messageObject;
    MessageSetting setting;
    std::string apnsContent;
    nlohmann::json remoteExt; ///< a JSON object, or null when the sender gave none
    bool isOutgoingMsg = false;
    DeliveryState deliveryState = DeliveryState::Delivered;
    AttachmentDownloadState attachmentDownloadState = AttachmentDownloadState::Downloaded;
    bool isPlayed = false;     ///< a voice message the user listened to
    bool isRemoteRead = false; ///< read by the peer
    double timestamp = 0; ///< seconds since 1970

    /// The custom attachment, when this is a decoded custom message.
    std::shared_ptr<CustomAttachment> attachment() const;
};

using MessagePtr = std::shared_ptr<Message>;

struct RecentSession {
    Session session;
    MessagePtr lastMessage; ///< none once every message of the session was deleted
    int unreadCount = 0;
};

} // namespace svc::im

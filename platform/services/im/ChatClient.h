#pragma once
// The IM client of one device: set-up (application key, push certificate, profile hosting,
// custom-content decoder, push token and preferences) and the managers the app talks to. Every
// event and completion arrives on the main queue.
#include "services/im/ChatContext.h"
#include "services/im/ChatManager.h"
#include "services/im/ConversationManager.h"
#include "services/im/LoginManager.h"
#include "services/im/MediaManager.h"
#include "services/im/NetCallManager.h"
#include "services/im/RTSManager.h"
#include "services/im/ResourceManager.h"
#include "services/im/SystemNotificationManager.h"
#include "services/im/TeamManager.h"
#include "services/im/UserManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace svc::im {

class ChatClient {
public:
    ChatClient() = default;
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    static ChatClient& sharedClient();
    /// Drops the shared client (tests).
    static void resetSharedClient();

    /// Whether the service keeps user profiles for the app (on by default).
    void setHostUserInfos(bool host) { hostUserInfos_ = host; }
    bool hostUserInfos() const { return hostUserInfos_; }

    void registerWithAppKey(const std::string& appKey, const std::string& apnsCername);
    const std::string& appKey() const { return appKey_; }
    const std::string& apnsCername() const { return apnsCername_; }

    /// Decoder of custom message content; without one every custom message is unsupported.
    void registerCustomDecoder(std::shared_ptr<CustomAttachmentDecoder> decoder);

    /// The device's push token, for the service's own pushes.
    void updateApnsToken(std::string token) { apnsToken_ = std::move(token); }
    const std::string& apnsToken() const { return apnsToken_; }

    PushSetting currentPushSetting() const { return pushSetting_; }
    void updatePushSetting(const PushSetting& setting, std::function<void(const std::optional<Error>&)> completion);

    LoginManager& loginManager() { return login_; }
    ChatManager& chatManager() { return chat_; }
    ConversationManager& conversationManager() { return conversations_; }
    UserManager& userManager() { return users_; }
    TeamManager& teamManager() { return teams_; }
    SystemNotificationManager& systemNotificationManager() { return systemNotifications_; }
    ResourceManager& resourceManager() { return resources_; }
    MediaManager& mediaManager() { return media_; }
    NetCallManager& netCallManager() { return netCall_; }
    RTSManager& rtsManager() { return rts_; }

private:
    friend class ChatServer;

    ChatContext context_;
    LoginManager login_{context_};
    ConversationManager conversations_{context_};
    ChatManager chat_{context_, conversations_};
    UserManager users_{context_};
    TeamManager teams_{context_};
    SystemNotificationManager systemNotifications_;
    ResourceManager resources_;
    MediaManager media_;
    NetCallManager netCall_;
    RTSManager rts_;

    bool hostUserInfos_ = true;
    std::string appKey_;
    std::string apnsCername_;
    std::string apnsToken_;
    PushSetting pushSetting_{.type = 1};
};

} // namespace svc::im

#pragma once
// The push service's client on this device: start with the application key and channel, the
// notification kinds, the device token, tags and alias, and the delivery of remote notifications
// and custom messages to the handler the app installs. Everything reaches the app on the main queue.
#include "ui/AlertView.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace svc::push {

enum NotificationType : unsigned { Badge = 1U << 0, Sound = 1U << 1, Alert = 1U << 2 };

/// Why the app dropped a push it was handed; nothing when it took it.
using DropReason = std::optional<std::string>;

class PushDelegate {
public:
    virtual ~PushDelegate() = default;
    /// A remote notification's payload (a JSON object).
    virtual DropReason didReceiveRemoteNotification(const nlohmann::json& /*payload*/) { return std::nullopt; }
    /// A custom message of the push service: its user info, whose "extras" is a JSON object.
    virtual DropReason didReceiveCustomMessage(const nlohmann::json& /*userInfo*/) { return std::nullopt; }
};

class PushClient {
public:
    using TagsAliasCallback = std::function<void(int resultCode, const std::set<std::string>& tags, const std::string& alias)>;

    static PushClient& shared();
    /// A fresh client (tests); its question, if it still shows, is taken back.
    static void resetShared();

    void setupWithOption(const nlohmann::json& launchOptions, const std::string& appKey, const std::string& channel,
                         bool apsForProduction);
    /// The kinds of notice the app shows. On a device not yet asked, the first registration puts
    /// the phone's question, on the main queue's next turn.
    void registerForRemoteNotificationTypes(unsigned types);
    /// The person's answer about notices; nothing while not asked.
    std::optional<bool> notificationsAllowed() const { return notificationsAllowed_; }
    /// The person's answer, on the question or ahead of it (a script): kept, and the question taken back.
    void answerNotificationQuestion(bool allowed);
    void registerDeviceToken(std::string deviceToken) { deviceToken_ = std::move(deviceToken); }
    /// Replaces the device's tags and alias (an empty set and alias clear them); the service's
    /// answer reaches `callback` when one is given.
    void setTags(const std::set<std::string>& tags, const std::string& alias, TagsAliasCallback callback);
    /// The app hands over each remote notification it handled, as the service expects.
    void handleRemoteNotification(const nlohmann::json& payload) { handled_.push_back(payload); }

    void setDelegate(std::weak_ptr<PushDelegate> delegate) { delegate_ = std::move(delegate); }
    /// Whether something on the device takes what the service delivers.
    bool hasDelegate() const { return !delegate_.expired(); }

    bool isStarted() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    const std::string& channel() const { return channel_; }
    bool isProduction() const { return production_; }
    unsigned notificationTypes() const { return notificationTypes_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::set<std::string>& tags() const { return tags_; }
    const std::string& alias() const { return alias_; }
    const std::vector<nlohmann::json>& handledNotifications() const { return handled_; }

private:
    friend class PushServer;

    std::weak_ptr<PushDelegate> delegate_;
    bool started_ = false;
    std::string appKey_;
    std::string channel_;
    bool production_ = false;
    unsigned notificationTypes_ = 0;
    std::optional<bool> notificationsAllowed_;
    ui::AlertViewPtr question_;
    std::string deviceToken_;
    std::set<std::string> tags_;
    std::string alias_;
    std::vector<nlohmann::json> handled_;
    int nextTagsResult_ = 0;
};

/// The push service's side, driven by tests and the shell.
class PushServer {
public:
    explicit PushServer(PushClient& client) : client_(client) {}

    /// Hears, once the app handled a delivery, why it dropped it (nothing when it took it).
    using Handled = std::function<void(const DropReason& reason)>;

    /// Sends a remote notification; a payload that is not a JSON object is ignored (false).
    bool deliverRemoteNotification(const nlohmann::json& payload, Handled handled = {});
    /// Sends a custom message; user info without an "extras" object is ignored (false).
    bool deliverCustomMessage(const nlohmann::json& userInfo, Handled handled = {});
    /// The next tag and alias registration is answered with `code` (0 accepted).
    void answerNextTagsWith(int code) { client_.nextTagsResult_ = code; }

private:
    PushClient& client_;
};

} // namespace svc::push

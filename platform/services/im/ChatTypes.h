#pragma once
// The records of the IM client: sessions, errors, message settings, users, teams, recent sessions
// and the account's push preferences.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace svc::im {

enum class SessionType { P2P = 0, Team = 1, ChatRoom = 2 };

struct Session {
    std::string sessionId;
    SessionType sessionType = SessionType::P2P;

    bool operator==(const Session&) const = default;
};

/// Error codes are the service's numbers (301 frozen account, 302 and 417 failed automatic login, ...).
struct Error {
    int code = 0;
    std::string message;
};

namespace errors {
constexpr int kNotLoggedIn = 1000;
constexpr int kInvalidArgument = 414;
constexpr int kAccountFrozen = 301;
} // namespace errors

/// Per-message switches; all on by default.
struct MessageSetting {
    bool syncEnabled = true;       ///< copied to the sender's other devices
    bool apnsEnabled = true;       ///< pushed to an offline receiver
    bool apnsWithPrefix = true;    ///< push text begins with the sender's nickname
    bool historyEnabled = true;    ///< kept in the cloud history
    bool roamingEnabled = true;    ///< roams to the receiver's other devices
};

enum class DeliveryState { Failed = 0, Delivering = 1, Delivered = 2 };

/// Where a received message's attachment file stands.
enum class AttachmentDownloadState { NeedDownload = 0, Failed = 1, Downloading = 2, Downloaded = 3 };

struct UserInfo {
    std::string nickName;
    std::string avatarUrl;
    std::string thumbAvatarUrl;
};

struct User {
    std::string userId;
    std::string alias; ///< the current account's remark name for this user
    std::optional<UserInfo> userInfo;
};

enum class TeamType { Normal = 0, Advanced = 1 };

struct TeamMember {
    std::string userId;
    std::string nickname; ///< the member's name inside the team
};

struct Team {
    std::string teamId;
    std::string teamName;
    TeamType type = TeamType::Normal;
    bool notifyForNewMsg = true;
    std::vector<TeamMember> members;
};

/// A notice the service relays between accounts outside any conversation.
struct CustomSystemNotification {
    std::string sender;
    std::string receiver;
    std::string content;
    double timestamp = 0;
};

/// The account's push preferences (display type 1 shows the sender and the text).
struct PushSetting {
    int type = 0;
    bool noDisturbing = false;
    int noDisturbingStartH = 0;
    int noDisturbingEndH = 0;
};

/// Steps a login goes through, as the login delegates hear them.
enum class LoginStep { LinkServer = 1, LinkServerOK = 2, LinkServerFailed = 3, SyncOK = 8 };

} // namespace svc::im

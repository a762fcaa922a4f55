#pragma once
// The IM switches of the chat integration, read from the standard user defaults on every call (no
// caching). The client writes none of them, so each reads false (or 0) unless it was set from
// outside the client: the session configuration reads the proximity-sensor and voice-format
// switches, the call screens the preferred video quality.
#include <string>

namespace kvr {

inline constexpr const char* kZIZERemoveSessionWhenDeleteMessagesKey = "enabled_remove_recent_session";
inline constexpr const char* kZIZELocalSearchTimeOrderDescKey = "local_search_time_order_desc";
inline constexpr const char* kZIZEAutoRemoveRemoteSessionKey = "auto_remove_remote_session";
inline constexpr const char* kZIZEAutoRemoveSnapMessageKey = "auto_remove_snap_message";
inline constexpr const char* kZIZEAddFriendNeedVerifyKey = "add_friend_need_verify";
inline constexpr const char* kZIZEShowFpsKey = "show_fps_for_app";
inline constexpr const char* kZIZEDisableProximityMonitorKey = "disable_proxmity_monitor";
inline constexpr const char* kZIZEEnableRotateKey = "enable_rotate";
inline constexpr const char* kZIZEUsingAmrKey = "using_amr";
inline constexpr const char* kZIZEPreferredVideoQualityKey = "videochat_preferred_video_quality";

class ZIZEBundleSetting {
public:
    static ZIZEBundleSetting& sharedConfig();

    bool removeSessionWheDeleteMessages() const;
    bool localSearchOrderByTimeDesc() const;
    bool autoRemoveRemoteSession() const;
    bool autoRemoveSnapMessage() const;
    bool needVerifyForFriend() const;
    bool showFps() const;
    bool disableProximityMonitor() const;
    bool enableRotate() const;
    bool usingAmr() const;
    /// The stored value read as a whole number, when it is 0 to 3; anything else (a word, a negative
    /// or larger number) gives 0.
    long preferredVideoQuality() const;

    /// Every switch but `enableRotate` with its value, one per line, for logging.
    std::string description() const;
};

} // namespace kvr

#pragma once
// The logged-in user's counters and texts behind the red points and count badges (new feeds, feed
// replies, coupons, official activities, order events, the last feed replier's avatar). No state in
// memory: every operation reads the user's file in the documents folder
// ("." + token + "_notifymessage.plist", a dictionary of texts), changes it and writes it back
// atomically. Visitors (guest token) and sessions without a token have no store: writes do
// nothing, counters read 0, texts and the dictionary read as nothing.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kvr {

class NotifyMessageManager {
public:
    using Dictionary = std::map<std::string, std::string>;

    // Keys in use.
    static constexpr const char* kFeedCreated = "notify_dongtai_created";
    static constexpr const char* kFeedFavourite = "notify_feed_favourite";
    static constexpr const char* kFeedReplied = "notify_dongtai_replyed";
    static constexpr const char* kFeedRepliedAvatar = "notify_dongtai_replyed_avatar";
    static constexpr const char* kOfficialActivity = "created_offical_activity";
    static constexpr const char* kCoupon = "notify_coupon";
    static constexpr const char* kBuyerOrder = "notify_wanjia_peiwan";
    static constexpr const char* kGodOrder = "notify_youshen_peiwan";

    NotifyMessageManager() = delete;

    /// Adds `count` (may be negative) to the stored counter; a missing or non-numeric value counts 0.
    static void updateNotifyMessage(const std::string& key, long count);
    /// Stores `count` as the counter's new value.
    static void updateNotifyMessageFullCount(const std::string& key, long count);
    /// Stores `info` unless it is missing or empty (then the stored text stays).
    static void updateNotifyMessageInfo(const std::string& key, const std::optional<std::string>& info);
    /// The counter; 0 without store, file or key.
    static long getNotifyMessage(const std::string& key);
    /// The stored text; nothing without store, file or key.
    static std::optional<std::string> getNotifyMessageForString(const std::string& key);
    /// The whole dictionary; nothing without store or file.
    static std::optional<Dictionary> getNotifyMessageDict();
    /// Removes the key; a missing file stays missing.
    static void deleteNotifyMessage(const std::string& key);
    /// The file of the current user; nothing for a missing, empty or guest token.
    static std::optional<std::filesystem::path> getPlistPath();
    /// The current session token; nothing when missing or empty.
    static std::optional<std::string> getCurrentToken();
};

} // namespace kvr

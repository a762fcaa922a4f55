#pragma once
// User-defaults keys that belong to one user: a fixed name followed by the session token, so that
// each user who logs in on the device keeps values of their own. A key holds the token: never log it.
#include <array>
#include <string>
#include <string_view>

namespace kvr::KvrUserKeys {

/// The id of the user's published order request that still waits for responses (text; the
/// empty text or no value means none).
inline constexpr std::string_view kPlayOrderId = "PlayOrderId";
/// The start time of that order request, as the order form showed it.
inline constexpr std::string_view kOrderTime = "OrderTime";
/// The place of that order request.
inline constexpr std::string_view kOrderAddress = "OrderAddress";

/// The text of the photo feed being written, kept until it is posted or dropped.
inline constexpr std::string_view kFeedDraft = "kKVR_FEED_DRAFT_";
/// Whether a posted photo feed is offered to the WeChat timeline (a boolean; absent: off).
inline constexpr std::string_view kFeedShareToWeixin = "kKVR_FEED_SHARE_TO_WX_";

/// `name` followed by `token`.
inline std::string forUser(std::string_view name, std::string_view token)
{
    std::string key;
    key.reserve(name.size() + token.size());
    key.append(name).append(token);
    return key;
}

inline std::string playOrderId(std::string_view token) { return forUser(kPlayOrderId, token); }
inline std::string orderTime(std::string_view token) { return forUser(kOrderTime, token); }
inline std::string orderAddress(std::string_view token) { return forUser(kOrderAddress, token); }
/// The three keys of the user's open order request: its id, time and place.
inline std::array<std::string, 3> pendingRequestKeys(std::string_view token)
{
    return {playOrderId(token), orderTime(token), orderAddress(token)};
}

/// Forgets the user's open order request on the device: its id, time and place become empty, so
/// nothing leads back to it (after a cancel, or once it has become a paid order).
void forgetPendingRequest(std::string_view token);

} // namespace kvr::KvrUserKeys

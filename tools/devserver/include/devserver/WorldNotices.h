#pragma once
// The notices the service keeps (the journal "notices", seeded from the seed folder's
// notices.json, dated relative to the world's start): what the other side of an order did, as the
// order-status channel lists them, and what the groups' owners and applicants hear of join requests
// and invitations, the tips they got and the service's other notices, as the system channel lists
// them ("GetIncNotify"); and the service's announcements to everyone ("GetSystemMsg"). An order
// notice names the order it is about; its reply shows the order as it is now. The IM side tells
// each new notice to its reader from the account of its channel.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace devserver {

/// The channels, as "GetIncNotify" names them ("notify_category"): order notices and system notices.
inline constexpr const char* kOrderNotices = "order";
inline constexpr const char* kSystemNotices = "notify";
/// The channel of the announcements, which have no reader.
inline constexpr const char* kAnnouncements = "public";

struct WorldNotice {
    std::string reader;
    /// The channel that lists it ("notify_category"): kOrderNotices or kSystemNotices.
    std::string channel;
    /// The notice's "notify_type".
    std::string kind;
    std::string text;
    /// The order the notice is about ("out_id"); empty for none.
    std::string orderId = {};
    /// Further fields of the notice as its row reads them (a join request's "group_apply_model").
    nlohmann::json fields = nlohmann::json::object();
};

/// Keeps `notice` at `now`.
void addNotice(WorldState& world, const WorldNotice& notice, std::time_t now);

/// "GetIncNotify": the kept notices of the reader newer than the body's "update_time", newest
/// first; "GetSystemMsg": the announcements newer than it.
void addNoticeMethods(WorldMethodTable& table);

} // namespace devserver

#pragma once
// The notices the service keeps for its people (the journal "notices"): what the other side of an
// order did, as the order-status channel lists them, and what the groups' owners and applicants
// hear of join requests and invitations, as the system channel lists them ("GetIncNotify"). An
// order notice names the order it is about; its reply shows the order as it is now. The IM side
// tells each new notice to its reader from the account of its channel.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace devserver {

/// The channels, as "GetIncNotify" names them ("notify_category"): order notices and system notices.
inline constexpr const char* kOrderNotices = "order";
inline constexpr const char* kSystemNotices = "notify";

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

/// "GetIncNotify": the fixture's notices of the reader after the kept ones newer than the body's
/// "update_time", newest first.
void addNoticeMethods(WorldMethodTable& table);

} // namespace devserver

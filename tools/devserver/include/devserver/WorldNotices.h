#pragma once
// The notices the service keeps for its people (the journal "notices"): what the other side of an
// order did, as the order-status channel lists them ("GetIncNotify"). A notice names the order it
// is about; its reply shows the order as it is now. The IM side tells each new notice to its reader
// from the account of its channel.
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace devserver {

/// The channels of notices, as "GetIncNotify" names them ("notify_category").
inline constexpr const char* kOrderNotices = "order";
inline constexpr const char* kSystemNotices = "notify";

struct WorldNotice {
    std::string reader;
    /// kOrderNotices or kSystemNotices.
    std::string channel;
    /// The notice's "notify_type".
    std::string kind;
    std::string text;
    /// The order the notice is about ("out_id"); empty for none.
    std::string orderId;
};

/// Keeps `notice` at `now`.
void addNotice(WorldState& world, const WorldNotice& notice, std::time_t now);

/// "GetIncNotify": the fixture's notices of the reader after the kept ones newer than the body's
/// "update_time", newest first.
void addNoticeMethods(WorldMethodTable& table);

} // namespace devserver

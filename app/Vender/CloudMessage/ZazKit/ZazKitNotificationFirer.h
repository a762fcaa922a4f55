#pragma once
// Gathers the reports that a user's or a team's display information changed for one second, then
// announces them: "ZazKitUserInfoHasUpdatedNotification" with {"InfoId": [user accounts]} and
// "ZazKitTeamInfoHasUpdatedNotification" with {"InfoId": [team ids]}, each only when it has ids.
// The first report of a window starts the window; a repeated report of a session replaces it.
#include "ZazKitTimerHolder.h"

#include "services/im/ChatTypes.h"

#include <map>
#include <memory>
#include <string>

namespace kvr {

inline constexpr const char* kZazKitUserInfoHasUpdatedNotification = "ZazKitUserInfoHasUpdatedNotification";
inline constexpr const char* kZazKitTeamInfoHasUpdatedNotification = "ZazKitTeamInfoHasUpdatedNotification";
inline constexpr const char* kZazKitInfoKey = "InfoId";

class ZazKitNotificationFirer final : public ZazKitTimerHolderDelegate,
                                      public std::enable_shared_from_this<ZazKitNotificationFirer> {
public:
    void addFireInfo(const svc::im::Session& session);
    void onZazKitTimerFired(ZazKitTimerHolder& holder) override;

    double timeInterval = 1;

private:
    /// "<id>-<session type>" -> the session reported.
    std::map<std::string, svc::im::Session> cachedInfo_;
    ZazKitTimerHolder timer_;
};

} // namespace kvr

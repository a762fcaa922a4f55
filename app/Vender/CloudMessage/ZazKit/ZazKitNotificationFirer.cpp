/*
 * Collects changed sessions in a map and empties it in one go when the one-shot timer fires. The
 * firer must be owned by a shared_ptr, because the timer reaches it through weak_from_this().
 */
#include "ZazKitNotificationFirer.h"

#include "foundation/NotificationCenter.h"

#include <nlohmann/json.hpp>

namespace kvr {

void ZazKitNotificationFirer::addFireInfo(const svc::im::Session& session)
{
    // Later reports don't restart the timer: with the one-second interval, reports at 0, 0.4 and
    // 0.9 s go out together at about 1 s.
    if (cachedInfo_.empty())
        timer_.startTimer(timeInterval, weak_from_this(), false);
    // The type is part of the key, so a user and a team with the same id don't overwrite each
    // other.
    cachedInfo_[session.sessionId + "-" + std::to_string(static_cast<int>(session.sessionType))] = session;
}

void ZazKitNotificationFirer::onZazKitTimerFired(ZazKitTimerHolder&)
{
    auto users = nlohmann::json::array();
    auto teams = nlohmann::json::array();
    for (const auto& [key, session] : cachedInfo_) {
        if (session.sessionType == svc::im::SessionType::P2P)
            users.push_back(session.sessionId);
        else if (session.sessionType == svc::im::SessionType::Team)
            teams.push_back(session.sessionId);
    }
    // Cleared before posting, so that an observer reporting a change from its handler opens a new
    // window instead of having its report wiped.
    cachedInfo_.clear();
    auto& center = ns::NotificationCenter::defaultCenter();
    if (!users.empty())
        center.post(kZazKitUserInfoHasUpdatedNotification, {}, {{kZazKitInfoKey, users}});
    if (!teams.empty())
        center.post(kZazKitTeamInfoHasUpdatedNotification, {}, {{kZazKitInfoKey, teams}});
}

} // namespace kvr

/*
 * Keeps the simulated connection state in one shared object, with a file-wide mutex guarding both
 * the status and the radio technology. set() changes the two together and then announces the
 * change; reset() restores the defaults silently.
 */
#include "net/Reachability.h"

#include "foundation/NotificationCenter.h"

#include <mutex>

namespace net {
namespace {

std::mutex& stateMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

Reachability& Reachability::shared()
{
    static Reachability reachability;
    return reachability;
}

Reachability::Status Reachability::status() const
{
    std::lock_guard lock(stateMutex());
    return status_;
}

std::string Reachability::currentRadioAccessTechnology() const
{
    std::lock_guard lock(stateMutex());
    return technology_;
}

void Reachability::set(Status status, std::string technology)
{
    {
        // The inner block releases the mutex before the notice is posted, so an observer can read
        // status() without deadlock. Setting an identical pair returns early and posts nothing.
        std::lock_guard lock(stateMutex());
        if (status_ == status && technology_ == technology)
            return;
        status_ = status;
        technology_ = std::move(technology);
    }
    ns::NotificationCenter::defaultCenter().post(kReachabilityChangedNotification);
}

void Reachability::reset()
{
    std::lock_guard lock(stateMutex());
    status_ = Status::ReachableViaWiFi;
    technology_.clear();
}

// For an unknown word the result is false and `status` keeps the caller's value; matching is
// case-sensitive.
bool Reachability::statusNamed(std::string_view name, Status& status)
{
    if (name == "none")
        status = Status::NotReachable;
    else if (name == "wifi")
        status = Status::ReachableViaWiFi;
    else if (name == "cellular")
        status = Status::ReachableViaWWAN;
    else
        return false;
    return true;
}

} // namespace net

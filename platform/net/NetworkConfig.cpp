/*
 * Holds the process-wide settings and the count of running requests behind one mutex. Getters
 * return copies, so a caller keeps a consistent value while another thread changes the setting.
 * requestStarted() and requestEnded() work as a pair around each request, and the observer hears
 * only the steps from none to one and from one to none.
 */
#include "net/NetworkConfig.h"

#include "net/CurlTransport.h"

namespace net {
namespace {

std::unique_ptr<NetworkConfig>& sharedInstance()
{
    static auto instance = std::make_unique<NetworkConfig>();
    return instance;
}

} // namespace

NetworkConfig& NetworkConfig::shared() { return *sharedInstance(); }

// Replaces the whole object, running count and observer included, so a reference taken from
// shared() earlier must not be used afterwards.
void NetworkConfig::reset() { sharedInstance() = std::make_unique<NetworkConfig>(); }

void NetworkConfig::setBaseUrl(std::string url)
{
    std::lock_guard lock(mutex_);
    baseUrl_ = std::move(url);
}

std::string NetworkConfig::baseUrl() const
{
    std::lock_guard lock(mutex_);
    return baseUrl_;
}

void NetworkConfig::setAcceptableContentTypes(std::set<std::string> types)
{
    std::lock_guard lock(mutex_);
    acceptableContentTypes_ = std::move(types);
}

std::set<std::string> NetworkConfig::acceptableContentTypes() const
{
    std::lock_guard lock(mutex_);
    return acceptableContentTypes_;
}

void NetworkConfig::setTransport(std::shared_ptr<Transport> transport)
{
    std::lock_guard lock(mutex_);
    transport_ = std::move(transport);
}

std::shared_ptr<Transport> NetworkConfig::transport()
{
    std::lock_guard lock(mutex_);
    // Created under the lock, so two first callers get the same transport. The returned pointer
    // keeps it alive for its caller even if setTransport() replaces it.
    if (!transport_)
        transport_ = std::make_shared<CurlTransport>();
    return transport_;
}

void NetworkConfig::setActivityObserver(ActivityObserver observer)
{
    std::lock_guard lock(mutex_);
    activityObserver_ = std::move(observer);
}

void NetworkConfig::requestStarted()
{
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        // Compares the count before the increment: 0 to 1 is a first request, 1 to 2 is not.
        first = running_++ == 0;
    }
    if (first)
        tellActivity(true);
}

void NetworkConfig::requestEnded()
{
    bool last = false;
    {
        std::lock_guard lock(mutex_);
        // An end without a counted start, as after reset(), is ignored; the unsigned count would
        // otherwise wrap round.
        if (running_ == 0)
            return;
        last = --running_ == 0;
    }
    if (last)
        tellActivity(false);
}

size_t NetworkConfig::runningRequests() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

void NetworkConfig::tellActivity(bool running)
{
    // The observer is copied under the lock and called outside it, because one that asks for
    // runningRequests() would otherwise lock the same mutex twice.
    ActivityObserver observer;
    {
        std::lock_guard lock(mutex_);
        observer = activityObserver_;
    }
    if (observer)
        observer(running);
}

} // namespace net

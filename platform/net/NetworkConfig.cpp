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
    if (!transport_)
        transport_ = std::make_shared<CurlTransport>();
    return transport_;
}

} // namespace net

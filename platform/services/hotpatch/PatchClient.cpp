/*
 * Notes each start and sync request in call order on one shared client, which is built on first
 * use.
 */
#include "services/hotpatch/PatchClient.h"

#include "foundation/Log.h"

#include <memory>

namespace svc::hotpatch {
namespace {

std::unique_ptr<PatchClient>& sharedInstance()
{
    static std::unique_ptr<PatchClient> instance;
    return instance;
}

} // namespace

PatchClient& PatchClient::shared()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<PatchClient>();
    return *instance;
}

// References from an earlier shared() dangle after this; the next shared() builds a client with no
// calls and no key.
void PatchClient::resetShared() { sharedInstance().reset(); }

void PatchClient::startWithAppKey(const std::string& appKey)
{
    appKey_ = appKey;
    calls_.emplace_back("start");
}

void PatchClient::sync()
{
    calls_.emplace_back("sync");
    KVR_LOGD("hot-patch synchronisation recorded; patches are never fetched or run");
}

} // namespace svc::hotpatch

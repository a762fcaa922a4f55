/*
 * Clears process-wide service state by calling each service's own reset in turn, so that nothing
 * one test leaves behind reaches the next. A service that keeps state for the whole run needs a
 * line in this list, or its state outlives the reset.
 */
#include "services/SharedServices.h"

#include "services/analytics/AnalyticsClient.h"
#include "services/common/OpenUrlPath.h"
#include "services/hotpatch/PatchClient.h"
#include "services/im/ChatClient.h"
#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"
#include "services/pay/WalletAppClient.h"
#include "services/push/PushClient.h"
#include "services/social/MessengerAppClient.h"
#include "services/social/SocialLoginClient.h"

namespace svc {

void resetSharedServices()
{
    im::ChatClient::resetSharedClient();
    push::PushClient::resetShared();
    analytics::AnalyticsClient::resetShared();
    hotpatch::PatchClient::resetShared();
    pay::WalletAppClient::resetShared();
    social::MessengerAppClient::resetShared();
    social::SocialLoginApp::reset();
    map::PositionSource::reset();
    map::MapServer::reset();
    OpenUrlPath::uninstall();
}

} // namespace svc

#pragma once
// The one object that hears incoming calls for the whole application. For each call it fetches
// the caller's name and avatar from the server; it answers busy (code 9) when a call screen is
// already on top of the selected tab, and otherwise pushes the voice or video call screen there,
// which then rings. Custom system notifications and whiteboard requests reach it too and are
// ignored. Made once when the IM service starts, it lives for the rest of the run.
//
// Main queue only.
#include "services/im/NetCallManager.h"
#include "services/im/RTSManager.h"
#include "services/im/SystemNotificationManager.h"

#include <memory>
#include <string>

namespace kvr {

class ZIZENotificationCenter : public svc::im::SystemNotificationManagerDelegate,
                               public svc::im::NetCallManagerDelegate,
                               public svc::im::RTSManagerDelegate {
public:
    /// The shared centre, made (and registered with the IM client's managers) on first use.
    static ZIZENotificationCenter& sharedCenter();
    /// Forgets the shared centre (tests).
    static void resetSharedCenter();
    ~ZIZENotificationCenter() override;

    void start();

    void onReceive(uint64_t callID, const std::string& caller, svc::im::NetCallMediaType type,
                   const std::string& extendMessage) override;

private:
    ZIZENotificationCenter() = default;
    void registerWithManagers();
    void presentCall(uint64_t callID, const std::string& caller, svc::im::NetCallMediaType type, const nlohmann::json& user);

    bool registered_ = false;
};

} // namespace kvr

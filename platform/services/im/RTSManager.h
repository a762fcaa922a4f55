#pragma once
// Real-time sessions (a shared whiteboard) that another account asks this one to join. The client
// joins none; its delegates only hear the requests.
#include "services/common/WeakDelegates.h"

#include <cstdint>
#include <memory>
#include <string>

namespace svc::im {

class RTSManagerDelegate {
public:
    virtual ~RTSManagerDelegate() = default;
    virtual void onRTSRequest(const std::string& /*sessionID*/, const std::string& /*caller*/, unsigned /*services*/) {}
};

class RTSManager {
public:
    void addDelegate(const std::shared_ptr<RTSManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<RTSManagerDelegate>& delegate) { delegates_->remove(delegate); }

private:
    std::shared_ptr<WeakDelegates<RTSManagerDelegate>> delegates_ = std::make_shared<WeakDelegates<RTSManagerDelegate>>();
};

} // namespace svc::im

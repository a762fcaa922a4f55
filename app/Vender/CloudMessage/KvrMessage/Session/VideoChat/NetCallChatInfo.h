#pragma once
// The record of one call: who calls whom, the call manager's id and kind of the call, when it
// connected and the switches of this side. The call screen makes it; when a voice call turns into
// a video call (or back) the new screen takes over the same record, so the duration goes on.
#include "services/im/NetCallManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kvr {

struct NetCallChatInfo {
    std::string caller;
    std::string callerName;
    std::string callerAvatar;
    std::string callee;
    std::string calleeName;
    std::string calleeAvatar;
    /// 0 until an outgoing call has been started.
    uint64_t callID = 0;
    svc::im::NetCallMediaType callType = svc::im::NetCallMediaType::Audio;
    /// Seconds since 1970 at which the call connected; 0 while not connected.
    double startTime = 0;
    /// Caller: the start was sent; callee: the screen began to ring.
    bool isStart = false;
    bool isMute = false;
    bool useSpeaker = false;
    bool disableCammera = false;
    bool localRecording = false;
};

using NetCallChatInfoPtr = std::shared_ptr<NetCallChatInfo>;

} // namespace kvr

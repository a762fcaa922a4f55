#pragma once
// The IM client's call manager: voice and video calls between two accounts. The device side places
// a call (start), answers one (response), sends control codes, hangs up, switches its microphone,
// loudspeaker, camera and the call's kind, and records the call to a local file. Everything the
// other side does (ringing in, answering, hanging up, control codes, the network level, the
// peer's video frames, the end of a recording) reaches every delegate; every callback and every
// completion runs on the main queue. The other side is driven by tests and the shell through
// ChatServer, which also scripts the completions (an error or success, after a delay on the clock)
// and reads the log of what the device asked for.
//
// Main queue only.
#include "services/common/WeakDelegates.h"
#include "services/im/ChatTypes.h"

#include "dispatch/MainQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace svc::im {

/// The kind of a call, as the service numbers it.
enum class NetCallMediaType { Audio = 1, Video = 2 };
/// The states a call reports: 0 connected, 1 disconnected.
enum class NetCallStatus { Connect = 0, Disconnect = 1 };

/// What comes with a call invitation.
struct NetCallOption {
    std::string extendMessage;
    long preferredVideoQuality = 0;
    /// Whether the service puts the caller's name in front of the push text.
    bool apnsWithPrefix = true;
    std::string apnsContent;
    std::string apnsSound;
};

/// One planar YUV 4:2:0 frame of the peer's video, shared and never changed once made.
using NetCallFrame = std::shared_ptr<const std::vector<uint8_t>>;

class NetCallManagerDelegate {
public:
    virtual ~NetCallManagerDelegate() = default;
    /// Another account calls this one.
    virtual void onReceive(uint64_t /*callID*/, const std::string& /*caller*/, NetCallMediaType /*type*/,
                           const std::string& /*extendMessage*/)
    {
    }
    virtual void onControl(uint64_t /*callID*/, const std::string& /*user*/, int /*control*/) {}
    /// The callee of an outgoing call answered.
    virtual void onResponse(uint64_t /*callID*/, const std::string& /*callee*/, bool /*accepted*/) {}
    virtual void onCall(uint64_t /*callID*/, NetCallStatus /*status*/) {}
    /// Another device of this account answered the incoming call.
    virtual void onResponsedByOther(uint64_t /*callID*/, bool /*accepted*/) {}
    virtual void onHangup(uint64_t /*callID*/, const std::string& /*user*/) {}
    /// The call's network level, 0 best to 3 worst.
    virtual void onNetStatus(uint64_t /*callID*/, int /*level*/) {}
    /// The own camera's preview is ready to be shown.
    virtual void onLocalPreviewReady(const std::shared_ptr<ui::View>& /*layer*/) {}
    virtual void onRemoteYUVReady(const NetCallFrame& /*yuv*/, unsigned /*width*/, unsigned /*height*/) {}
    virtual void onLocalRecordStarted(uint64_t /*callID*/, const std::string& /*fileURL*/) {}
    virtual void onLocalRecordError(const Error& /*error*/, uint64_t /*callID*/) {}
    virtual void onLocalRecordStopped(uint64_t /*callID*/, const std::string& /*fileURL*/) {}
};

class NetCallManager {
public:
    using StartCompletion = std::function<void(const std::optional<Error>& error, uint64_t callID)>;
    using ResponseCompletion = std::function<void(const std::optional<Error>& error)>;
    /// How the next start or answer completes: with `error` or without, after `delay` seconds.
    struct Reply {
        std::optional<Error> error;
        gcd::Seconds delay = 0;
    };

    void addDelegate(const std::shared_ptr<NetCallManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<NetCallManagerDelegate>& delegate) { delegates_->remove(delegate); }

    /// Calls the accounts in `callees`; the completion gets the new call's id (0 with an error).
    void start(const std::vector<std::string>& callees, NetCallMediaType type, const NetCallOption& option,
               StartCompletion completion);
    /// Accepts or refuses the incoming call `callID`.
    void response(uint64_t callID, bool accept, const NetCallOption& option, ResponseCompletion completion);
    void control(uint64_t callID, int control);
    /// Ends the call `callID` (0: the call that was never started).
    void hangup(uint64_t callID);

    bool setMute(bool mute);
    bool isMute() const { return mute_; }
    /// The call's loudspeaker; apart from the media output switch of MediaManager.
    bool setSpeaker(bool useSpeaker);
    bool isSpeaker() const { return speaker_; }
    bool switchType(NetCallMediaType type);
    /// 0 the first camera, 1 the other one.
    bool switchCamera(int camera);
    int camera() const { return camera_; }
    bool setCameraDisable(bool disable);
    bool isCameraDisabled() const { return cameraDisabled_; }
    /// The own camera's picture, made on first use; there is no camera here, so it shows a plain
    /// tinted area where the camera's picture would be.
    const std::shared_ptr<ui::View>& localPreviewLayer();
    /// The network level of the running call, 0 best to 3 worst.
    int netStatus() const { return netStatus_; }

    /// Records the running call into `fileURL`; false when no call runs or a recording does.
    bool startLocalRecording(const std::string& fileURL, unsigned videoBitrate);
    /// Ends the recording; false when none runs.
    bool stopLocalRecording();

    /// What the device asked for, in order ("start <callee> <type>", "response <id> <0|1>",
    /// "control <id> <code>", "hangup <id>", "mute <0|1>", "speaker <0|1>", "type <1|2>",
    /// "camera <0|1>", "camera-off <0|1>", "record <file>", "record-stop").
    const std::vector<std::string>& calls() const { return calls_; }
    /// The options of the last start.
    const std::optional<NetCallOption>& lastStartOption() const { return lastStartOption_; }

private:
    friend class ChatServer;
    /// Hands `event` to every delegate on the main queue.
    template <typename Event>
    void tell(Event event) const
    {
        gcd::async([delegates = delegates_, event = std::move(event)] { delegates->forEach(event); });
    }
    /// The recording's file, as the call manager leaves it when the recording ends.
    static void writeRecording(const std::string& fileURL);
    /// The call `callID` has ended on either side.
    void forget(uint64_t callID);

    std::shared_ptr<WeakDelegates<NetCallManagerDelegate>> delegates_ =
        std::make_shared<WeakDelegates<NetCallManagerDelegate>>();
    std::vector<std::string> calls_;
    std::optional<NetCallOption> lastStartOption_;
    Reply nextStart_{.error = std::nullopt, .delay = 0};
    Reply nextResponse_{.error = std::nullopt, .delay = 0};
    uint64_t lastCallID_ = 7000;
    /// The calls that run or ring, with the peer of each.
    std::vector<std::pair<uint64_t, std::string>> liveCalls_;
    std::optional<std::pair<uint64_t, std::string>> recording_;
    bool mute_ = false;
    bool speaker_ = false;
    bool cameraDisabled_ = false;
    int camera_ = 0;
    int netStatus_ = 0;
    std::shared_ptr<ui::View> preview_;
};

} // namespace svc::im

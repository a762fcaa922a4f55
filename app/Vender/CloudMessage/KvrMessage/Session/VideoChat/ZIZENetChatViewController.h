#pragma once
// The screen under both call screens (voice and video). It owns one call's record and drives the
// call through the IM client's call manager from either side: the caller dials 3 s after the
// screen opened and gives up when nobody answers; the callee rings, tells the caller so (code 12)
// and refuses after 40 s without an answer. It plays the call tones, reacts to the control codes
// the two clients exchange, counts the duration from the moment the call connects, records the
// call to a file with a free-space watch, saves the recording to the album and closes the screen
// with its own transition. The subclasses draw the screen through the hooks below.
//
// Only events of this screen's call count, control codes only from the call's peer; a takeover
// (voice to video or back) hands the record to a new screen of the other kind.
//
// Main queue only; every delayed step holds the screen weakly and does nothing once it closed.
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/NetCallChatInfo.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZETimerHolder.h"

#include "media/AudioPlayer.h"
#include "services/im/NetCallManager.h"
#include "ui/Button.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class NavigationController;
}

namespace kvr {

/// The control codes the two clients of a call exchange.
namespace netcallcontrol {
inline constexpr int kCameraOn = 3;
inline constexpr int kCameraOff = 4;
inline constexpr int kAskToVideo = 5;
inline constexpr int kVideoAgreed = 6;
inline constexpr int kVideoRefused = 7;
inline constexpr int kBackToAudio = 8;
inline constexpr int kBusy = 9;
inline constexpr int kFeedback = 12;
inline constexpr int kRecordStarted = 13;
inline constexpr int kRecordStopped = 14;
} // namespace netcallcontrol

class ZIZENetChatViewController : public ui::ViewController,
                                  public svc::im::NetCallManagerDelegate,
                                  public ZIZETimerHolderDelegate {
public:
    /// Below this much free space a running recording shows the low-storage warning.
    static constexpr std::uintmax_t kLowSpaceBytes = 10 * 1024 * 1024;
    /// The recording error that means the storage is full.
    static constexpr int kRecordLackSpaceError = 25;

    ~ZIZENetChatViewController() override;

    const NetCallChatInfoPtr& callInfo() const { return callInfo_; }
    /// The parties known to be in the call; none when the call is over or failed.
    const std::optional<std::vector<std::string>>& chatRoom() const { return chatRoom_; }
    /// The tone now playing, if any.
    const std::shared_ptr<media::AudioPlayer>& player() const { return player_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// Ends the call from this side.
    void hangup();
    /// The callee accepts or refuses.
    void response(bool accept);
    /// Closes the screen; `completion` runs once the closing transition is over.
    void dismiss(std::function<void()> completion = {});
    /// Starts or stops recording the call; whether the call manager took the request.
    bool startLocalRecording();
    bool stopLocalRecording();
    void checkFreeDiskSpace();
    void saveToPhotosAlbum(const std::optional<std::string>& fileURL);
    /// Asks for the microphone and checks the camera; `result` hears whether the call may go on.
    void checkServiceEnable(std::function<void(bool)> result);
    void afterCheckService();
    void setUpStatusBar(ui::StatusBarStyle style);

    void playConnnetRing();
    void playSenderRing();
    void playReceiverRing();
    void playHangUpRing();
    void playOnCallRing();
    void playTimeoutRing();

    /// "%02d:%02d" of the whole seconds since the call connected, minutes uncapped; "" before.
    std::string durationDesc() const;

    // The call manager's events.
    void onControl(uint64_t callID, const std::string& user, int control) override;
    void onResponse(uint64_t callID, const std::string& callee, bool accepted) override;
    void onCall(uint64_t callID, svc::im::NetCallStatus status) override;
    void onResponsedByOther(uint64_t callID, bool accepted) override;
    void onLocalRecordStarted(uint64_t callID, const std::string& fileURL) override;
    void onLocalRecordError(const svc::im::Error& error, uint64_t callID) override;
    void onLocalRecordStopped(uint64_t callID, const std::string& fileURL) override;
    void onZIZETimerFired(ZIZETimerHolder& holder) override;

protected:
    /// The common set-up of both kinds: the loudspeaker as media output and an empty record of
    /// `callType` (a takeover replaces it), the timer holders.
    explicit ZIZENetChatViewController(svc::im::NetCallMediaType callType);
    /// An outgoing call to `callee`, from the session user.
    void setUpOutgoing(std::string callee, std::string nick, std::string avatar);
    /// The incoming call `callID` from `caller`, to the session user.
    void setUpIncoming(std::string caller, uint64_t callID, std::string nick, std::string avatar);
    /// Takes over the running call of `info` (the switch between voice and video): the switches
    /// of this side start off again, and the call manager hears so.
    void takeOver(NetCallChatInfoPtr info);

    virtual void startByCaller();
    virtual void startByCallee();
    /// The call is being connected or is live: the in-call look.
    virtual void onCalling() {}
    /// The callee accepted: the connecting look.
    virtual void waitForConnectiong() {}
    virtual void udpateLowSpaceWarning(bool /*lowSpace*/) {}
    /// A control code of this call's peer, after the base has handled its own codes.
    virtual void handleControl(int /*control*/) {}

    /// Whether `callID` is this screen's call.
    bool isThisCall(uint64_t callID) const { return callID != 0 && callID == callInfo_->callID; }
    /// The IM account on the other end of the call.
    std::string peerAccount() const;
    /// Whether the session user placed this call.
    bool isCallerSide() const;
    /// The navigation controller's view, or the screen's own once it left the stack.
    ui::View& toastHost();
    /// Runs `step` after `seconds` while the screen lives.
    void afterDelay(double seconds, std::function<void(ZIZENetChatViewController&)> step);
    /// Pushes `next`, which took over this screen's call, with a flip, and leaves the stack, so that
    /// closing `next` returns to the screen under the call.
    void handOverTo(const std::shared_ptr<ZIZENetChatViewController>& next);
    /// Closes at once, or 2 s later while a recording runs.
    void dismissAfterRecording();
    static svc::im::NetCallManager& callManager();
    /// A button of the call screens drawn by `image` (and `selectedImage` while selected), named
    /// `label` for the driver.
    static std::shared_ptr<ui::Button> callButton(const char* label, const char* image, const char* selectedImage = nullptr);

    ZIZETimerHolder timer_;

private:
    void registerAsCallDelegate();
    /// Takes this screen out of `navigation`'s stack, wherever it stands.
    void leaveStack(ui::NavigationController& navigation);
    void playRing(const char* name, int loops);
    void handleFeedback();
    void showToast(ui::View& host, std::string text, double seconds);

    NetCallChatInfoPtr callInfo_;
    std::shared_ptr<media::AudioPlayer> player_;
    std::optional<std::vector<std::string>> chatRoom_;
    ZIZETimerHolder diskCheckTimer_;
    ZIZETimerHolder calleeResponseTimer_;
    bool recordWillStopForLackSpace_ = false;
    bool userHangup_ = false;
    bool calleeResponsed_ = false;
    bool registered_ = false;
    /// The screen took over a running call from a screen of the other kind.
    bool tookOver_ = false;
    /// The screen's class, for the line written when it goes.
    std::string screenName_ = "ZIZENetChatViewController";
};

} // namespace kvr

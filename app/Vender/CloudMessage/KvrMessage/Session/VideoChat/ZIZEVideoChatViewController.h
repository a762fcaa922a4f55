#pragma once
// The screen of a video call: the peer's picture full screen, the own camera in a small view, the
// duration and the network quality; hang-up, mute, camera switch, camera off, a local recording of
// the call and the way back to a voice call (at once, without asking the peer). It opens for an
// incoming video call, or takes the place of a voice screen whose call both sides agreed to turn
// into a video call. The call itself runs in the base (ZIZENetChatViewController).
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZENetChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatNetStatusView.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <string>

namespace kvr {

class NTESGLView;

class ZIZEVideoChatViewController : public ZIZENetChatViewController {
public:
    /// `initWithCaller:callId:withNick:withAvatar:`: the incoming video call `callId` from `caller`.
    static std::shared_ptr<ZIZEVideoChatViewController> initWithCaller(std::string caller, uint64_t callId, std::string withNick,
                                                                       std::string withAvatar);
    /// Takes over the running call of `callInfo` from the voice screen.
    static std::shared_ptr<ZIZEVideoChatViewController> initWithCallInfo(NetCallChatInfoPtr callInfo);
    ~ZIZEVideoChatViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The looks.
    void startInterface();
    void waitToCallInterface();
    void connectingInterface();
    void videoCallingInterface();
    /// Hands the call to a voice screen, which takes this screen's place.
    void audioCallingInterface();
    void switchToAudio() { audioCallingInterface(); }

    /// Puts the call video view over the peer's picture.
    void initRemoteGLView();
    /// The peer's camera is off: an empty picture over the background image.
    void resetRemoteImage();

    void onCall(uint64_t callID, svc::im::NetCallStatus status) override;
    void onHangup(uint64_t callID, const std::string& user) override;
    void onNetStatus(uint64_t callID, int level) override;
    void onLocalPreviewReady(const std::shared_ptr<ui::View>& layer) override;
    void onRemoteYUVReady(const svc::im::NetCallFrame& yuv, unsigned width, unsigned height) override;
    void onLocalRecordStarted(uint64_t callID, const std::string& fileURL) override;
    void onLocalRecordError(const svc::im::Error& error, uint64_t callID) override;
    void onLocalRecordStopped(uint64_t callID, const std::string& fileURL) override;
    void onZIZETimerFired(ZIZETimerHolder& holder) override;

    // Elements.
    const std::shared_ptr<ui::ImageView>& remoteView() const { return remoteView_; }
    const std::shared_ptr<NTESGLView>& remoteGLView() const { return remoteGLView_; }
    const ui::ViewPtr& localView() const { return localView_; }
    const ui::ViewPtr& localVideoLayer() const { return localVideoLayer_; }
    const ui::LabelPtr& connectingLabel() const { return connectingLabel_; }
    const ui::LabelPtr& durationLabel() const { return durationLabel_; }
    const std::shared_ptr<ZIZEVideoChatNetStatusView>& netStatusView() const { return netStatusView_; }
    const std::shared_ptr<ui::Button>& hungUpBtn() const { return hungUpBtn_; }
    const std::shared_ptr<ui::Button>& acceptBtn() const { return acceptBtn_; }
    const std::shared_ptr<ui::Button>& refuseBtn() const { return refuseBtn_; }
    const std::shared_ptr<ui::Button>& muteBtn() const { return muteBtn_; }
    const std::shared_ptr<ui::Button>& switchCameraBtn() const { return switchCameraBtn_; }
    const std::shared_ptr<ui::Button>& disableCameraBtn() const { return disableCameraBtn_; }
    const std::shared_ptr<ui::Button>& localRecordBtn() const { return localRecordBtn_; }
    const std::shared_ptr<ui::Button>& switchModelBtn() const { return switchModelBtn_; }
    const ui::ViewPtr& localRecordingView() const { return localRecordingView_; }
    const ui::ViewPtr& lowMemoryView() const { return lowMemoryView_; }
    int cameraType() const { return cameraType_; }
    bool oppositeCloseVideo() const { return oppositeCloseVideo_; }

protected:
    ZIZEVideoChatViewController();

    void startByCaller() override;
    void startByCallee() override;
    void onCalling() override;
    void waitForConnectiong() override;
    void udpateLowSpaceWarning(bool lowSpace) override;
    void handleControl(int control) override;

private:
    void buildElements();
    /// Every touch-up-inside action of the hang-up button gives way to the base's hang-up.
    void bindHangupButton();
    void setCallControlsHidden(bool hidden);
    void setRecordingBadges(bool recording, bool lowSpace);
    void acceptToCall(const ui::Control& sender);
    void mute();
    void switchCamera();
    void disableCammera();
    void localRecord();
    void switchCallingModel();

    std::shared_ptr<ui::ImageView> remoteView_;
    std::shared_ptr<NTESGLView> remoteGLView_;
    ui::ViewPtr localView_;
    ui::ViewPtr localVideoLayer_;
    ui::LabelPtr connectingLabel_;
    ui::LabelPtr durationLabel_;
    std::shared_ptr<ZIZEVideoChatNetStatusView> netStatusView_;
    std::shared_ptr<ui::Button> hungUpBtn_;
    std::shared_ptr<ui::Button> acceptBtn_;
    std::shared_ptr<ui::Button> refuseBtn_;
    std::shared_ptr<ui::Button> muteBtn_;
    std::shared_ptr<ui::Button> switchCameraBtn_;
    std::shared_ptr<ui::Button> disableCameraBtn_;
    std::shared_ptr<ui::Button> localRecordBtn_;
    std::shared_ptr<ui::Button> switchModelBtn_;
    ui::ViewPtr localRecordingView_;
    ui::ViewPtr localRecordingRedPoint_;
    ui::ViewPtr lowMemoryView_;
    ui::ViewPtr lowMemoryRedPoint_;
    int cameraType_ = 0;
    bool oppositeCloseVideo_ = false;
};

} // namespace kvr

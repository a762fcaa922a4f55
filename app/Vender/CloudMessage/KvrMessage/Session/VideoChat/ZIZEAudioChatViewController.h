#pragma once
// The screen of a voice call: dialling (the caller), ringing (the callee), connecting and in call,
// with the peer's name and avatar, the duration and the network quality; mute, loudspeaker and a
// request to turn the call into a video call, which the peer must agree to. The caller's screen
// leaves a call record in the one-to-one chat when the peer hangs up. The call itself runs in the
// base (ZIZENetChatViewController).
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZENetChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatNetStatusView.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ZIZEAudioChatViewController : public ZIZENetChatViewController {
public:
    /// `initWithCallee:withNick:withAvatar:`: calls the IM account `callee`.
    ZIZEAudioChatViewController(std::string callee, std::optional<std::string> withNick, std::optional<std::string> withAvatar);
    /// `initWithCaller:callId:withNick:withAvatar:`: the incoming voice call `callId` from `caller`.
    static std::shared_ptr<ZIZEAudioChatViewController> initWithCaller(std::string caller, uint64_t callId, std::string withNick,
                                                                       std::string withAvatar);
    /// Takes over the running call of `callInfo` from the video screen.
    static std::shared_ptr<ZIZEAudioChatViewController> initWithCallInfo(NetCallChatInfoPtr callInfo);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The looks.
    void startInterface();
    void waitToCallInterface();
    void connectingInterface();
    void audioCallingInterface();
    /// Hands the call to a video screen, which takes this screen's place.
    void videoCallingInterface();

    /// The call record's remote extension.
    nlohmann::json getSendExt() const;
    /// Sends the call record `text` to the chat with the callee.
    void sendTextMessage(const std::string& text);
    /// Asks the user whether to switch to video, as the peer asked.
    void onResponseVideoMode();

    void onCall(uint64_t callID, svc::im::NetCallStatus status) override;
    void onHangup(uint64_t callID, const std::string& user) override;
    void onNetStatus(uint64_t callID, int level) override;
    void onZIZETimerFired(ZIZETimerHolder& holder) override;

    // Elements.
    const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
    const ui::LabelPtr& connectingLabel() const { return connectingLabel_; }
    const ui::LabelPtr& tipLab() const { return tipLab_; }
    const ui::LabelPtr& durationLabel() const { return durationLabel_; }
    const std::shared_ptr<ZIZEVideoChatNetStatusView>& netStatusView() const { return netStatusView_; }
    const std::shared_ptr<ui::Button>& muteBtn() const { return muteBtn_; }
    const std::shared_ptr<ui::Button>& speakerBtn() const { return speakerBtn_; }
    const std::shared_ptr<ui::Button>& hangUpBtn() const { return hangUpBtn_; }
    const ui::LabelPtr& hangUpLabel() const { return hangUpLabel_; }
    const std::shared_ptr<ui::Button>& acceptBtn() const { return acceptBtn_; }
    const std::shared_ptr<ui::Button>& refuseBtn() const { return refuseBtn_; }
    const std::shared_ptr<ui::Button>& switchVideoBtn() const { return switchVideoBtn_; }

protected:
    ZIZEAudioChatViewController();

    void startByCaller() override;
    void startByCallee() override;
    void onCalling() override;
    void waitForConnectiong() override;
    void handleControl(int control) override;

private:
    void buildElements();
    void acceptToCall(const ui::Control& sender);
    void mute();
    void userSpeaker();
    void switchToVideoMode();
    /// Shows `avatar`'s thumbnail, or the default avatar.
    void showAvatar(const std::string& avatar);
    void setCallControlsHidden(bool hidden);
    void setAnswerControlsHidden(bool hidden);

    std::shared_ptr<ui::ImageView> headImageView_;
    ui::LabelPtr connectingLabel_;
    ui::LabelPtr tipLab_;
    ui::LabelPtr durationLabel_;
    std::shared_ptr<ZIZEVideoChatNetStatusView> netStatusView_;
    std::shared_ptr<ui::Button> muteBtn_;
    ui::LabelPtr muteLabel_;
    std::shared_ptr<ui::Button> speakerBtn_;
    ui::LabelPtr speakerLabel_;
    std::shared_ptr<ui::Button> hangUpBtn_;
    ui::LabelPtr hangUpLabel_;
    std::shared_ptr<ui::Button> acceptBtn_;
    ui::LabelPtr acceptLabel_;
    std::shared_ptr<ui::Button> refuseBtn_;
    ui::LabelPtr refuseLabel_;
    std::shared_ptr<ui::Button> switchVideoBtn_;
    /// This side asked the peer to switch to video and waits for the answer.
    bool videoRequestPending_ = false;
};

} // namespace kvr

/*
 * Draws the video call: the peer's picture fills the screen, the own preview sits in a corner, and
 * one fixed set of labels and buttons is shown or hidden to suit the stage of the call. The
 * elements are built once, before the base class takes over; the base then drives the call, and
 * its hooks choose the look to draw. The mute, camera and recording switches live in the shared
 * call record, from which the in-call look reads them back. Going to voice hands that same record
 * to a new voice screen, which replaces this one.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatViewController.h"

#include "Vender/Category/UIKit/UIView/DEVidi+DerIdoZadov.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLView.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZESessionUtil.h"

#include "ui/Application.h"
#include "ui/Color.h"

namespace kvr {
namespace {

using svc::im::NetCallMediaType;

constexpr double kVideoChatControlSide = 64;
constexpr double kVideoChatHangupSide = 64;
constexpr double kVideoChatBadgeWidth = 96;
constexpr double kVideoChatBadgeHeight = 20;

/// A rounded badge with a red point and `text`; its red point is handed back through `redPoint`.
ui::ViewPtr videoChatBadge(const char* text, ui::ViewPtr& redPoint)
{
    auto badge = std::make_shared<ui::View>(ui::Rect{0, 0, kVideoChatBadgeWidth, kVideoChatBadgeHeight});
    badge->setBackgroundColor(ui::Color::rgb(0, 0, 0, 0.5));
    badge->setCornerRadius(10);
    redPoint = std::make_shared<ui::View>(ui::Rect{8, 6, 8, 8});
    redPoint->setBackgroundColor(ui::Color::rgb(255, 59, 48));
    redPoint->setCornerRadius(4);
    // The label begins 4 points after the red point, which ends at 8 + 8 = 16, and is 96 - 24 = 72
    // wide, so it stops 4 points short of the badge's right edge.
    auto label = std::make_shared<ui::Label>(ui::Rect{20, 0, kVideoChatBadgeWidth - 24, kVideoChatBadgeHeight});
    label->setFont(ui::Font::systemFont(11));
    label->setTextColor(ui::Color::whiteColor());
    label->setText(text);
    badge->addSubview(redPoint);
    badge->addSubview(label);
    badge->setHidden(true);
    return badge;
}

} // namespace

ZIZEVideoChatViewController::ZIZEVideoChatViewController() : ZIZENetChatViewController(NetCallMediaType::Video) {}

ZIZEVideoChatViewController::~ZIZEVideoChatViewController() = default;

// The shared pointer owns the screen before the set-up runs, so weak_from_this() works from there
// on; inside the constructor it would still be empty.
std::shared_ptr<ZIZEVideoChatViewController> ZIZEVideoChatViewController::initWithCaller(std::string caller, uint64_t callId,
                                                                                         std::string withNick, std::string withAvatar)
{
    std::shared_ptr<ZIZEVideoChatViewController> screen(new ZIZEVideoChatViewController());
    screen->setUpIncoming(std::move(caller), callId, std::move(withNick), std::move(withAvatar));
    return screen;
}

std::shared_ptr<ZIZEVideoChatViewController> ZIZEVideoChatViewController::initWithCallInfo(NetCallChatInfoPtr callInfo)
{
    std::shared_ptr<ZIZEVideoChatViewController> screen(new ZIZEVideoChatViewController());
    screen->takeOver(std::move(callInfo));
    // The call is already running, so its preview may have been announced before this screen
    // existed; the layer is then fetched from the call manager. It is only stored here, and
    // viewDidLoad() puts it into localView_.
    if (!screen->localVideoLayer_)
        screen->localVideoLayer_ = callManager().localPreviewLayer();
    return screen;
}

// Elements ------------------------------------------------------------------------------------------

void ZIZEVideoChatViewController::buildElements()
{
    remoteView_ = std::make_shared<ui::ImageView>(view()->bounds());
    remoteView_->setBackgroundColor(ui::Color::blackColor());
    remoteView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    remoteView_->setClipsToBounds(true);
    remoteView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    localView_ = std::make_shared<ui::View>();
    localView_->setBackgroundColor(ui::Color::rgb(30, 30, 30));
    localView_->setClipsToBounds(true);
    connectingLabel_ = std::make_shared<ui::Label>();
    connectingLabel_->setFont(ui::Font::systemFont(18));
    connectingLabel_->setTextColor(ui::Color::whiteColor());
    connectingLabel_->setTextAlignment(ui::TextAlignment::Center);
    durationLabel_ = std::make_shared<ui::Label>();
    durationLabel_->setFont(ui::Font::systemFont(15));
    durationLabel_->setTextColor(ui::Color::whiteColor());
    durationLabel_->setTextAlignment(ui::TextAlignment::Center);
    durationLabel_->setHidden(true);
    netStatusView_ = std::make_shared<ZIZEVideoChatNetStatusView>();
    hungUpBtn_ = callButton("hangup", "netcall_hangup");
    acceptBtn_ = callButton("accept", "netcall_accept");
    refuseBtn_ = callButton("refuse", "netcall_hangup");
    muteBtn_ = callButton("mute", "netcall_mute", "netcall_mute_selected");
    switchCameraBtn_ = callButton("switch camera", "netcall_switch_camera", "netcall_switch_camera_selected");
    disableCameraBtn_ = callButton("camera off", "netcall_camera_off", "netcall_camera_off_selected");
    localRecordBtn_ = callButton("record", "netcall_record", "netcall_record_selected");
    switchModelBtn_ = std::make_shared<ui::Button>();
    switchModelBtn_->titleLabel()->setFont(ui::Font::systemFont(13));
    switchModelBtn_->setTitleColor(ui::Color::whiteColor());
    localRecordingView_ = videoChatBadge("录制中", localRecordingRedPoint_);
    lowMemoryView_ = videoChatBadge("存储空间不足", lowMemoryRedPoint_);
    // Later subviews lie above earlier ones, so remoteView_ has to come first or it would cover
    // the preview, the labels and the buttons.
    for (const ui::ViewPtr& element :
         std::initializer_list<ui::ViewPtr>{remoteView_, localView_, connectingLabel_, durationLabel_, netStatusView_, hungUpBtn_,
                                            acceptBtn_, refuseBtn_, muteBtn_, switchCameraBtn_, disableCameraBtn_, localRecordBtn_,
                                            switchModelBtn_, localRecordingView_, lowMemoryView_})
        view()->addSubview(element);
    // Nothing that depends on the stage of the call shows until one of the looks below is chosen.
    setCallControlsHidden(true);
    acceptBtn_->setHidden(true);
    refuseBtn_->setHidden(true);

    // The buttons belong to the screen, so a handler holding it strongly would form a cycle and
    // keep it alive. Each handler locks the weak pointer on a tap instead, and casts it because
    // weak_from_this() yields the base type.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const auto on = [weak](auto action) {
        return [weak, action](ui::Control& sender) {
            if (const auto self = std::dynamic_pointer_cast<ZIZEVideoChatViewController>(weak.lock()))
                action(*self, sender);
        };
    };
    // Accept and refuse share one handler, which tells them apart by comparing the sender's
    // address with acceptBtn_.
    acceptBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control& sender) { self.acceptToCall(sender); }));
    refuseBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control& sender) { self.acceptToCall(sender); }));
    muteBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.mute(); }));
    switchCameraBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.switchCamera(); }));
    disableCameraBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.disableCammera(); }));
    localRecordBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.localRecord(); }));
    switchModelBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.switchCallingModel(); }));
}

void ZIZEVideoChatViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::blackColor());
    // The hooks overridden here write to labels and buttons that are null until this has run, so
    // it comes before the base's viewDidLoad().
    buildElements();
    ZIZENetChatViewController::viewDidLoad();
    // A layer is present here only if it came before the view was built, as after
    // initWithCallInfo(). localView_ has no frame of its own yet; viewWillLayoutSubviews() gives
    // both their real size.
    if (localVideoLayer_) {
        localVideoLayer_->setFrame(localView_->bounds());
        localView_->addSubview(localVideoLayer_);
    }
    // Exclusive touch keeps accept and refuse from being pressed at the same time, which would
    // send two contrary answers.
    acceptBtn_->setExclusiveTouch(true);
    refuseBtn_->setExclusiveTouch(true);
    // When the application is not active the GL view is left out, and onRemoteYUVReady() makes it
    // with the first frame it draws.
    if (ui::Application::shared().applicationState() == ui::Application::State::Active)
        initRemoteGLView();
}

void ZIZEVideoChatViewController::viewWillLayoutSubviews()
{
    ZIZENetChatViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double height = bounds.height();
    remoteView_->setFrame(bounds);
    localView_->setFrame({width - 15 - 90, 30, 90, 120});
    // The preview layer is sized by hand along with its container, since nothing here lets it
    // follow by itself.
    if (localVideoLayer_)
        localVideoLayer_->setFrame(localView_->bounds());
    connectingLabel_->setFrame({0, height / 2 - 15, width, 30});
    durationLabel_->setFrame({0, 30, width, 20});
    netStatusView_->setFrame({15, 30, 60, 20});
    localRecordingView_->setFrame({15, 60, kVideoChatBadgeWidth, kVideoChatBadgeHeight});
    // Both badges share one place, which works because no caller of setRecordingBadges() asks for
    // both at once.
    lowMemoryView_->setFrame(localRecordingView_->frame());
    // The buttons are placed from the bottom up: at a height of 667 the hang-up row starts at 667
    // - 40 - 64 = 563, and the control row above it at 563 - 20 - 64 = 479.
    const double hangupTop = height - 40 - kVideoChatHangupSide;
    hungUpBtn_->setFrame({(width - kVideoChatHangupSide) / 2, hangupTop, kVideoChatHangupSide, kVideoChatHangupSide});
    refuseBtn_->setFrame({48, hangupTop, kVideoChatHangupSide, kVideoChatHangupSide});
    acceptBtn_->setFrame({width - 48 - kVideoChatHangupSide, hangupTop, kVideoChatHangupSide, kVideoChatHangupSide});
    const std::vector<ui::ViewPtr> row{muteBtn_, switchCameraBtn_, disableCameraBtn_, localRecordBtn_, switchModelBtn_};
    const double step = width / static_cast<double>(row.size());
    // Each control is centred in an equal share of the width: at 375 points a share is 75, so the
    // margin is (75 - 64) / 2 = 5.5 and the third button starts at 155.5.
    for (size_t i = 0; i < row.size(); ++i)
        row[i]->setFrame({step * static_cast<double>(i) + (step - kVideoChatControlSide) / 2, hangupTop - 20 - kVideoChatControlSide,
                          kVideoChatControlSide, kVideoChatControlSide});
    // The title button takes its whole share of the row.
    switchModelBtn_->setFrame({step * 4, switchModelBtn_->frame().y(), step, kVideoChatControlSide});
}

void ZIZEVideoChatViewController::setCallControlsHidden(bool hidden)
{
    // Hang-up, accept and refuse are left out on purpose of this group: each look sets those three
    // itself.
    for (const auto& element :
         std::initializer_list<ui::ViewPtr>{muteBtn_, switchCameraBtn_, disableCameraBtn_, localRecordBtn_, switchModelBtn_})
        element->setHidden(hidden);
}

void ZIZEVideoChatViewController::setRecordingBadges(bool recording, bool lowSpace)
{
    localRecordingView_->setHidden(!recording);
    lowMemoryView_->setHidden(!lowSpace);
}

void ZIZEVideoChatViewController::bindHangupButton()
{
    // Several looks bind the button, and one call passes through more than one of them. Without
    // removing the earlier action, a single tap would call hangup() once for each look drawn so
    // far.
    hungUpBtn_->removeActions(ui::ControlEvent::TouchUpInside);
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    hungUpBtn_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (const auto self = std::dynamic_pointer_cast<ZIZEVideoChatViewController>(weak.lock()))
            self->hangup();
    });
}

void ZIZEVideoChatViewController::initRemoteGLView()
{
    // Every run adds another subview, so onRemoteYUVReady() calls this only while remoteGLView_ is
    // null.
    remoteGLView_ = NTESGLView::initWithFrame(remoteView_->bounds());
    remoteGLView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The clear background lets remoteView_ show through, which carries the still picture set by
    // resetRemoteImage().
    remoteGLView_->setBackgroundColor(ui::Color::clearColor());
    remoteGLView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight |
                                       ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleRightMargin |
                                       ui::Autoresizing::FlexibleTopMargin | ui::Autoresizing::FlexibleBottomMargin);
    remoteView_->addSubview(remoteGLView_);
}

void ZIZEVideoChatViewController::resetRemoteImage()
{
    // The GL view is made late and may not exist yet; the still picture therefore goes on
    // remoteView_, which lies beneath it and is there from the start.
    if (remoteGLView_)
        remoteGLView_->render(nullptr, 0, 0);
    remoteView_->setImage(ui::Image::named("netcall_bkg.jpg"));
}

// Looks ---------------------------------------------------------------------------------------------

void ZIZEVideoChatViewController::startInterface()
{
    acceptBtn_->setHidden(true);
    refuseBtn_->setHidden(true);
    hungUpBtn_->setHidden(false);
    bindHangupButton();
    connectingLabel_->setHidden(false);
    connectingLabel_->setText("正在呼叫，请稍候...");
    setCallControlsHidden(true);
    setRecordingBadges(false, false);
}

void ZIZEVideoChatViewController::waitToCallInterface()
{
    // Refusing takes the place of hanging up while the call rings, so the hang-up button is hidden
    // and needs no binding in this look.
    acceptBtn_->setHidden(false);
    refuseBtn_->setHidden(false);
    hungUpBtn_->setHidden(true);
    // The chat kit's name of the caller; the one the server gave when the kit knows none.
    const auto known = ZIZESessionUtil::showNick(callInfo()->caller, nullptr);
    connectingLabel_->setText((known.empty() ? callInfo()->callerName : known) + "的来电");
    setCallControlsHidden(true);
    setRecordingBadges(false, false);
}

void ZIZEVideoChatViewController::connectingInterface()
{
    // The callee arrives here from the ringing look, so the answer buttons must go and the hang-up
    // button must come back with its action.
    acceptBtn_->setHidden(true);
    refuseBtn_->setHidden(true);
    hungUpBtn_->setHidden(false);
    bindHangupButton();
    connectingLabel_->setHidden(false);
    connectingLabel_->setText("正在连接对方...请稍后...");
    setCallControlsHidden(true);
    setRecordingBadges(false, false);
}

void ZIZEVideoChatViewController::videoCallingInterface()
{
    const auto& info = *callInfo();
    acceptBtn_->setHidden(true);
    refuseBtn_->setHidden(true);
    hungUpBtn_->setHidden(false);
    bindHangupButton();
    connectingLabel_->setHidden(true);
    setCallControlsHidden(false);
    // The low-space badge is dropped whenever this look is drawn; it comes back only through
    // udpateLowSpaceWarning(true).
    setRecordingBadges(info.localRecording, false);
    // The level is asked for once here, so an icon shows without waiting for the next
    // onNetStatus().
    netStatusView_->refreshWithNetState(callManager().netStatus());
    // The button states are read from the call record and not reset, so drawing this look again
    // during a call keeps what the user chose.
    muteBtn_->setSelected(info.isMute);
    disableCameraBtn_->setSelected(info.disableCammera);
    localRecordBtn_->setSelected(info.localRecording);
    switchModelBtn_->setTitle("语音模式");
    // A call taken over is connected already: its duration shows at once.
    if (info.startTime != 0) {
        durationLabel_->setHidden(false);
        durationLabel_->setText(durationDesc());
    }
    if (localVideoLayer_)
        localVideoLayer_->setHidden(false);
}

void ZIZEVideoChatViewController::audioCallingInterface()
{
    // The new screen receives the same record, not a copy, so the call goes on under its ID and
    // with its start time while only the screen changes.
    handOverTo(ZIZEAudioChatViewController::initWithCallInfo(callInfo()));
}

// The base's flow -----------------------------------------------------------------------------------

void ZIZEVideoChatViewController::startByCaller()
{
    // The base takes its own step first and the look is drawn after it; the next three hooks keep
    // the same order.
    ZIZENetChatViewController::startByCaller();
    startInterface();
}

void ZIZEVideoChatViewController::startByCallee()
{
    ZIZENetChatViewController::startByCallee();
    waitToCallInterface();
}

void ZIZEVideoChatViewController::onCalling()
{
    ZIZENetChatViewController::onCalling();
    videoCallingInterface();
}

void ZIZEVideoChatViewController::waitForConnectiong()
{
    ZIZENetChatViewController::waitForConnectiong();
    connectingInterface();
}

void ZIZEVideoChatViewController::onCall(uint64_t callID, svc::im::NetCallStatus status)
{
    // The base goes first because durationDesc() is empty until the call counts as connected. Its
    // own handling reports nothing back, so the call ID is checked again before the label is
    // touched.
    ZIZENetChatViewController::onCall(callID, status);
    if (isThisCall(callID) && status == svc::im::NetCallStatus::Connect) {
        durationLabel_->setHidden(false);
        durationLabel_->setText(durationDesc());
    }
}

void ZIZEVideoChatViewController::onZIZETimerFired(ZIZETimerHolder& holder)
{
    ZIZENetChatViewController::onZIZETimerFired(holder);
    // The base's other timers can end up here too. The text is worked out anew from the connect
    // time and not counted up, so an extra or late firing does not skew it: 125 seconds read
    // "02:05".
    durationLabel_->setText(durationDesc());
}

void ZIZEVideoChatViewController::onNetStatus(uint64_t callID, int level)
{
    if (isThisCall(callID))
        netStatusView_->refreshWithNetState(level);
}

void ZIZEVideoChatViewController::onHangup(uint64_t callID, const std::string& /*user*/)
{
    // The peer's hang-up closes the video screen as it closes the voice screen; no record is sent.
    if (isThisCall(callID))
        dismissAfterRecording();
}

void ZIZEVideoChatViewController::handleControl(int control)
{
    switch (control) {
    case netcallcontrol::kCameraOn:
        // Clearing the flag is enough to bring the picture back, since onRemoteYUVReady() draws
        // the next frame that arrives.
        oppositeCloseVideo_ = false;
        deridozadov::qimkit_makeToast(*view(), "对方开启了摄像头", 2, "center");
        break;
    case netcallcontrol::kCameraOff:
        resetRemoteImage();
        // Frames still under way when the peer turned the camera off are dropped by
        // onRemoteYUVReady() because of this flag; otherwise they would cover the still picture.
        oppositeCloseVideo_ = true;
        deridozadov::qimkit_makeToast(*view(), "对方关闭了摄像头", 2, "center");
        break;
    // The peer has sent this code already, so the switch is made directly; switchCallingModel() is
    // the path that sends it.
    case netcallcontrol::kBackToAudio: switchToAudio(); break;
    default: break;
    }
}

// Pictures ------------------------------------------------------------------------------------------

void ZIZEVideoChatViewController::onLocalPreviewReady(const std::shared_ptr<ui::View>& layer)
{
    // The old layer must leave localView_ first, or the new one would be stacked on top of it. A
    // null layer thus simply takes the preview away.
    if (localVideoLayer_)
        localVideoLayer_->removeFromSuperview();
    localVideoLayer_ = layer;
    if (!localVideoLayer_)
        return;
    localVideoLayer_->setFrame(localView_->bounds());
    localView_->addSubview(localVideoLayer_);
}

void ZIZEVideoChatViewController::onRemoteYUVReady(const svc::im::NetCallFrame& yuv, unsigned width, unsigned height)
{
    // Frames are dropped, not kept, while the application is not active or the peer's camera is
    // off; drawing resumes with the next frame after that.
    if (ui::Application::shared().applicationState() != ui::Application::State::Active || oppositeCloseVideo_)
        return;
    if (!remoteGLView_)
        initRemoteGLView();
    remoteGLView_->render(yuv, width, height);
}

// Actions -------------------------------------------------------------------------------------------

void ZIZEVideoChatViewController::acceptToCall(const ui::Control& sender) { response(&sender == acceptBtn_.get()); }

void ZIZEVideoChatViewController::mute()
{
    auto& info = *callInfo();
    // The record is changed first, and then the tone now playing, if any, the call manager and the
    // button all take the new value from it.
    info.isMute = !info.isMute;
    if (player())
        player()->setVolume(info.isMute ? 0 : 1);
    callManager().setMute(info.isMute);
    muteBtn_->setSelected(info.isMute);
}

void ZIZEVideoChatViewController::switchCamera()
{
    // The value flips between 0 and 1, and the button is selected at 1. It is kept in this screen
    // and not in the call record, so it does not travel along when the call is handed over.
    cameraType_ = cameraType_ == 0 ? 1 : 0;
    callManager().switchCamera(cameraType_);
    switchCameraBtn_->setSelected(cameraType_ == 1);
}

void ZIZEVideoChatViewController::disableCammera()
{
    auto& info = *callInfo();
    info.disableCammera = !info.disableCammera;
    callManager().setCameraDisable(info.disableCammera);
    disableCameraBtn_->setSelected(info.disableCammera);
    if (info.disableCammera) {
        // The layer only leaves the view; the pointer is kept so that turning the camera on again
        // can put the same layer back.
        if (localVideoLayer_)
            localVideoLayer_->removeFromSuperview();
        // The peer learns of the change through this code: its handleControl() then shows the
        // still picture, and the opposite code below lets its frames through again.
        callManager().control(info.callID, netcallcontrol::kCameraOff);
        return;
    }
    if (localVideoLayer_)
        localView_->addSubview(localVideoLayer_);
    callManager().control(info.callID, netcallcontrol::kCameraOn);
}

void ZIZEVideoChatViewController::localRecord()
{
    // The button and the badges are not touched here. A true result means only that the request
    // was taken, and the look changes when the call manager reports the recording as started,
    // stopped or failed.
    if (callInfo()->localRecording) {
        if (!stopLocalRecording())
            deridozadov::qimkit_makeToast(*view(), "无法结束录制", 3, "center");
        return;
    }
    deridozadov::qimkit_makeToast(*view(), startLocalRecording() ? "仅录制你的声音和图像" : "无法开始录制", 3, "center");
}

void ZIZEVideoChatViewController::switchCallingModel()
{
    // The peer is told and follows in its own handleControl(). Going down to voice needs no
    // consent, unlike kAskToVideo, which has codes for agreeing and refusing.
    callManager().control(callInfo()->callID, netcallcontrol::kBackToAudio);
    switchToAudio();
}

// Recording badges ----------------------------------------------------------------------------------

void ZIZEVideoChatViewController::onLocalRecordStarted(uint64_t callID, const std::string& fileURL)
{
    ZIZENetChatViewController::onLocalRecordStarted(callID, fileURL);
    // The base has already run for this event whatever its ID, so this check guards only the
    // button and the badges; the two handlers below do the same.
    if (!isThisCall(callID))
        return;
    localRecordBtn_->setSelected(true);
    // A new recording starts without the low-space badge, even if an earlier one ended with it.
    setRecordingBadges(true, false);
}

void ZIZEVideoChatViewController::onLocalRecordError(const svc::im::Error& error, uint64_t callID)
{
    ZIZENetChatViewController::onLocalRecordError(error, callID);
    if (!isThisCall(callID))
        return;
    // A failure ends the recording look in the same way as a regular stop, so the next tap on the
    // button depends on the record's localRecording alone.
    localRecordBtn_->setSelected(false);
    setRecordingBadges(false, false);
}

void ZIZEVideoChatViewController::onLocalRecordStopped(uint64_t callID, const std::string& fileURL)
{
    ZIZENetChatViewController::onLocalRecordStopped(callID, fileURL);
    if (!isThisCall(callID))
        return;
    localRecordBtn_->setSelected(false);
    setRecordingBadges(false, false);
}

// The two badges swap places: true shows the warning instead of the recording badge, false brings
// the recording badge back. As false always shows that badge, this hook fits only a recording that
// is running.
void ZIZEVideoChatViewController::udpateLowSpaceWarning(bool lowSpace) { setRecordingBadges(!lowSpace, lowSpace); }

} // namespace kvr

/*
 * Shows a voice call and lets the user answer, mute, switch to video or hang up. The base
 * controller drives the call; the stage overrides here run the base's step first and then dress
 * one fixed set of views for that stage by hiding, showing and relabelling them. Names, avatars
 * and the mute and speaker choices live in the shared call info, not in the views, so they can
 * pass to another screen with the call. A switch to video is agreed by control messages between
 * the two ends. When the call ends, the caller's side posts a record to the chat.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"

#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "Vender/Category/UIKit/UIView/DEVidi+DerIdoZadov.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionMsgConverter.h"

#include "services/im/ChatClient.h"
#include "ui/Color.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kAudioChatAvatarSide = 100;
constexpr double kAudioChatAvatarTop = 110;
constexpr double kAudioChatButtonSide = 64;
// Measured from the screen's bottom edge to the top of the buttons, not to their lower edge: 150 -
// 64 leaves 86 points below a button, of which its label uses 6 + 24.
constexpr double kAudioChatButtonBottom = 150;
constexpr double kAudioChatButtonLabelHeight = 24;
constexpr double kAudioChatSideInset = 48;

/// Puts `text` under `value` unless it is empty.
void putAudioChatExt(nlohmann::json& ext, const char* key, const std::optional<std::string>& value)
{
    // A missing or empty value leaves the key out altogether, so the record never carries an empty
    // string for it.
    if (value && !value->empty())
        ext[key] = *value;
}

} // namespace

ZIZEAudioChatViewController::ZIZEAudioChatViewController() : ZIZENetChatViewController(svc::im::NetCallMediaType::Audio) {}

ZIZEAudioChatViewController::ZIZEAudioChatViewController(std::string callee, std::optional<std::string> withNick,
                                                         std::optional<std::string> withAvatar)
    : ZIZEAudioChatViewController()
{
    // A missing nick or avatar is passed on as an empty string; showAvatar answers an empty avatar
    // with the placeholder.
    setUpOutgoing(std::move(callee), withNick.value_or(""), withAvatar.value_or(""));
}

std::shared_ptr<ZIZEAudioChatViewController> ZIZEAudioChatViewController::initWithCaller(std::string caller, uint64_t callId,
                                                                                         std::string withNick, std::string withAvatar)
{
    std::shared_ptr<ZIZEAudioChatViewController> screen(new ZIZEAudioChatViewController());
    screen->setUpIncoming(std::move(caller), callId, std::move(withNick), std::move(withAvatar));
    return screen;
}

std::shared_ptr<ZIZEAudioChatViewController> ZIZEAudioChatViewController::initWithCallInfo(NetCallChatInfoPtr callInfo)
{
    std::shared_ptr<ZIZEAudioChatViewController> screen(new ZIZEAudioChatViewController());
    // Joins a call that already exists, with the info it has gathered, instead of setting up a new
    // one from a name and an avatar.
    screen->takeOver(std::move(callInfo));
    return screen;
}

// Elements ------------------------------------------------------------------------------------------

void ZIZEAudioChatViewController::buildElements()
{
    const auto grey = ui::Color::hex(0x9b9b9b);
    headImageView_ = std::make_shared<ui::ImageView>();
    headImageView_->setCornerRadius(8);
    headImageView_->setClipsToBounds(true);
    connectingLabel_ = ui::Label::make(ui::Font::systemFont(20), ui::Color::whiteColor(), ui::TextAlignment::Center);
    tipLab_ = ui::Label::make(ui::Font::systemFont(14), grey, ui::TextAlignment::Center);
    durationLabel_ = ui::Label::make(ui::Font::systemFont(15), ui::Color::whiteColor(), ui::TextAlignment::Center);
    netStatusView_ = std::make_shared<ZIZEVideoChatNetStatusView>();
    muteBtn_ = callButton("mute", "netcall_mute", "netcall_mute_selected");
    muteLabel_ = ui::Label::make(ui::Font::systemFont(13), grey, ui::TextAlignment::Center);
    muteLabel_->setText("静音");
    speakerBtn_ = callButton("speaker", "netcall_speaker", "netcall_speaker_selected");
    speakerLabel_ = ui::Label::make(ui::Font::systemFont(13), grey, ui::TextAlignment::Center);
    speakerLabel_->setText("免提");
    hangUpBtn_ = callButton("hangup", "netcall_hangup");
    hangUpLabel_ = ui::Label::make(ui::Font::systemFont(13), grey, ui::TextAlignment::Center);
    acceptBtn_ = callButton("accept", "netcall_accept");
    // Accept and refuse are both exclusive, so two fingers cannot press them together and send two
    // answers.
    acceptBtn_->setExclusiveTouch(true);
    acceptLabel_ = ui::Label::make(ui::Font::systemFont(13), grey, ui::TextAlignment::Center);
    acceptLabel_->setText("接听");
    refuseBtn_ = callButton("refuse", "netcall_hangup");
    refuseBtn_->setExclusiveTouch(true);
    refuseLabel_ = ui::Label::make(ui::Font::systemFont(13), grey, ui::TextAlignment::Center);
    refuseLabel_->setText("拒绝");
    switchVideoBtn_ = callButton("switch to video", "netcall_switch_video");
    for (const ui::ViewPtr& element :
         std::initializer_list<ui::ViewPtr>{headImageView_, connectingLabel_, tipLab_, durationLabel_, netStatusView_, muteBtn_,
                                            muteLabel_, speakerBtn_, speakerLabel_, hangUpBtn_, hangUpLabel_, acceptBtn_,
                                            acceptLabel_, refuseBtn_, refuseLabel_, switchVideoBtn_})
        view()->addSubview(element);
    // Until a stage picks its look, the duration and both button groups stay hidden; the hang-up
    // button does not.
    durationLabel_->setHidden(true);
    setCallControlsHidden(true);
    setAnswerControlsHidden(true);

    // The screen holds the buttons and the buttons hold these handlers, so a strong capture would
    // keep the screen alive for good. weak_from_this is empty until a shared_ptr owns the screen,
    // which is why this cannot run from the constructor.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Wraps a member call as a button handler. The weak pointer is of the base type, hence the
    // cast; a tap that comes after the screen is gone does nothing.
    const auto on = [weak](auto action) {
        return [weak, action](ui::Control& sender) {
            if (const auto self = std::dynamic_pointer_cast<ZIZEAudioChatViewController>(weak.lock()))
                action(*self, sender);
        };
    };
    hangUpBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.hangup(); }));
    // Accept and refuse share one handler, which compares the sender with the accept button: that
    // one answers true, the other false.
    acceptBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control& sender) { self.acceptToCall(sender); }));
    refuseBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control& sender) { self.acceptToCall(sender); }));
    muteBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.mute(); }));
    speakerBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.userSpeaker(); }));
    switchVideoBtn_->addAction(ui::ControlEvent::TouchUpInside, on([](auto& self, ui::Control&) { self.switchToVideoMode(); }));
}

void ZIZEAudioChatViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::rgb(38, 38, 38));
    // The stage overrides dereference these views without a check, so the views must exist before
    // the base's viewDidLoad gets control.
    buildElements();
    ZIZENetChatViewController::viewDidLoad();
}

void ZIZEAudioChatViewController::viewWillLayoutSubviews()
{
    ZIZENetChatViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    headImageView_->setFrame({(width - kAudioChatAvatarSide) / 2, kAudioChatAvatarTop, kAudioChatAvatarSide, kAudioChatAvatarSide});
    // Each row is placed from the one above it: the avatar ends at 110 + 100 = 210, the name takes
    // 230 to 260 and the tip 268 to 288.
    connectingLabel_->setFrame({0, headImageView_->frame().maxY() + 20, width, 30});
    tipLab_->setFrame({0, connectingLabel_->frame().maxY() + 8, width, 20});
    // Tip and duration share one place. The look methods leave at most one of them visible, and a
    // new look has to do the same.
    durationLabel_->setFrame(tipLab_->frame());
    netStatusView_->setFrame({width - 15 - 60, 30, 60, 24});
    switchVideoBtn_->setFrame({15, 20, 44, 44});
    // With a height of 667 the buttons start at 517 and end at 581, and their labels run from 587
    // to 611.
    const double buttonTop = bounds.height() - kAudioChatButtonBottom;
    const auto place = [&](ui::View& button, ui::View& label, double centreX) {
        button.setFrame({centreX - kAudioChatButtonSide / 2, buttonTop, kAudioChatButtonSide, kAudioChatButtonSide});
        label.setFrame({centreX - 50, buttonTop + kAudioChatButtonSide + 6, 100, kAudioChatButtonLabelHeight});
    };
    // The centre of the left button: 48 + 32 = 80. On a width of 375 the right centre mirrors it
    // at 295 and the middle one is at 187.5.
    const double left = kAudioChatSideInset + kAudioChatButtonSide / 2;
    const double right = width - left;
    place(*muteBtn_, *muteLabel_, left);
    place(*hangUpBtn_, *hangUpLabel_, width / 2);
    place(*speakerBtn_, *speakerLabel_, right);
    // Refuse lies exactly on mute, and accept on speaker. This works because no look shows the
    // call controls and the answer controls together.
    place(*refuseBtn_, *refuseLabel_, left);
    place(*acceptBtn_, *acceptLabel_, right);
}

void ZIZEAudioChatViewController::setCallControlsHidden(bool hidden)
{
    for (const auto& element : std::initializer_list<ui::ViewPtr>{muteBtn_, muteLabel_, speakerBtn_, speakerLabel_})
        element->setHidden(hidden);
}

void ZIZEAudioChatViewController::setAnswerControlsHidden(bool hidden)
{
    for (const auto& element : std::initializer_list<ui::ViewPtr>{acceptBtn_, acceptLabel_, refuseBtn_, refuseLabel_})
        element->setHidden(hidden);
}

void ZIZEAudioChatViewController::showAvatar(const std::string& avatar)
{
    const auto placeholder = ui::Image::named("touxiang_moren.png");
    // Without an address there is nothing to load, so the placeholder is set directly and no web
    // request is made.
    if (avatar.empty()) {
        headImageView_->setImage(placeholder);
        return;
    }
    // The size is appended as a query string, so the avatar is expected to be an address without a
    // query of its own.
    ui::WebImage::shared().setImage(*headImageView_, avatar + "?imageView2/0/w/160/h/160", placeholder, nullptr,
                                    {.retryFailed = false, .progressive = true, .fadeIn = true});
}

// Looks ---------------------------------------------------------------------------------------------

void ZIZEAudioChatViewController::startInterface()
{
    const auto& info = *callInfo();
    // While the call rings out, the single button left is the hang-up button, here labelled as
    // cancel; the name and avatar are those of the person called.
    hangUpBtn_->setHidden(false);
    hangUpLabel_->setHidden(false);
    hangUpLabel_->setText("取消");
    setCallControlsHidden(true);
    durationLabel_->setHidden(true);
    connectingLabel_->setHidden(false);
    connectingLabel_->setText(info.calleeName);
    setAnswerControlsHidden(true);
    headImageView_->setHidden(false);
    showAvatar(info.calleeAvatar);
    tipLab_->setHidden(false);
    tipLab_->setText("等待对方接受邀请");
}

void ZIZEAudioChatViewController::waitToCallInterface()
{
    const auto& info = *callInfo();
    // The person called ends the invitation with refuse, so hang-up is hidden and the accept and
    // refuse pair appears with the caller's name and avatar.
    hangUpBtn_->setHidden(true);
    hangUpLabel_->setHidden(true);
    setCallControlsHidden(true);
    durationLabel_->setHidden(true);
    connectingLabel_->setHidden(false);
    connectingLabel_->setText(info.callerName);
    setAnswerControlsHidden(false);
    headImageView_->setHidden(false);
    showAvatar(info.callerAvatar);
    tipLab_->setHidden(false);
    tipLab_->setText("邀请你语音聊天");
}

void ZIZEAudioChatViewController::connectingInterface()
{
    hangUpBtn_->setHidden(false);
    hangUpLabel_->setHidden(false);
    hangUpLabel_->setText("挂断");
    setCallControlsHidden(true);
    durationLabel_->setHidden(true);
    connectingLabel_->setHidden(false);
    // The name label is borrowed for the progress text, and the avatar is hidden with it;
    // audioCallingInterface puts both back once the call runs.
    connectingLabel_->setText("正在连接对方...请稍后...");
    setAnswerControlsHidden(true);
    headImageView_->setHidden(true);
}

void ZIZEAudioChatViewController::audioCallingInterface()
{
    const auto& info = *callInfo();
    hangUpBtn_->setHidden(false);
    hangUpLabel_->setHidden(false);
    hangUpLabel_->setText("挂断");
    setCallControlsHidden(false);
    // The buttons are set from the call info rather than left as they were, so a screen that took
    // the call over shows the choices already made.
    muteBtn_->setSelected(info.isMute);
    speakerBtn_->setSelected(info.useSpeaker);
    durationLabel_->setHidden(false);
    durationLabel_->setText(durationDesc());
    // Each side sees the other person: the caller gets the callee's name and avatar, the callee
    // gets the caller's.
    const bool placedByMe = isCallerSide();
    connectingLabel_->setHidden(false);
    connectingLabel_->setText(placedByMe ? info.calleeName : info.callerName);
    setAnswerControlsHidden(true);
    headImageView_->setHidden(false);
    showAvatar(placedByMe ? info.calleeAvatar : info.callerAvatar);
    tipLab_->setHidden(true);
    // Shows the last known network state at once, without waiting for the next onNetStatus.
    netStatusView_->refreshWithNetState(callManager().netStatus());
}

void ZIZEAudioChatViewController::videoCallingInterface()
{
    // The video screen is built on this screen's call info, so the call goes on with the same ID
    // and people instead of being placed again.
    handOverTo(ZIZEVideoChatViewController::initWithCallInfo(callInfo()));
}

// The base's flow -----------------------------------------------------------------------------------

void ZIZEAudioChatViewController::startByCaller()
{
    ZIZENetChatViewController::startByCaller();
    startInterface();
}

void ZIZEAudioChatViewController::startByCallee()
{
    ZIZENetChatViewController::startByCallee();
    waitToCallInterface();
}

void ZIZEAudioChatViewController::onCalling()
{
    ZIZENetChatViewController::onCalling();
    audioCallingInterface();
}

void ZIZEAudioChatViewController::waitForConnectiong()
{
    ZIZENetChatViewController::waitForConnectiong();
    connectingInterface();
}

void ZIZEAudioChatViewController::onCall(uint64_t callID, svc::im::NetCallStatus status)
{
    ZIZENetChatViewController::onCall(callID, status);
    // Events of another call, and statuses other than Connect, leave the label alone. The base
    // runs first, so the text is read after it has handled the status.
    if (isThisCall(callID) && status == svc::im::NetCallStatus::Connect) {
        durationLabel_->setHidden(false);
        durationLabel_->setText(durationDesc());
    }
}

void ZIZEAudioChatViewController::onZIZETimerFired(ZIZETimerHolder& holder)
{
    ZIZENetChatViewController::onZIZETimerFired(holder);
    // The text is asked for afresh on each tick rather than counted up here, so a late or lost
    // tick does not make the display drift.
    durationLabel_->setText(durationDesc());
}

void ZIZEAudioChatViewController::onNetStatus(uint64_t callID, int level)
{
    if (isThisCall(callID))
        netStatusView_->refreshWithNetState(level);
}

void ZIZEAudioChatViewController::onHangup(uint64_t callID, const std::string& /*user*/)
{
    // A hangup of another call must neither write a record nor close this screen.
    if (!isThisCall(callID))
        return;
    // Only the caller's side writes the record, so two ends running this code do not both post
    // one. An empty duration is recorded as not answered; otherwise the duration follows the fixed
    // prefix.
    if (isCallerSide()) {
        const auto duration = durationDesc();
        sendTextMessage(duration.empty() ? localizedString("未接听") : "通话时长" + duration);
    }
    dismissAfterRecording();
}

// Actions -------------------------------------------------------------------------------------------

void ZIZEAudioChatViewController::acceptToCall(const ui::Control& sender) { response(&sender == acceptBtn_.get()); }

void ZIZEAudioChatViewController::mute()
{
    auto& info = *callInfo();
    // The info is changed first, then the button and the call manager are set from it, so all
    // three agree and audioCallingInterface can restore the button later.
    info.isMute = !info.isMute;
    muteBtn_->setSelected(info.isMute);
    callManager().setMute(info.isMute);
}

void ZIZEAudioChatViewController::userSpeaker()
{
    auto& info = *callInfo();
    // Works as mute does: the flag in the info decides, not the button's selected state.
    info.useSpeaker = !info.useSpeaker;
    speakerBtn_->setSelected(info.useSpeaker);
    callManager().setSpeaker(info.useSpeaker);
}

void ZIZEAudioChatViewController::switchToVideoMode()
{
    deridozadov::qimkit_makeToast(*view(), "已发送转换请求，请等待对方应答...", 2, "center");
    // Set before the request goes out, so that an answer finds it already set; handleControl
    // ignores answers that arrive without it.
    videoRequestPending_ = true;
    callManager().control(callInfo()->callID, netcallcontrol::kAskToVideo);
}

void ZIZEAudioChatViewController::handleControl(int control)
{
    // Reading the pending flag also clears it, so one request accepts one answer: the first
    // agreement opens the video screen, a repeated one finds false and does nothing. Unknown
    // control values are ignored.
    switch (control) {
    case netcallcontrol::kAskToVideo: onResponseVideoMode(); break;
    case netcallcontrol::kVideoAgreed:
        // Only an answer to this side's own request turns the camera on.
        if (std::exchange(videoRequestPending_, false))
            videoCallingInterface();
        break;
    case netcallcontrol::kVideoRefused:
        // A refusal uses the request up too, so an agreement arriving after it is ignored until
        // the user asks again. A refusal nobody waited for shows no message.
        if (std::exchange(videoRequestPending_, false))
            deridozadov::qimkit_makeToast(*view(), "对方拒绝切换到视频模式", 2, "center");
        break;
    default: break;
    }
}

void ZIZEAudioChatViewController::onResponseVideoMode()
{
    // No delegate is given, because the block below receives the answer.
    auto alert = std::make_shared<ui::AlertView>("", "对方请求切换为视频模式", std::weak_ptr<ui::AlertViewDelegate>(), "拒绝",
                                                 std::vector<std::string>{"接受"});
    // The alert may outlast the screen. If the call screen has gone by the time a button is
    // tapped, no answer is sent.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    blockalert::showAlertViewWithBlock(*alert, [weak](long buttonIndex) {
        const auto self = std::dynamic_pointer_cast<ZIZEAudioChatViewController>(weak.lock());
        if (!self)
            return;
        const auto callID = self->callInfo()->callID;
        // Index 1 is the accept button, the first after the cancel button at 0. Every other index
        // counts as a refusal.
        if (buttonIndex == 1) {
            // The ID is copied and the agreement sent before this screen hands the call over. At
            // the other end the message passes through handleControl, which opens the video screen
            // there if its request is still pending.
            callManager().control(callID, netcallcontrol::kVideoAgreed);
            self->videoCallingInterface();
            return;
        }
        callManager().control(callID, netcallcontrol::kVideoRefused);
        deridozadov::qimkit_makeToast(*self->view(), "已拒绝", 2, "center");
    });
}

// The call record -----------------------------------------------------------------------------------

nlohmann::json ZIZEAudioChatViewController::getSendExt() const
{
    auto& me = MySelfSingleton::sharedInstance();
    nlohmann::json ext = nlohmann::json::object();
    putAudioChatExt(ext, "avatar", me.avatar());
    putAudioChatExt(ext, "gender", me.gender());
    putAudioChatExt(ext, "name", me.nickname());
    putAudioChatExt(ext, "token", me.user_token());
    ext["is_admin_send"] = "1";
    // The receiving person is taken to be the callee, which holds because onHangup sends the
    // record only from the caller's side.
    putAudioChatExt(ext, "nameTo", callInfo()->calleeName);
    putAudioChatExt(ext, "avatarTo", callInfo()->calleeAvatar);
    return ext;
}

void ZIZEAudioChatViewController::sendTextMessage(const std::string& text)
{
    // The text travels in the attachment and the details of both people in the message's remote
    // extension. The message is addressed to the callee, so this must run on the caller's side;
    // run by the callee, it would be addressed to the callee's own account.
    auto attachment = std::make_shared<KvrAudioSessionAttachment>();
    attachment->ext = {{"msg", text}};
    auto message = ZIZESessionMsgConverter::msgWithAudioTip(attachment);
    message->remoteExt = getSendExt();
    // A record that cannot be sent is not tried again.
    svc::im::ChatClient::sharedClient().chatManager().sendMessage(message, {callInfo()->callee, svc::im::SessionType::P2P});
}

} // namespace kvr

/*
 * Runs one voice or video call from dialling or ringing to its end, while deriving screens supply
 * the looks through overridden steps such as onCalling(). viewDidLoad() registers for call events
 * and checks permissions, then afterCheckService() branches to the caller's path, the callee's
 * path or a call already running. After that, service callbacks, control messages from the peer
 * and timers move the call on. callInfo_ holds who is calling whom and the call's switches.
 * chatRoom_ tracks who has joined: unset means no call is pending, one entry means waiting, two
 * means answered. Delayed steps hold the screen weakly and check this state again before acting.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZENetChatViewController.h"

#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+ZIZEBlock.h"
#include "Vender/Category/UIKit/UIView/DEVidi+DerIdoZadov.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZEBundleSetting.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Date.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "media/AudioSession.h"
#include "media/PhotoLibrary.h"
#include "media/StorageSpace.h"
#include "services/im/ChatClient.h"
#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/ImagePickerController.h"
#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"
#include "ui/TypeName.h"

#include <cstdio>

namespace kvr {
namespace {

using svc::im::NetCallMediaType;
using svc::im::NetCallStatus;

// Time between opening the caller's screen and sending the request; hanging up within it means
// that no request is sent.
constexpr double kCallerStartDelay = 3;
// How long the caller waits for the callee's feedback message before it starts ringing without
// one.
constexpr double kSelfFeedbackDelay = 10;
// Used on both sides: the caller gives up after it, and the callee declines by itself after it.
constexpr double kNoAnswerSeconds = 40;
// Leaves the busy tone time to play, since viewWillDisappear() stops the player when the screen
// closes.
constexpr double kBusyCloseDelay = 3.5;
constexpr double kRecordingCloseDelay = 2;
constexpr double kDurationTick = 0.5;
constexpr double kDiskCheckInterval = 10;
// Length of the closing transition; dismiss() also waits this long before it runs its completion.
constexpr double kCallCloseSeconds = 0.25;
constexpr int kRingRepeats = 20;
constexpr double kTakeoverFlipSeconds = 0.75;

/// "%02d:%02d" of whole seconds, the minutes uncapped.
std::string netCallDuration(long seconds)
{
    // Expects seconds of zero or more, which durationDesc() ensures. There is no hour field: 3725
    // seconds give 3725 / 60 = 62 and 3725 % 60 = 5, so "62:05".
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// Reads the quality setting at the moment of answering, so a change made while the phone rings
// still counts. startByCaller() takes the same setting for outgoing calls.
svc::im::NetCallOption netCallAnswerOption()
{
    svc::im::NetCallOption option;
    option.preferredVideoQuality = ZIZEBundleSetting::sharedConfig().preferredVideoQuality();
    return option;
}

/// Shows `message` with the one button "确定"; `dismissed` hears when it goes.
void showNetCallPermissionAlert(const char* message, std::function<void()> dismissed)
{
    auto alert = std::make_shared<ui::AlertView>("", message, std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    // The button index is ignored because the alert has a single button; closing it can only mean
    // that the message was acknowledged.
    zizeblock::showAlertWithCompletionHandler(*alert, [dismissed = std::move(dismissed)](long) { dismissed(); });
}

} // namespace

// Gives callInfo_ a fresh object holding only the call type; setUpOutgoing(), setUpIncoming() or
// takeOver() must fill in the rest before the view loads. Constructing a screen already has an
// effect outside it, as the shared audio output is switched to the loudspeaker.
ZIZENetChatViewController::ZIZENetChatViewController(NetCallMediaType callType)
    : callInfo_(std::make_shared<NetCallChatInfo>())
{
    edgesForExtendedLayout = ui::RectEdge::All;
    svc::im::ChatClient::sharedClient().mediaManager().switchAudioOutputDevice(svc::im::AudioOutputDevice::Speaker);
    callInfo_->callType = callType;
}

ZIZENetChatViewController::~ZIZENetChatViewController()
{
    // The call manager forgets a delegate that is gone by itself.
    KVR_LOGI("vc dealloc info : {}", screenName_);
}

svc::im::NetCallManager& ZIZENetChatViewController::callManager()
{
    return svc::im::ChatClient::sharedClient().netCallManager();
}

// A button given no selectedImage gets no separate picture for its selected state; toggles such as
// mute need one to show that they are on.
std::shared_ptr<ui::Button> ZIZENetChatViewController::callButton(const char* label, const char* image, const char* selectedImage)
{
    auto button = std::make_shared<ui::Button>();
    button->setAccessibilityLabel(label);
    button->setImage(ui::Image::named(image));
    if (selectedImage)
        button->setImage(ui::Image::named(selectedImage), ui::ControlState::Selected);
    return button;
}

// Leaves callID alone: a zero ID is what later makes afterCheckService() dial instead of ring. The
// real ID arrives with the answer to the start request.
void ZIZENetChatViewController::setUpOutgoing(std::string callee, std::string nick, std::string avatar)
{
    auto& me = MySelfSingleton::sharedInstance();
    callInfo_->callee = std::move(callee);
    callInfo_->calleeName = std::move(nick);
    callInfo_->calleeAvatar = std::move(avatar);
    callInfo_->caller = svc::im::ChatClient::sharedClient().loginManager().currentAccount();
    callInfo_->callerName = me.nickname().value_or("");
    callInfo_->callerAvatar = me.avatar();
}

// Mirror of setUpOutgoing(): the signed-in user becomes the callee. The nonzero callID sends
// afterCheckService() down the callee's path.
void ZIZENetChatViewController::setUpIncoming(std::string caller, uint64_t callID, std::string nick, std::string avatar)
{
    auto& me = MySelfSingleton::sharedInstance();
    callInfo_->caller = std::move(caller);
    callInfo_->callID = callID;
    callInfo_->callerName = std::move(nick);
    callInfo_->callerAvatar = std::move(avatar);
    callInfo_->callee = svc::im::ChatClient::sharedClient().loginManager().currentAccount();
    callInfo_->calleeName = me.nickname().value_or("");
    callInfo_->calleeAvatar = me.avatar();
}

// Continues a running call on this screen. The info object is shared, not copied, so the previous
// screen sees the changes made here for as long as it holds the same pointer.
void ZIZENetChatViewController::takeOver(NetCallChatInfoPtr info)
{
    // Must be read before callInfo_ is replaced: the type belongs to this screen, while `info`
    // still carries the type of the screen being left.
    const auto callType = callInfo_->callType;
    callInfo_ = std::move(info);
    callInfo_->callType = callType;
    tookOver_ = true;
    callInfo_->isMute = false;
    callInfo_->useSpeaker = false;
    callInfo_->disableCammera = false;
    // The call manager keeps its switches per call: it hears the reset, so both sides agree.
    auto& manager = callManager();
    manager.setMute(false);
    manager.setSpeaker(false);
    manager.setCameraDisable(false);
    manager.switchType(callType);
}

std::string ZIZENetChatViewController::peerAccount() const
{
    return isCallerSide() ? callInfo_->callee : callInfo_->caller;
}

// The role is worked out from the call info each time, not stored, so it stays right after
// takeOver() has swapped callInfo_.
bool ZIZENetChatViewController::isCallerSide() const
{
    return MySelfSingleton::sharedInstance().user_token() == callInfo_->caller;
}

// The navigation view outlives this screen, so a toast placed there stays readable when dismiss()
// follows at once. Toasts on view() suit messages shown while the call goes on.
ui::View& ZIZENetChatViewController::toastHost()
{
    if (auto* navigation = navigationController())
        return *navigation->view();
    return *view();
}

void ZIZENetChatViewController::showToast(ui::View& host, std::string text, double seconds)
{
    deridozadov::qimkit_makeToast(host, std::move(text), seconds, "center");
}

// The step is skipped if the screen is gone by then. A step can't be cancelled once scheduled, so
// each one that depends on the call's progress has to test userHangup_ or chatRoom_ itself.
void ZIZENetChatViewController::afterDelay(double seconds, std::function<void(ZIZENetChatViewController&)> step)
{
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    gcd::after(seconds, [weak, step = std::move(step)] {
        if (const auto self = std::dynamic_pointer_cast<ZIZENetChatViewController>(weak.lock()))
            step(*self);
    });
}

// Lifecycle ----------------------------------------------------------------------------------------

void ZIZENetChatViewController::registerAsCallDelegate()
{
    // Makes repeated calls harmless, so a screen may register earlier than viewDidLoad(). It can't
    // be done in the constructor, as shared_from_this() needs an owning shared_ptr to exist.
    if (registered_)
        return;
    registered_ = true;
    callManager().addDelegate(std::dynamic_pointer_cast<svc::im::NetCallManagerDelegate>(shared_from_this()));
}

void ZIZENetChatViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    screenName_ = ui::shortTypeName(typeid(*this));
    // Comes before the permission check, which may wait on the user, so that call events arriving
    // meanwhile are already heard.
    registerAsCallDelegate();
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    checkServiceEnable([weak](bool usable) {
        const auto self = std::dynamic_pointer_cast<ZIZENetChatViewController>(weak.lock());
        if (!self)
            return;
        if (usable) {
            self->afterCheckService();
            return;
        }
        const auto& info = *self->callInfo_;
        if (info.callID != 0) {
            // A running call taken over ends with the screen rather than going on unseen;
            // an incoming call that was never answered is refused.
            if (self->tookOver_)
                callManager().hangup(info.callID);
            else
                callManager().response(info.callID, false, {}, nullptr);
        }
        self->dismiss();
    });
}

void ZIZENetChatViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    setUpStatusBar(ui::StatusBarStyle::LightContent);
}

// Keeps the device from going to sleep while the call is on screen; viewWillDisappear() turns the
// idle timer back on.
void ZIZENetChatViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    ui::Application::shared().setIdleTimerDisabled(true);
}

void ZIZENetChatViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (player_)
        player_->stop();
    ui::Application::shared().setIdleTimerDisabled(false);
}

void ZIZENetChatViewController::setUpStatusBar(ui::StatusBarStyle style)
{
    ui::Application::shared().setStatusBarStyle(style);
}

// Asks for the microphone first and then looks at the camera, for voice calls as well, since the
// call type isn't consulted. A refusal is reported only after its alert has been closed, so the
// screen stays up behind the message.
void ZIZENetChatViewController::checkServiceEnable(std::function<void(bool)> result)
{
    // The answer may come on any thread; the screen hears it on the main queue.
    auto onMain = [result = std::move(result)](bool granted) {
        gcd::async([result, granted] {
            if (!granted) {
                showNetCallPermissionAlert("麦克风权限受限,无法聊天", [result] { result(false); });
                return;
            }
            const auto camera = ui::ImagePickerController::cameraAuthorizationStatus();
            using Status = ui::ImagePickerController::CameraAuthorizationStatus;
            // A camera permission that was never asked for passes here; only an explicit refusal
            // or a restriction ends the call.
            if (camera == Status::Restricted || camera == Status::Denied) {
                showNetCallPermissionAlert("相机权限受限,无法视频聊天", [result] { result(false); });
                return;
            }
            result(true);
        });
    };
    media::AudioSession::sharedInstance().requestRecordPermission(std::move(onMain));
}

void ZIZENetChatViewController::afterCheckService()
{
    const auto self = std::dynamic_pointer_cast<ZIZETimerHolderDelegate>(shared_from_this());
    // Tested before callID because a call that was taken over has both set; looking at callID
    // first would ring for a call already in progress.
    if (callInfo_->isStart) {
        // The Connect event normally starts this tick, but for a running call it came before this
        // screen existed.
        timer_.startTimer(kDurationTick, self, true);
        onCalling();
    } else if (callInfo_->callID != 0) {
        startByCallee();
    } else {
        startByCaller();
    }
    // The timer first fires after a full interval, so one check is made right away. Both do
    // nothing unless a recording is running.
    checkFreeDiskSpace();
    diskCheckTimer_.startTimer(kDiskCheckInterval, self, true);
}

// Caller --------------------------------------------------------------------------------------------

void ZIZENetChatViewController::startByCaller()
{
    // The connecting tone starts at once, so the user hears something during the delay before the
    // request goes out.
    playConnnetRing();
    afterDelay(kCallerStartDelay, [](ZIZENetChatViewController& self) {
        // hangup() sets this flag. Closing the screen doesn't guarantee that it is already
        // destroyed, so the weak pointer alone wouldn't stop the request.
        if (self.userHangup_) {
            KVR_LOGI("Netcall request was cancelled before, ignore it.");
            return;
        }
        auto& info = *self.callInfo_;
        info.isStart = true;
        svc::im::NetCallOption option;
        option.extendMessage = "音视频请求扩展信息";
        option.preferredVideoQuality = ZIZEBundleSetting::sharedConfig().preferredVideoQuality();
        option.apnsWithPrefix = false;
        option.apnsContent =
            info.callerName + "：" + (info.callType == NetCallMediaType::Audio ? "网络通话" : "视频聊天") + "请求";
        option.apnsSound = "video_chat_tip_receiver.aac";
        const std::weak_ptr<ui::ViewController> weak = self.weak_from_this();
        // The screen is captured weakly, so a slow answer doesn't keep a closed screen alive.
        callManager().start({info.callee}, info.callType, option, [weak](const std::optional<svc::im::Error>& error, uint64_t callID) {
            const auto screen = std::dynamic_pointer_cast<ZIZENetChatViewController>(weak.lock());
            if (!screen) {
                // Nobody is left to end a call that started after its screen closed.
                if (!error)
                    callManager().hangup(callID);
                return;
            }
            if (error) {
                screen->showToast(screen->toastHost(), "对方不在线", 2);
                screen->dismiss();
                return;
            }
            screen->callInfo_->callID = callID;
            // An empty list means that the request is out but the callee's device hasn't reported
            // back; handleFeedback() acts only in this state.
            screen->chatRoom_.emplace();
            screen->afterDelay(kSelfFeedbackDelay, [](ZIZENetChatViewController& later) { later.handleFeedback(); });
        });
    });
}

// Reached from the callee's feedback message or from the caller's own fallback, and only the first
// one counts because it fills chatRoom_. With the request accepted at 0 s and feedback at 2 s,
// ringing starts at 2 s, the fallback at 10 s finds one entry and returns, and the call times out
// at 42 s. Without feedback, ringing starts at 10 s and ends at 50 s. On the callee's side the
// list is never empty, so nothing happens.
void ZIZENetChatViewController::handleFeedback()
{
    if (!chatRoom_ || !chatRoom_->empty())
        return;
    playSenderRing();
    chatRoom_->push_back(callInfo_->caller);
    const auto callID = callInfo_->callID;
    afterDelay(kNoAnswerSeconds, [callID](ZIZENetChatViewController& self) {
        // Two entries mean that the callee has accepted, and an unset list means that the call has
        // ended; in both cases there is nothing left to time out.
        if (!self.chatRoom_ || self.chatRoom_->size() != 1)
            return;
        callManager().hangup(callID);
        self.chatRoom_.reset();
        self.playTimeoutRing();
        self.showToast(self.toastHost(), "无人接听", 2);
        self.dismiss();
    });
}

void ZIZENetChatViewController::onControl(uint64_t callID, const std::string& user, int control)
{
    // Messages from another call, or from anyone but the peer, are dropped before they can change
    // this screen.
    if (!isThisCall(callID) || user != peerAccount())
        return;
    switch (control) {
    case netcallcontrol::kBusy:
        playOnCallRing();
        // The busy callee never answers: the call ends here rather than staying open at the service.
        if (isCallerSide())
            callManager().hangup(callID);
        afterDelay(kBusyCloseDelay, [](ZIZENetChatViewController& self) { self.dismiss(); });
        break;
    case netcallcontrol::kFeedback: handleFeedback(); break;
    case netcallcontrol::kRecordStarted: showToast(*view(), "对方开始了本地录制", 1); break;
    case netcallcontrol::kRecordStopped: showToast(*view(), "对方结束了本地录制", 1); break;
    default: break;
    }
    // Deriving screens get each message that passed the check, including those handled above, so
    // an override must not repeat that work.
    handleControl(control);
}

// Reaches the caller when the callee has answered. Accepting adds the callee to chatRoom_, which
// turns the pending no-answer step into a no-op; declining unsets the list to the same effect.
void ZIZENetChatViewController::onResponse(uint64_t callID, const std::string& callee, bool accepted)
{
    if (!isThisCall(callID))
        return;
    if (accepted) {
        if (player_)
            player_->stop();
        onCalling();
        if (chatRoom_)
            chatRoom_->push_back(callee);
        return;
    }
    chatRoom_.reset();
    showToast(toastHost(), "对方拒绝接听", 2);
    playHangUpRing();
    dismiss();
}

// Callee --------------------------------------------------------------------------------------------

void ZIZENetChatViewController::startByCallee()
{
    callInfo_->isStart = true;
    // The caller counts as present from the start, so accepting brings the list to two entries, as
    // on the caller's side.
    chatRoom_.emplace(std::vector<std::string>{callInfo_->caller});
    // Tells the caller that this device is ringing; the caller's handleFeedback() then switches to
    // its ringing tone and starts the no-answer wait.
    callManager().control(callInfo_->callID, netcallcontrol::kFeedback);
    playReceiverRing();
    // A single shot: if the user hasn't answered by then, onZIZETimerFired() declines for them.
    calleeResponseTimer_.startTimer(kNoAnswerSeconds, std::dynamic_pointer_cast<ZIZETimerHolderDelegate>(shared_from_this()), false);
}

// Used by the user's choice and by the timeout alike. When accepting, the connecting look shows at
// once and onCalling() follows only after the service confirms; when declining, the screen closes
// without waiting for the result.
void ZIZENetChatViewController::response(bool accept)
{
    // Set before the request goes out, so the answer timer can't decline a call whose answer is
    // still on its way.
    calleeResponsed_ = true;
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    callManager().response(callInfo_->callID, accept, netCallAnswerOption(), [weak, accept](const std::optional<svc::im::Error>& error) {
        const auto self = std::dynamic_pointer_cast<ZIZENetChatViewController>(weak.lock());
        if (!self || !accept)
            return;
        if (error) {
            // A failed answer ends the call for this screen, so the list is unset before the
            // screen closes.
            self->chatRoom_.reset();
            self->showToast(self->toastHost(), "对方不在线", 2);
            self->dismiss();
            return;
        }
        self->onCalling();
        if (self->player_)
            self->player_->stop();
        if (self->chatRoom_)
            self->chatRoom_->push_back(self->callInfo_->callee);
    });
    if (accept)
        waitForConnectiong();
    else
        dismiss();
}

void ZIZENetChatViewController::onResponsedByOther(uint64_t callID, bool /*accepted*/)
{
    if (!isThisCall(callID))
        return;
    showToast(*view(), "已在其他端处理", 2);
    dismiss();
}

// Both sides ----------------------------------------------------------------------------------------

void ZIZENetChatViewController::onZIZETimerFired(ZIZETimerHolder& holder)
{
    // Timers are told apart by the address of their holder. Ticks of timer_ fall through
    // untouched, for deriving screens to use; an override must pass the other holders on to this
    // method, or the disk checks and the callee's timeout stop working.
    if (&holder == &diskCheckTimer_) {
        checkFreeDiskSpace();
    } else if (&holder == &calleeResponseTimer_ && !calleeResponsed_) {
        showToast(toastHost(), "接听超时", 2);
        response(false);
    }
}

void ZIZENetChatViewController::onCall(uint64_t callID, NetCallStatus status)
{
    if (!isThisCall(callID))
        return;
    if (status == NetCallStatus::Connect) {
        // The duration counts from the connection, not from dialling or answering; until now
        // durationDesc() returns an empty text.
        callInfo_->startTime = ns::Date::now().timeIntervalSince1970();
        timer_.startTimer(kDurationTick, std::dynamic_pointer_cast<ZIZETimerHolderDelegate>(shared_from_this()), true);
    } else if (status == NetCallStatus::Disconnect) {
        timer_.stopTimer();
        dismiss();
        chatRoom_.reset();
    }
}

void ZIZENetChatViewController::hangup()
{
    // Set first for the case that the start request is still waiting out its delay:
    // startByCaller() reads it and gives up.
    userHangup_ = true;
    callManager().hangup(callInfo_->callID);
    if (callInfo_->localRecording) {
        // Keeps the screen for a moment so that onLocalRecordStopped() can still reach it and save
        // the file; closing at once could lose that callback.
        afterDelay(kRecordingCloseDelay, [](ZIZENetChatViewController& self) {
            self.chatRoom_.reset();
            self.dismiss();
        });
        return;
    }
    chatRoom_.reset();
    dismiss();
}

// Replaces this screen in place: a stack of chat, audio becomes chat, audio, video and then chat,
// video. Pushing before removing avoids showing the chat in between. The call itself isn't
// touched, and without a navigation controller nothing happens.
void ZIZENetChatViewController::handOverTo(const std::shared_ptr<ZIZENetChatViewController>& next)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The navigation stack may hold the last reference to this screen; without this one, removing
    // it from the stack could destroy it while the method still runs.
    const auto keepAlive = shared_from_this();
    next->hidesBottomBarWhenPushed = hidesBottomBarWhenPushed;
    ui::Animations::animate(kTakeoverFlipSeconds, 0, ui::AnimationOption::CurveEaseInOut, [&] {
        navigation->pushViewController(next, false);
        navigation->view()->addAnimation(ui::LayerAnimation::transition("flip", "fromRight", kTakeoverFlipSeconds),
                                         ui::LayerAnimation::kTransitionKey);
    });
    leaveStack(*navigation);
}

void ZIZENetChatViewController::leaveStack(ui::NavigationController& navigation)
{
    auto stack = navigation.viewControllers();
    // Compares by identity, so other call screens in the stack stay, and the order of the rest is
    // kept.
    std::erase_if(stack, [this](const auto& screen) { return screen.get() == this; });
    navigation.setViewControllers(std::move(stack), false);
}

void ZIZENetChatViewController::dismissAfterRecording()
{
    if (callInfo_->localRecording)
        afterDelay(kRecordingCloseDelay, [](ZIZENetChatViewController& self) { self.dismiss(); });
    else
        dismiss();
}

// Closes only the screen and never hangs up, so callers end the call themselves where needed.
// Without a navigation controller, just the status bar is reset and the completion scheduled.
void ZIZENetChatViewController::dismiss(std::function<void()> completion)
{
    if (auto* navigation = navigationController()) {
        navigation->view()->addAnimation(ui::LayerAnimation::transition("push", "fromBottom", kCallCloseSeconds),
                                         ui::LayerAnimation::kTransitionKey);
        // Brings back the bar for the screen underneath, which would otherwise appear without one.
        navigation->setNavigationBarHidden(false, false);
        // Only this screen leaves, wherever it stands in the stack.
        if (navigation->topViewController().get() == this)
            navigation->popViewController(false);
        else
            leaveStack(*navigation);
    }
    setUpStatusBar(ui::StatusBarStyle::Default);
    if (completion)
        gcd::after(kCallCloseSeconds, std::move(completion));
}

// Recording -----------------------------------------------------------------------------------------

bool ZIZENetChatViewController::startLocalRecording()
{
    // Large enough for the longest name: 17 characters before the ID, up to 20 digits for a 64-bit
    // value, 4 for the extension and the closing null make 42.
    char name[64];
    std::snprintf(name, sizeof name, "videochat_record_%llu.mp4", static_cast<unsigned long long>(callInfo_->callID));
    return callManager().startLocalRecording((ns::DataRoot::documents() / name).string(), 0);
}

bool ZIZENetChatViewController::stopLocalRecording() { return callManager().stopLocalRecording(); }

void ZIZENetChatViewController::onLocalRecordStarted(uint64_t callID, const std::string& /*fileURL*/)
{
    if (!isThisCall(callID))
        return;
    // Set by this callback and not by startLocalRecording(), so the flag follows what the recorder
    // reports; hangup(), dismissAfterRecording() and the disk check rely on it.
    callInfo_->localRecording = true;
    callManager().control(callID, netcallcontrol::kRecordStarted);
}

void ZIZENetChatViewController::onLocalRecordError(const svc::im::Error& error, uint64_t callID)
{
    if (!isThisCall(callID))
        return;
    KVR_LOGW("Local record error {} ({})", error.message, error.code);
    showToast(*view(), "录制发生错误: " + std::to_string(error.code), 2);
    callInfo_->localRecording = false;
    // Remembered so that saveToPhotosAlbum() can give lack of space as the reason why the
    // recording ended.
    if (error.code == kRecordLackSpaceError)
        recordWillStopForLackSpace_ = true;
}

void ZIZENetChatViewController::onLocalRecordStopped(uint64_t callID, const std::string& fileURL)
{
    if (!isThisCall(callID))
        return;
    callInfo_->localRecording = false;
    callManager().control(callID, netcallcontrol::kRecordStopped);
    saveToPhotosAlbum(fileURL);
}

void ZIZENetChatViewController::saveToPhotosAlbum(const std::optional<std::string>& fileURL)
{
    if (!fileURL || fileURL->empty())
        return;
    const std::string lead = recordWillStopForLackSpace_ ? "你的手机内存不足，录制已结束\n" : "录制已结束\n";
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The path is copied into the callback, so the file is cleaned up even if the screen has
    // closed meanwhile; only the toast needs the screen.
    media::PhotoLibrary().writeVideoAtPathToSavedPhotosAlbum(*fileURL, [weak, lead, file = *fileURL](const std::string&, int errorCode) {
        // The album keeps its own copy; the recording stays only where the copy failed.
        if (errorCode == 0)
            ns::Files::remove(file);
        const auto self = std::dynamic_pointer_cast<ZIZENetChatViewController>(weak.lock());
        if (!self)
            return;
        const auto text = errorCode == 0 ? lead + "录制文件已保存至系统相册" : lead + "保存至系统相册失败:" + std::to_string(errorCode);
        self->showToast(self->toastHost(), text, 3);
    });
}

void ZIZENetChatViewController::checkFreeDiskSpace()
{
    if (!callInfo_->localRecording)
        return;
    // If the free space can't be read, the warning stays as it is. Otherwise it is updated both
    // ways, so it can go away again once space is freed.
    if (const auto free = media::StorageSpace::freeSize(ns::DataRoot::documents()))
        udpateLowSpaceWarning(*free < kLowSpaceBytes);
}

// Counts whole seconds since the connection, cutting off fractions: 125.7 seconds become 125 and
// show as "02:05". The clock can be set back during a call, so a negative span is raised to zero.
std::string ZIZENetChatViewController::durationDesc() const
{
    if (callInfo_->startTime == 0)
        return "";
    const auto seconds = static_cast<long>(ns::Date::now().timeIntervalSince1970() - callInfo_->startTime);
    return netCallDuration(std::max(0L, seconds));
}

// Tones ---------------------------------------------------------------------------------------------

void ZIZENetChatViewController::playRing(const char* name, int loops)
{
    // One player serves all tones, so the earlier one is stopped before it is replaced and two
    // never overlap.
    if (player_)
        player_->stop();
    player_ = media::AudioPlayer::initWithContentsOfFile(ZazKit::mainBundlePath() / (std::string(name) + ".wav"));
    // A tone that can't be loaded leaves player_ null and the call goes on silently, which is why
    // other methods test player_ before stopping it.
    if (!player_)
        return;
    player_->setNumberOfLoops(loops);
    player_->play();
}

// Only the two tones that wait for an answer repeat; the others mark a single event. A caller who
// gets no answer hears the connecting tone, then the sender's ring, then the timeout tone, each
// cutting off the one before.
void ZIZENetChatViewController::playConnnetRing() { playRing("video_connect_chat_tip_sender", 0); }
void ZIZENetChatViewController::playSenderRing() { playRing("video_chat_tip_sender", kRingRepeats); }
void ZIZENetChatViewController::playReceiverRing() { playRing("video_chat_tip_receiver", kRingRepeats); }
void ZIZENetChatViewController::playHangUpRing() { playRing("video_chat_tip_HangUp", 0); }
void ZIZENetChatViewController::playOnCallRing() { playRing("video_chat_tip_OnCall", 0); }
void ZIZENetChatViewController::playTimeoutRing() { playRing("video_chat_tip_onTimer", 0); }

} // namespace kvr

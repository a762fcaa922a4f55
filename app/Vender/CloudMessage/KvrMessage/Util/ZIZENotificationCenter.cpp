/*
 * Brings an incoming call from the IM client to the screen. The shared centre registers itself as
 * a delegate when it is first made; a call then reaches onReceive(), which fetches the caller's
 * profile, and the answer leads to presentCall(), which either pushes an audio or video call
 * screen on the selected tab or reports busy. The call's id, caller and type travel through the
 * request's callback, so the centre stores nothing about a call.
 */
#include "Vender/CloudMessage/KvrMessage/Util/ZIZENotificationCenter.h"

#include "AppDelegate.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatViewController.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"
#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"

#include <mutex>

namespace kvr {
namespace {

constexpr double kIncomingCallTransitionSeconds = 0.25;

// The mutex guards making and dropping the centre, not its use. Ownership is shared because the
// managers are handed the same pointer as their delegate.
struct SharedNotificationCenter {
    std::mutex mutex;
    std::shared_ptr<ZIZENotificationCenter> center;
};

SharedNotificationCenter& sharedNotificationCenter()
{
    static SharedNotificationCenter shared;
    return shared;
}

// Gives an empty string when the key is absent or holds null or a number; get<std::string>() would
// throw on those.
std::string incomingCallText(const nlohmann::json& user, const char* key)
{
    const auto found = user.find(key);
    return found != user.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

ZIZENotificationCenter& ZIZENotificationCenter::sharedCenter()
{
    auto& shared = sharedNotificationCenter();
    const std::lock_guard lock(shared.mutex);
    if (!shared.center) {
        shared.center.reset(new ZIZENotificationCenter());
        // Comes after the slot is filled, because registerWithManagers() takes its pointer from
        // there.
        shared.center->registerWithManagers();
    }
    return *shared.center;
}

void ZIZENotificationCenter::resetSharedCenter()
{
    auto& shared = sharedNotificationCenter();
    const std::lock_guard lock(shared.mutex);
    // References handed out by sharedCenter() must not be used after this; the next call makes and
    // registers a new centre.
    shared.center.reset();
}

void ZIZENotificationCenter::registerWithManagers()
{
    auto& client = svc::im::ChatClient::sharedClient();
    // Reads the slot directly because the caller already holds the mutex; going through
    // sharedCenter() would lock it a second time on the same thread.
    const auto self = sharedNotificationCenter().center;
    client.systemNotificationManager().addDelegate(self);
    client.netCallManager().addDelegate(self);
    client.rtsManager().addDelegate(self);
    registered_ = true;
}

// The managers forget a delegate that is gone by themselves.
ZIZENotificationCenter::~ZIZENotificationCenter() = default;

// The registering is done by sharedCenter(), so fetching the centre to call this is what sets it
// up; the body only logs.
void ZIZENotificationCenter::start() { KVR_LOGI("Notification Center Setup"); }

void ZIZENotificationCenter::onReceive(uint64_t callID, const std::string& caller, svc::im::NetCallMediaType type,
                                       const std::string& /*extendMessage*/)
{
    // The callback captures copies, not references or `this`, because the arguments and perhaps
    // the centre are gone by the time the answer arrives.
    std::make_shared<GetUserSimpleInfoRequest>(MySelfSingleton::sharedInstance().token(), caller)
        ->start(
            [callID, caller, type](const std::shared_ptr<net::Request>& done) {
                const auto reply = KvrResult::of(*done);
                if (!reply.succeeded())
                    return;
                // The centre may have been reset meanwhile (tests); the shared one takes the call.
                sharedCenter().presentCall(callID, caller, type, reply.result.is_object() ? reply.result : nlohmann::json::object());
            },
            [](const std::shared_ptr<net::Request>&) {}); // without the caller's data no screen opens and no busy goes back
}

void ZIZENotificationCenter::presentCall(uint64_t callID, const std::string& caller, svc::im::NetCallMediaType type,
                                         const nlohmann::json& user)
{
    // A null delegate or one of another class gives null here, and the call is then dropped
    // without an answer, as it is when there is no tab bar yet.
    auto* delegate = dynamic_cast<AppDelegate*>(ui::Application::shared().delegate().get());
    const auto tabBar = delegate ? delegate->mainController() : nullptr;
    if (!tabBar)
        return;
    // Runs before the busy check, so text entry ends even when the new call is then turned away.
    tabBar->view()->endEditing(true);
    auto* navigation = dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController());
    if (!navigation)
        return;
    // Only the top screen of the selected tab is looked at. The busy signal carries the new call's
    // id, so it does not address the call already on screen.
    if (std::dynamic_pointer_cast<ZIZENetChatViewController>(navigation->topViewController())) {
        svc::im::ChatClient::sharedClient().netCallManager().control(callID, netcallcontrol::kBusy);
        return;
    }
    const auto nickname = incomingCallText(user, "nickname");
    const auto avatar = incomingCallText(user, "avatar");
    std::shared_ptr<ZIZENetChatViewController> screen;
    // A media type other than audio or video leaves `screen` null, and nothing is pushed.
    if (type == svc::im::NetCallMediaType::Audio)
        screen = ZIZEAudioChatViewController::initWithCaller(caller, callID, nickname, avatar);
    else if (type == svc::im::NetCallMediaType::Video)
        screen = ZIZEVideoChatViewController::initWithCaller(caller, callID, nickname, avatar);
    if (!screen)
        return;
    // The 0.25 second transition supplies the movement, so hiding the bar and pushing both pass
    // false to avoid a second animation on top of it.
    navigation->view()->addAnimation(ui::LayerAnimation::transition("push", "fromTop", kIncomingCallTransitionSeconds),
                                     ui::LayerAnimation::kTransitionKey);
    navigation->setNavigationBarHidden(true, false);
    // Set before the push, so the flag is in place when the screen goes onto the stack.
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, false);
}

} // namespace kvr

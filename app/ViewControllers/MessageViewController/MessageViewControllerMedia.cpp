// The chat screen's more panel: the action of each item and what it sends, and the sticker.
#include "ViewControllers/MessageViewController/MessageViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZEFileLocationHelper.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZESessionUtil.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEAudioChatViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionMsgConverter.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "media/AudioSession.h"
#include "net/Reachability.h"
#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"

namespace kvr {
namespace {

constexpr double kNoNetworkSeconds = 2;
constexpr double kMovieNotSentSeconds = 2;
constexpr double kRedEnvelopeRefusedSeconds = 0.5;
/// The recharge screen's caller when a red envelope found the balance too low.
constexpr const char* kRedEnvelopeRechargeType = "Message";

} // namespace

// Tags 0 to 5 are present in each map, and tag 6 joins them only while the session config asks for
// the order button. The map is built again at each tap, so a changed config takes effect at the
// next one. The numbers must match the tags of the panel's items.
std::map<long, MessageViewController::InputAction> MessageViewController::inputActions() const
{
    std::map<long, InputAction> actions{
        {0, &MessageViewController::mediaPicturePressed},   {1, &MessageViewController::mediaShootPressed},
        {2, &MessageViewController::mediaLocationPressed},  {3, &MessageViewController::mediaAudioChatPressed},
        {4, &MessageViewController::mediaCardPressed},      {5, &MessageViewController::mediaDaShangPressed},
    };
    // Without a session config the order button counts as off, so tag 6 gets no action.
    if (sessionConfig_ && sessionConfig_->showOrderBtn())
        actions[6] = &MessageViewController::mediaTakeOrderPressed;
    return actions;
}

void MessageViewController::onTapMediaItem(const ZazMediaItem& item)
{
    // The map must be a named local, because the iterator from find() points into it. A tag
    // without an entry is ignored: tag 6 with the order button off finds end() and nothing
    // happens.
    const auto actions = inputActions();
    if (const auto action = actions.find(item.tag); action != actions.end())
        (this->*action->second)();
}

void MessageViewController::onSelectChartlet(const std::string& chartletId, const std::string& catalogId)
{
    // The message carries just the two ids of the sticker, no picture data, and it goes out at
    // once without a question to the user.
    auto chartlet = std::make_shared<ZIZEChartletAttachment>();
    chartlet->chartletId = chartletId;
    chartlet->chartletCatalog = catalogId;
    sendMessage(ZIZESessionMsgConverter::msgWithChartletAttachment(chartlet));
}

// Album ---------------------------------------------------------------------------------------------

void MessageViewController::mediaPicturePressed()
{
    // The chat is passed in to receive the picker's answers, which arrive in the three
    // assetPickerController methods below. The picker is given the same limit that the "too many"
    // alert names.
    presentViewController(SLAssetPickerController::photosPicker(sharedChat(), kMaxPickedPictures), true);
}

void MessageViewController::assetPickerControllerDidCancel(SLAssetPickerController&) { dismissViewController(true); }

void MessageViewController::assetPickerControllerDidMaximum(SLAssetPickerController&)
{
    // The picker stays open here, so the user can go on with the pictures already chosen. The
    // number in the text comes from the constant, so that alert and limit cannot drift apart.
    KvrNestUtility::showSimpleAlertViewWithMessage(wrapper::replaceAll("最多上传%d张图片", "%d", std::to_string(kMaxPickedPictures)));
}

void MessageViewController::assetPickerControllerDidFinishPickingAssets(SLAssetPickerController&, const SLAssetSelection& assets)
{
    // An empty choice acts like a cancel: the picker closes and no progress hud is raised, since
    // sendPickedPictures, which would take it down, is not run.
    if (assets.empty()) {
        dismissViewController(true);
        return;
    }
    // The hud goes up before the picker closes and stays until sendPickedPictures hides it on the
    // same view. These two calls are a pair, and a new early exit between them would leave the hud
    // standing.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("dealing"));
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    // The selection is copied into the block, because the parameter is a reference and the block
    // runs only when the picker has gone. The weak pointer lets the chat close in the meantime.
    dismissViewController(true, [weak, assets] {
        if (const auto self = weak.lock())
            self->sendPickedPictures(assets);
    });
}

void MessageViewController::sendPickedPictures(const SLAssetSelection& assets)
{
    // Each picture becomes a message of its own, in the order of the selection. One that fails
    // does not stop the rest: of three picks with an empty second one, the first and third are
    // sent.
    for (const auto& asset : assets) {
        // The asset is tested before it is dereferenced, so an empty entry and an unreadable
        // picture both end in the log branch.
        if (const auto picture = asset ? KvrNestUtility::getCompressedOriginalImageByAsset(*asset) : nullptr)
            sendMessage(ZIZESessionMsgConverter::msgWithImage(picture));
        else
            KVR_LOGW("a picked picture could not be read and is not sent");
    }
    // This stands after the loop and not inside it, so the hud also goes away when no picture
    // could be read.
    KvrNestUtility::hideHudInView(view().get());
}

// Camera --------------------------------------------------------------------------------------------

void MessageViewController::mediaShootPressed()
{
    // On false, initCamera has already told the user why, so nothing more is said here.
    if (initCamera())
        presentViewController(imagePicker_, true);
}

// Returns true only when the picker is ready to be presented. The device is checked first, then
// the permission, and the picker is made or changed only after both have passed.
bool MessageViewController::initCamera()
{
    using Picker = ui::ImagePickerController;
    if (!Picker::isSourceTypeAvailable(Picker::SourceType::Camera)) {
        KvrNestUtility::showSimpleAlertViewWithMessage("检测不到相机设备");
        return false;
    }
    const auto permission = Picker::cameraAuthorizationStatus();
    // Only a settled refusal stops here. Any other status goes on to the picker.
    if (permission == Picker::CameraAuthorizationStatus::Denied || permission == Picker::CameraAuthorizationStatus::Restricted) {
        KvrNestUtility::showSimpleAlertViewWithMessage("相机权限受限");
        return false;
    }
    initImagePicker();
    // The source and the media types are set at each opening, although the picker itself is made
    // once and kept.
    imagePicker_->sourceType = Picker::SourceType::Camera;
    imagePicker_->mediaTypes = {ui::kMediaTypeMovie, ui::kMediaTypeImage};
    return true;
}

void MessageViewController::initImagePicker()
{
    // One picker serves all openings, so its delegate is set a single time.
    if (imagePicker_)
        return;
    imagePicker_ = std::make_shared<ui::ImagePickerController>();
    imagePicker_->delegate = sharedChat();
}

void MessageViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController&, const ui::ImagePickerMediaInfo& info)
{
    dismissViewController(true);
    // The type alone is not enough: a photo needs its image and a movie its file path. When the
    // matching value is missing, the camera just closes and nothing is sent.
    if (info.mediaType == ui::kMediaTypeImage && info.originalImage)
        sendMessage(ZIZESessionMsgConverter::msgWithImage(info.originalImage));
    else if (info.mediaType == ui::kMediaTypeMovie && info.mediaURL)
        sendRecordedMovie(*info.mediaURL);
}

void MessageViewController::sendRecordedMovie(const std::filesystem::path& movie)
{
    // The recording is exported to a newly named mp4 file, and the message is made from that file,
    // not from the recording itself.
    const auto output = ZIZEFileLocationHelper::filepathForVideo(ZIZEFileLocationHelper::genFilenameWithExt("mp4"));
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    // The status is read inside the export's own callback, and only the resulting bool and the
    // path travel on, so the main queue block does not need the session.
    ZIZESessionUtil::sessionWithInputURL(movie, output, [weak, output](const std::shared_ptr<media::AssetExportSession>& exported) {
        const bool completed = exported->status() == media::AssetExportSession::Status::Completed;
        // Sending and toasts touch the screen, so they are moved to the main queue. The weak
        // pointer is locked only there, which keeps the use of the chat on that queue.
        gcd::MainQueue::shared().async([weak, output, completed] {
            const auto self = weak.lock();
            if (!self)
                return;
            if (completed)
                self->sendMessage(ZIZESessionMsgConverter::msgWithVideo(output));
            else
                self->showChatToast("发送失败", kMovieNotSentSeconds);
        });
    });
}

// Place ---------------------------------------------------------------------------------------------

void MessageViewController::mediaLocationPressed()
{
    // The map opens in its sending mode with the chat as delegate, and the chosen place comes back
    // through sendLocationLatitude.
    auto map = std::make_shared<SimpleMapViewController>(SimpleMapTypeSendLocation);
    map->delegate = sharedChat();
    pushFromChat(map);
}

void MessageViewController::sendLocationLatitude(double latitude, double longitude, const std::optional<std::string>& address)
{
    // A place without an address is still sent, with its coordinates and an empty title.
    const ZIZELocationPoint point(svc::map::Coordinate{latitude, longitude}, address.value_or(""));
    sendMessage(ZIZESessionMsgConverter::msgWithLocation(point));
}

// Voice call ----------------------------------------------------------------------------------------

void MessageViewController::mediaAudioChatPressed()
{
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    checkCondition([weak](bool usable) {
        if (const auto self = weak.lock(); self && usable)
            self->startAudioChat();
    });
}

// The answer runs on the main queue after the microphone reply, with true only if the network was
// reachable and the microphone is granted. Permission is asked for even without a network, so both
// problems can be reported for one tap.
void MessageViewController::checkCondition(std::function<void(bool usable)> answer)
{
    // The network state is read once, at the tap. Coming online while the permission question is
    // open does not change the result: not reachable and then granted still answers false.
    const bool reachable = net::Reachability::shared().status() != net::Reachability::Status::NotReachable;
    if (!reachable)
        KvrNestUtility::showTextHudInView(view().get(), false, "请检查网络", kNoNetworkSeconds);
    // The call waits for the microphone answer, however late it comes.
    media::AudioSession::sharedInstance().requestRecordPermission([answer = std::move(answer), reachable](bool granted) {
        gcd::MainQueue::shared().async([answer, reachable, granted] {
            if (!granted)
                KvrNestUtility::showSimpleAlertViewWithMessage("没有麦克风权限");
            answer(reachable && granted);
        });
    });
}

void MessageViewController::startAudioChat()
{
    // A chat outside a navigation controller has nowhere to push the call screen, so no call is
    // started.
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto call = std::make_shared<ZIZEAudioChatViewController>(session().sessionId, chatName, chatAvatar);
    // The upward transition is put on the navigation view's layer before the push, and the push
    // itself is not animated. With both animated, two movements would run over each other.
    navigation->view()->addAnimation(ui::LayerAnimation::transition("push", "fromTop", kCallTransitionSeconds),
                                     ui::LayerAnimation::kTransitionKey);
    navigation->setNavigationBarHidden(true, false);
    navigation->pushViewController(call, false);
}

// User card -----------------------------------------------------------------------------------------

void MessageViewController::mediaCardPressed()
{
    auto chooser = std::make_shared<ShareFriendViewController>();
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    // Choosing a friend sends nothing yet. The friend is remembered and passed to showShareFriend,
    // which asks for confirmation and sends the card only after that.
    chooser->setShareFriendBlock([weak](const std::shared_ptr<User>& friendUser) {
        const auto self = weak.lock();
        if (!self)
            return;
        self->shareFriend = friendUser;
        self->showShareFriend(friendUser);
    });
    pushFromChat(chooser);
}

// Red envelope --------------------------------------------------------------------------------------

void MessageViewController::mediaDaShangPressed()
{
    // A marker stands in the place of a feed id, since a chat has no feed. The confirm block
    // ignores its first argument and uses just the amount.
    auto reward = RewardViewController::initWithFeedId(RewardViewController::kChatMarker);
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    reward->setConfirmButtonActionBlock([weak](const std::string&, const std::string& money) {
        const auto self = weak.lock();
        if (!self)
            return;
        // The popup is closed before the request starts, so a recharge offer or a refusal text
        // appears with the popup already dismissed.
        popup::dismissPopupViewControllerAnimated(*self, false, nullptr);
        self->createRedEnvelope(money);
    });
    popup::presentPopupViewController(*this, reward, true, nullptr);
}

// The envelope is made on the server first, and the chat message follows only when its id is
// known. A low balance leads to the recharge offer, any other refusal shows the server's text, and
// a failed request is only logged.
void MessageViewController::createRedEnvelope(const std::string& money)
{
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    std::make_shared<ChatRedEnvelopeRequest>(MySelfSingleton::sharedInstance().token(), chatToken, money, "1", "1")
        ->start(
            [weak, money](const std::shared_ptr<net::Request>& done) {
                const auto self = weak.lock();
                if (!self)
                    return;
                const auto reply = KvrResult::of(*done);
                if (reply.succeeded()) {
                    // The result is itself the id, not an object that holds one, and it is turned
                    // into text here. Without an id no message goes out, because a tap on the
                    // message needs it to look the envelope up.
                    const auto envelopeId = KvrModelMapper::textOfScalar(reply.result);
                    if (envelopeId && !envelopeId->empty())
                        self->sendDashangMessage(money, *envelopeId);
                    else
                        KVR_LOGW("a red envelope was made without an id; no message is sent");
                } else if (reply.code == ChatRedEnvelopeRequest::kCodeBalanceTooLow) {
                    AccountBalanceViewController::offerRecharge(*self, reply.msg, kRedEnvelopeRechargeType);
                } else {
                    KvrNestUtility::showTextHudInView(self->view().get(), true, reply.msg, kRedEnvelopeRefusedSeconds);
                }
            },
            [](const std::shared_ptr<net::Request>& done) { KVR_LOGW("the red envelope was not made: {}", done->responseString()); });
}

void MessageViewController::sendDashangMessage(const std::string& money, const std::string& redEnvelopeId)
{
    if (money.empty())
        return;
    auto envelope = std::make_shared<KvrRedEnvelopeAttachment>();
    // The key "envelopeId" is read again by fetchCashGiveInfo when the message is tapped. Renaming
    // it on one side only would make taps do nothing, without an error.
    envelope->ext = {{"money", money}, {"envelopeId", redEnvelopeId}};
    sendMessage(ZIZESessionMsgConverter::msgWithRedEnvelope(envelope));
}

// Order ---------------------------------------------------------------------------------------------

void MessageViewController::mediaTakeOrderPressed()
{
    // A chat without a token opens the order screen with an empty one.
    auto order = std::make_shared<InviteTAViewController>(chatToken.value_or(""));
    order->setTitle(localizedString("Play Together"));
    pushFromChat(order);
}

} // namespace kvr

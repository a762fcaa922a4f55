#pragma once
// The client's chat screen: the kit's chat screen with the client's session configuration, plus
// what the client adds on the way in and out and on taps. In a one-to-one chat it fetches the chat
// identity: the partner's chat protection closes the input bar and shows the guide to identity
// verification; a god partner with categories gets the order item in the more panel; a partner who
// follows the user (not followed back) gets the follow-back bar. The navigation button opens the
// partner's profile or the group's detail; taps open pictures (in the photo browser, in the chat's
// order), places, links (http, https and dialable "tel:" only), user cards, red envelopes and the
// sender's profile (by the message's own sender account). A user given as `shareFriend` is offered
// as a card when the chat opens.
//
// The more panel's items by tag: 0 album (up to 5 photos, sent in the picked order), 1 camera (a
// photo, or a movie exported to MPEG-4), 2 place, 3 voice call (only with the internet and the
// microphone), 4 user card (the friend chooser, then the card offer), 5 red envelope ("CreateCashGive",
// then the envelope message; a low balance offers the recharge), 6 order (only while this chat's
// order item is on). A sticker picked in the emoticon panel is sent as such.
#include "Models/MessageOrderViewModel.h"
#include "Models/UserIdentityModel.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"
#include "Views/IdentityAuthenticationGuideView/IdentityAuthenticationGuideView.h"
#include "Views/MessageAttentionView/MessageAttentionView.h"
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "Models/CashGive.h"
#include "ui/ImagePickerController.h"

#include <any>
#include <functional>
#include <map>
#include <memory>

namespace kvr {

class MessageViewController : public ZazSessionViewController,
                              public SLAssetPickerControllerDelegate,
                              public ui::ImagePickerControllerDelegate,
                              public LocationViewDelegate {
public:
    static constexpr double kGuideLeft = 10;
    static constexpr double kGuideWidth = 245;
    static constexpr double kGuideHeight = 128;
    /// The follow-back bar sits right below the navigation bar: the chat's view starts there.
    static constexpr double kAttentionTop = 0;
    static constexpr double kAttentionHeight = 40;
    static constexpr int64_t kMaxPickedPictures = 5;
    /// The history pictures the photo browser starts with.
    static constexpr int kHistoryPictureLimit = 100;
    /// A recording is sent only when it lasts longer than this.
    static constexpr double kShortestRecordingSeconds = 2;
    static constexpr double kCallTransitionSeconds = 0.25;

    using ZazSessionViewController::ZazSessionViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    /// The chat's configuration, made on first use for its session.
    std::shared_ptr<ZazSessionConfig> sessionConfig() override;

    /// Fetches the chat identity and applies the gate, the order item and the follow-back bar.
    void getUserIdentity();
    void followUser();
    void setUpNav();
    void showUserDetail();
    void showChatGroupDetail();
    void jumpToIdentityAuthentication();

    void onTapCell(const ZazKitEvent& event) override;
    /// Opens the profile of the message's sender.
    void onTapAvatar(const std::string& userId) override;
    /// Opens a tapped link: text (an "http://" put in front of one without it) through the outside
    /// link rules; anything else does nothing.
    void showLinkAction(const std::any& data);
    void chatMingpianTap(const std::string& userToken);
    /// Offers to send `user`'s card into this chat; nothing for none.
    void showShareFriend(const std::shared_ptr<User>& user);

    // Pictures, places and red envelopes in the list.
    /// The chat's stored pictures (the newest 100), oldest first, as the photo browser's list.
    void loadHistoryImageMessage();
    /// Where the message's picture stands in `showPhotos`; 0 when it is not there.
    size_t fetchShowPhotosIndex(const svc::im::Message& message);
    void showImage(const svc::im::MessagePtr& message);
    void showLocation(const svc::im::MessagePtr& message);
    void fetchCashGiveInfo(const std::shared_ptr<ZazMessageModel>& model, const nlohmann::json& ext);
    void showDaShangView(const std::shared_ptr<ZazMessageModel>& model, const std::shared_ptr<CashGive>& cash);
    /// The picture view last tapped in the list; the photo browser grows from it.
    const std::shared_ptr<ui::ImageView>& placeHoldImageView() const { return placeHoldImageView_; }

    // Voice recordings.
    void onRecordFailed(const std::optional<svc::im::Error>& error) override;
    /// Only a recording longer than 2 s (an unreadable one counts as 0 s).
    bool recordFileCanBeSend(const std::string& filePath) override;
    void showRecordFileNotSendReason() override;

    // The more panel.
    using InputAction = void (MessageViewController::*)();
    /// The action of each item tag in this chat now.
    std::map<long, InputAction> inputActions() const;
    void onTapMediaItem(const ZazMediaItem& item) override;
    void onSelectChartlet(const std::string& chartletId, const std::string& catalogId) override;

    void mediaPicturePressed();
    void assetPickerControllerDidCancel(SLAssetPickerController& picker) override;
    void assetPickerControllerDidMaximum(SLAssetPickerController& picker) override;
    void assetPickerControllerDidFinishPickingAssets(SLAssetPickerController& picker, const SLAssetSelection& assets) override;

    void mediaShootPressed();
    /// Whether the camera may be used (the alert telling why not is shown); makes the picker.
    bool initCamera();
    void initImagePicker();
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    const std::shared_ptr<ui::ImagePickerController>& imagePicker() const { return imagePicker_; }

    void mediaLocationPressed();
    void sendLocationLatitude(double latitude, double longitude, const std::optional<std::string>& address) override;

    void mediaAudioChatPressed();
    /// Hears once whether a call may start: the internet is reachable and the microphone allowed.
    void checkCondition(std::function<void(bool usable)> answer);

    void mediaCardPressed();
    void mediaDaShangPressed();
    void sendDashangMessage(const std::string& money, const std::string& redEnvelopeId);
    void mediaTakeOrderPressed();

    const std::shared_ptr<UserIdentityModel>& userIdentityModel() const { return userIdentityModel_; }
    bool isRewardHidden() const { return isRewardHidden_; }
    const std::shared_ptr<MessageAttentionView>& attentionView();
    const std::shared_ptr<IdentityAuthenticationGuideView>& identityAuthenticationGuideView();

private:
    void identityArrived(const std::shared_ptr<UserIdentityModel>& identity);
    /// A successful identity reply without an identity object.
    void identityUnreadable();
    void applyChatGate(const UserIdentityModel& identity);
    void pushFromChat(const std::shared_ptr<ui::ViewController>& screen);
    std::shared_ptr<MessageViewController> sharedChat() { return std::static_pointer_cast<MessageViewController>(shared_from_this()); }
    void sendPickedPictures(const SLAssetSelection& assets);
    void sendRecordedMovie(const std::filesystem::path& movie);
    void createRedEnvelope(const std::string& money);
    void startAudioChat();
    /// A short notice in the middle of the chat.
    void showChatToast(const std::string& text, double seconds);

    std::shared_ptr<ZIZESessionConfig> sessionConfig_;
    std::shared_ptr<UserIdentityModel> userIdentityModel_;
    bool isRewardHidden_ = false;
    std::shared_ptr<MessageAttentionView> attentionView_;
    std::shared_ptr<IdentityAuthenticationGuideView> identityAuthenticationGuideView_;
    std::shared_ptr<ui::ImageView> placeHoldImageView_;
    std::shared_ptr<ui::ImagePickerController> imagePicker_;
};

} // namespace kvr

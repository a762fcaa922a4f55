#pragma once
// The client's chat screen: the kit's chat screen with the client's session configuration, plus
// what the client adds on the way in and out and on taps. In a one-to-one chat it fetches the chat
// identity: the partner's chat protection closes the input bar and shows the guide to identity
// verification; a god partner with categories gets the order item in the more panel; a partner who
// follows the user (not followed back) gets the follow-back bar. The navigation button opens the
// partner's profile or the group's detail; taps open links (http, https and dialable "tel:" only),
// user cards and the sender's profile (by the message's own sender account).
#include "Models/MessageOrderViewModel.h"
#include "Models/UserIdentityModel.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESessionConfig.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"
#include "Views/IdentityAuthenticationGuideView/IdentityAuthenticationGuideView.h"
#include "Views/MessageAttentionView/MessageAttentionView.h"

#include <any>
#include <memory>

namespace kvr {

class MessageViewController : public ZazSessionViewController {
public:
    static constexpr double kGuideLeft = 10;
    static constexpr double kGuideWidth = 245;
    static constexpr double kGuideHeight = 128;
    static constexpr double kAttentionTop = 64;
    static constexpr double kAttentionHeight = 40;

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

    const std::shared_ptr<UserIdentityModel>& userIdentityModel() const { return userIdentityModel_; }
    bool isRewardHidden() const { return isRewardHidden_; }
    const std::shared_ptr<MessageAttentionView>& attentionView();
    const std::shared_ptr<IdentityAuthenticationGuideView>& identityAuthenticationGuideView();

private:
    void identityArrived(const std::shared_ptr<UserIdentityModel>& identity);
    void applyChatGate(const UserIdentityModel& identity);
    void pushFromChat(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ZIZESessionConfig> sessionConfig_;
    std::shared_ptr<UserIdentityModel> userIdentityModel_;
    bool isRewardHidden_ = false;
    std::shared_ptr<MessageAttentionView> attentionView_;
    std::shared_ptr<IdentityAuthenticationGuideView> identityAuthenticationGuideView_;
};

} // namespace kvr

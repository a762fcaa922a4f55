/*
 * Sets up the chat screen and decides from the partner's identity what the user may do in it. In a
 * one-to-one chat viewDidLoad calls getUserIdentity; a readable reply goes to identityArrived,
 * which replaces orderViewModel, adds the order item or the follow-back bar, and ends in
 * applyChatGate, which opens or closes the input bar. orderViewModel also decides whether a
 * reappearing chat asks again. The guide, the follow-back bar and the session configuration are
 * made on first use, so callers go through their accessors. Requests hold the screen weakly, and
 * replies to a closed chat are dropped.
 */
#include "ViewControllers/MessageViewController/MessageViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/ZazKit/Category/UITableView+ZazScrollToBottom.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kChatIdentityRefusedSeconds = 1;
constexpr double kChatFollowedSeconds = 2;

/// A right-aligned picture button of the given size for the navigation bar.
std::shared_ptr<ui::Button> chatNavigationButton(const char* image, ui::Size size, std::function<void()> action)
{
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, size.width, size.height});
    button->setImage(ui::Image::named(image));
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    // The control passes itself to its handler; the wrapper drops that argument, so callers can
    // give a plain action.
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return button;
}

} // namespace

std::shared_ptr<ZazSessionConfig> MessageViewController::sessionConfig()
{
    // Made once and then shared, so later changes to it, such as the order item, are seen by
    // whoever holds it.
    if (!sessionConfig_) {
        sessionConfig_ = std::make_shared<ZIZESessionConfig>();
        sessionConfig_->setSession(session());
    }
    return sessionConfig_;
}

// Loading and appearance ----------------------------------------------------------------------------

void MessageViewController::viewDidLoad()
{
    // The base class goes first: the steps below add to its view.
    ZazSessionViewController::viewDidLoad();
    setUpNav();
    loadHistoryImageMessage();
    view()->addSubview(identityAuthenticationGuideView());
    // Only "1" hides; a missing setting counts as not hidden.
    isRewardHidden_ = KvrNestCacheManager::defaultManager().getApplicationSettings().is_hidden_account == std::optional<std::string>("1");
    // The identity describes a single partner, so a group chat does not ask for it here.
    if (session().sessionType == svc::im::SessionType::P2P)
        getUserIdentity();
    showShareFriend(shareFriend);
}

void MessageViewController::viewWillAppear(bool animated)
{
    ZazSessionViewController::viewWillAppear(animated);
    // At the first appearance the request from viewDidLoad is normally still open and
    // orderViewModel unset, so nothing is asked twice. Later, only kind 0, a chat without an
    // order, asks again.
    if (orderViewModel && orderViewModel->messageOrderStatusType() == 0)
        getUserIdentity();
}

void MessageViewController::viewWillDisappear(bool animated)
{
    ZazSessionViewController::viewWillDisappear(animated);
    // Reads the field and not the accessor, which would make a guide just to hide it.
    if (identityAuthenticationGuideView_)
        identityAuthenticationGuideView_->setHidden(true);
    // The media manager belongs to the shared client and outlives this screen, so recording and
    // playback must be stopped here. This also happens when another screen is pushed on top.
    auto& media = svc::im::ChatClient::sharedClient().mediaManager();
    media.stopRecord();
    media.stopPlay();
}

void MessageViewController::viewDidLayoutSubviews()
{
    ZazSessionViewController::viewDidLayoutSubviews();
    // The guide stands on the input bar, wherever the keyboard has moved it.
    const double inputTop = sessionInputView() ? sessionInputView()->frame().y() : view()->bounds().height();
    // With the input bar at y 600 the guide's top is 600 - 128 = 472, so its lower edge touches
    // the bar. Without an input bar it stands on the bottom of the view.
    identityAuthenticationGuideView()->setFrame({kGuideLeft, inputTop - kGuideHeight, kGuideWidth, kGuideHeight});
}

void MessageViewController::setUpNav()
{
    const bool group = session().sessionType == svc::im::SessionType::Team;
    // The screen owns the button through its navigation item, so the action refers back to it
    // weakly. Any session that is not a team gets the profile button.
    auto button = group ? chatNavigationButton("qunziliao", {24, 23}, ui::weakAction(this, &MessageViewController::showChatGroupDetail))
                        : chatNavigationButton("gerenziliao", {15, 22}, ui::weakAction(this, &MessageViewController::showUserDetail));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(std::move(button)));
}

void MessageViewController::pushFromChat(const std::shared_ptr<ui::ViewController>& screen)
{
    // Outside a navigation controller the push is dropped silently.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void MessageViewController::showUserDetail() { pushFromChat(std::make_shared<UserProfileDetailViewController>(chatToken, true)); }

void MessageViewController::showChatGroupDetail()
{
    auto group = std::make_shared<GroupDetailViewController>(chatToken);
    // Set before the push, so that the detail screen has it when it loads.
    group->isFromChat = true;
    pushFromChat(group);
}

const std::shared_ptr<MessageAttentionView>& MessageViewController::attentionView()
{
    // The bar is only made here; identityArrived puts it into the view.
    if (!attentionView_) {
        attentionView_ = std::make_shared<MessageAttentionView>(ui::Rect{0, kAttentionTop, view()->bounds().width(), kAttentionHeight});
        attentionView_->setAttentionBlock(ui::weakAction(this, &MessageViewController::followUser));
    }
    return attentionView_;
}

const std::shared_ptr<IdentityAuthenticationGuideView>& MessageViewController::identityAuthenticationGuideView()
{
    if (!identityAuthenticationGuideView_) {
        identityAuthenticationGuideView_ = std::make_shared<IdentityAuthenticationGuideView>();
        // Starts hidden, so the guide cannot flash up before the first identity reply;
        // applyChatGate is what shows it.
        identityAuthenticationGuideView_->setHidden(true);
        identityAuthenticationGuideView_->setJumpToIdentityAuthenticationBlock(
            ui::weakAction(this, &MessageViewController::jumpToIdentityAuthentication));
    }
    return identityAuthenticationGuideView_;
}

// The chat identity and its gate ---------------------------------------------------------------------

void MessageViewController::getUserIdentity()
{
    // A weak reference, so a slow reply does not keep a closed chat alive.
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    std::make_shared<GetChatUserIdentityRequest>(MySelfSingleton::sharedInstance().token(), chatToken)
        ->start([weak](const std::shared_ptr<net::Request>& done) {
            const auto self = weak.lock();
            if (!self)
                return;
            const auto reply = KvrResult::of(*done);
            // A refusal shows its text and leaves the gate and the order state as they were.
            if (!reply.succeeded()) {
                KvrNestUtility::showTextHudInView(self->view().get(), true, reply.msg, kChatIdentityRefusedSeconds);
                return;
            }
            if (const auto identity = KvrModelMapper::modelFromJson<UserIdentityModel>(reply.result))
                self->identityArrived(identity);
            else
                self->identityUnreadable();
        },
        [](const std::shared_ptr<net::Request>&) {}); // a network failure changes nothing and shows nothing
}

void MessageViewController::identityUnreadable()
{
    KVR_LOGW("the chat identity reply carries no identity; the chat asks again when it reappears");
    // The chat goes on as one without an order (kind 0), which fetches the identity again on
    // reappearing; an order state from an earlier answer stays.
    if (!orderViewModel)
        orderViewModel = std::make_shared<MessageOrderViewModel>(nullptr);
}

void MessageViewController::identityArrived(const std::shared_ptr<UserIdentityModel>& identity)
{
    userIdentityModel_ = identity;
    // Rebuilt with each readable answer, so the kind tested in viewWillAppear follows the latest
    // identity.
    orderViewModel = std::make_shared<MessageOrderViewModel>(identity);
    // The order of the tests matters: god_model is checked before it is read, and is_array comes
    // before empty() because a JSON number or string does not count as empty.
    const bool offersOrders = orderViewModel->isGod() && identity->god_model && identity->god_model->cat_list.is_array() &&
                              !identity->god_model->cat_list.empty();
    if (offersOrders) {
        sessionConfig_->setShowOrderBtn(true);
        // The input bar is handed the changed configuration again, so that it takes up the order
        // item.
        if (sessionInputView())
            sessionInputView()->setInputConfig(sessionConfig_);
    } else if (identity->is_followed != std::optional<std::string>("1") && identity->ta_followed_me == std::optional<std::string>("1") &&
               !attentionView()->superview()) {
        // Reached when is_followed is "0" or unset and ta_followed_me is "1", for a partner who
        // offers no orders. The superview test keeps a second answer from adding the bar twice.
        view()->addSubview(attentionView());
        view()->bringSubviewToFront(attentionView().get());
    }
    tableView()->reloadData();
    applyChatGate(*identity);
    // Comes after the reload, so that it scrolls to the end of the reloaded rows.
    zazscroll::zaz_scrollToBottom(*tableView(), false);
}

void MessageViewController::applyChatGate(const UserIdentityModel& identity)
{
    // Only "0" closes the chat; "1" or a missing value leaves it open. Guide and input bar are set
    // in both cases, so a later answer can also lift the protection.
    const bool protectedChat = identity.is_can_chat == std::optional<std::string>("0");
    identityAuthenticationGuideView()->setHidden(!protectedChat);
    if (protectedChat)
        view()->bringSubviewToFront(identityAuthenticationGuideView().get());
    if (sessionInputView())
        sessionInputView()->setUserInteractionEnabled(!protectedChat);
}

void MessageViewController::followUser()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const std::weak_ptr<MessageViewController> weak = sharedChat();
    std::make_shared<FollowUserRequest>(MySelfSingleton::sharedInstance().token(), chatToken)
        ->start(
            [weak](const std::shared_ptr<net::Request>& done) {
                const auto self = weak.lock();
                if (!self)
                    return;
                // Hidden before the result is looked at, so a refusal does not leave the progress
                // display standing. After a refusal the bar stays and can be tapped again.
                KvrNestUtility::hideHudInView(self->view().get());
                if (!KvrResult::of(*done).succeeded())
                    return;
                KvrNestUtility::showTextHudInView(self->view().get(), true, localizedString("已关注"), kChatFollowedSeconds);
                // The bar leaves the view but the object is kept, so a later identity answer can
                // add it again.
                self->attentionView()->removeFromSuperview();
            },
            [weak](const std::shared_ptr<net::Request>& done) {
                const auto self = weak.lock();
                if (!self)
                    return;
                // The failure path has to end the progress display too; beyond that it only logs,
                // and the bar stays for another try.
                KvrNestUtility::hideHudInView(self->view().get());
                KVR_LOGW("following the chat partner failed: HTTP status {}", done->responseStatusCode());
            });
}

void MessageViewController::jumpToIdentityAuthentication()
{
    SettingsViewController::jumpToIdentityVerificationFrom(*this);
}

} // namespace kvr

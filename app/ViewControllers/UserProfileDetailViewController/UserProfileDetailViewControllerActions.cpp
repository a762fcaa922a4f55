/*
 * Sends the viewer's follow, love and star mark to the server and opens the chat and order
 * screens. The three requests share one reply path, sendAction, and no profile state changes until
 * a reply succeeds, so a refusal or a lost connection leaves nothing to undo. Success code is
 * handed the page as an argument instead of capturing it, because the page may be gone by the time
 * a reply comes. Chatting depends on where the page sits: above a chat, in a presented stack or in
 * the main tab bar.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/MessageNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// The first three are passed to sendAction for a refused request; the last belongs to a check made
// before any request goes out.
constexpr double kFollowRefusedSeconds = 0.5;
constexpr double kStarRefusedSeconds = 1.5;
constexpr double kLoveRefusedSeconds = 1;
constexpr double kNoCategorySeconds = 0.5;

} // namespace

// What the viewer does to the user: following, chatting, ordering, loving the god and the star
// mark. Each but the love needs an account; a visitor is sent to the login screen first.

void UserProfileDetailViewController::sendAction(const std::shared_ptr<KVRZPRRequest>& request, double refusalSeconds, Reply succeeded)
{
    // Held weakly, so a pending request doesn't keep a closed page alive; a reply that finds no
    // page is dropped whole, success code included.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, refusalSeconds, succeeded = std::move(succeeded)](const std::shared_ptr<net::Request>& done) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The cast is sound because the weak pointer was taken from this very object, only
            // typed as its base class.
            auto& page = static_cast<UserProfileDetailViewController&>(*self);
            KvrNestUtility::hideHudInView(page.view().get());
            const auto reply = KvrResult::of(*done);
            if (reply.succeeded())
                succeeded(page, reply);
            else
                KvrNestUtility::showTextHudInView(page.view().get(), true, reply.msg, refusalSeconds);
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                KvrNestUtility::hideHudInView(self->view().get());
        });
}

// Needs a loaded profile. The model changes first because the bottom bar is then laid out from the
// model's own isFollowed; empty feed entries are skipped. The table isn't reloaded here, and
// callers that want the new layout at once call layoutIfNeeded themselves.
void UserProfileDetailViewController::applyFollowed(bool followed)
{
    userProfileViewModel_->changeIsFollowed(followed);
    userProfileBottomView_->updateButtonsLayoutWithIsGod(userProfileViewModel_->isGod, userProfileViewModel_->isFollowed);
    for (const auto& feed : userProfileViewModel_->feedViewModelList)
        if (feed)
            feed->changeIsFollowed(followed);
}

void UserProfileDetailViewController::followUserButtonAction(ui::Button&)
{
    if (mainTabBarControllerShowLoginViewController())
        return;
    // The alert gets an empty delegate because its answer comes through the block below. Cancel is
    // index 0 and Confirm index 1, so only index 1 follows.
    auto alert = std::make_shared<ui::AlertView>("", localizedString("Are you sure to follow the user?"), std::weak_ptr<ui::AlertViewDelegate>(),
                                                 localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")});
    blockalert::showAlertViewWithBlock(*alert, [follow = ui::weakAction(this, &UserProfileDetailViewController::followUser)](long index) {
        if (index == 1)
            follow();
    });
}

void UserProfileDetailViewController::followUser()
{
    // Checked before the request because applyFollowed uses the model without a check of its own.
    if (!userProfileViewModel_)
        return;
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    sendAction(std::make_shared<FollowUserRequest>(MySelfSingleton::sharedInstance().token(), userToken_), kFollowRefusedSeconds,
               [](UserProfileDetailViewController& page, const KvrResult&) {
                   // The page is brought up to date before the opener's block runs, so the opener
                   // finds the new relation already in place.
                   page.applyFollowed(true);
                   page.view()->layoutIfNeeded();
                   if (page.followSuccessBlock)
                       page.followSuccessBlock();
               });
}

// Works through the cases from the most restrictive down: visitor or no profile, chat not allowed,
// opened from the chat, presented stack, then main tab bar. Each case returns, so at most one
// route is taken.
void UserProfileDetailViewController::chatToUserButtonAction(ui::Button&)
{
    if (mainTabBarControllerShowLoginViewController() || !userProfileViewModel_)
        return;
    if (!userProfileViewModel_->isCanChat) {
        // The user takes chats only after an order or identity verification.
        if (identityAuthenticationGuideView_->isHidden()) {
            identityAuthenticationGuideView_->setHidden(false);
            view()->bringSubviewToFront(identityAuthenticationGuideView_.get());
        }
        return;
    }
    auto* navigation = navigationController();
    // The chat with this user is already beneath this page, so going back reaches it without
    // opening a second one.
    if (isFromChat_) {
        if (navigation)
            navigation->popViewController(true);
        return;
    }
    const auto& profile = *userProfileViewModel_->userProfile;
    const auto token = profile.token.value_or("");
    // Holds copies of the token, nickname and avatar instead of reading the page, since it may run
    // after the page has been dismissed. Missing values become empty strings, and nothing opens if
    // the list or its block is absent.
    const auto openChat = [token, nickname = profile.nickname.value_or(""), avatar = profile.avatar.value_or("")](
                              const std::shared_ptr<MessageListViewController>& list) {
        if (list && list->messageViewControllerBlock())
            list->messageViewControllerBlock()(token, nickname, token, avatar, "", "", svc::im::SessionType::P2P, false);
    };
    const auto main = AppDelegate::shared().mainController();
    auto* tabs = tabBarController();
    if (!tabs || tabs != main.get()) {
        // In a presented stack: the chat opens in the main tab bar once this stack is gone.
        dismissViewController(false, [openChat, weakMain = std::weak_ptr<MainTabBarController>(main)] {
            if (const auto tabBar = weakMain.lock())
                openChat(MessageListViewController::inTabBar(*tabBar));
        });
        return;
    }
    const auto list = MessageListViewController::inTabBar(*tabs);
    if (!navigation) {
        openChat(list);
        return;
    }
    // Inside the message stack the pop comes first: popping to the root afterwards would also
    // remove anything the chat had pushed onto that stack. In any other stack the chat opens first
    // and this stack then returns to its root. Both openChat and list are locals, so neither order
    // relies on the page surviving the pop.
    if (dynamic_cast<MessageNavigationController*>(navigation)) {
        navigation->popToRootViewController(false);
        openChat(list);
    } else {
        openChat(list);
        navigation->popToRootViewController(false);
    }
}

void UserProfileDetailViewController::orderUserButtonAction(ui::Button&)
{
    if (mainTabBarControllerShowLoginViewController() || !userProfileViewModel_)
        return;
    const auto& god = userProfileViewModel_->userProfile->god_model;
    // A missing god model and an empty category list are treated alike: there is nothing to order,
    // so only the message shows.
    if (!god || god->cat_list.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("The god closed all category"), kNoCategorySeconds);
        return;
    }
    auto order = std::make_shared<InviteTAViewController>(userToken_);
    order->setTitle(localizedString("Play Together"));
    if (auto* navigation = navigationController())
        navigation->pushViewController(order, true);
}

void UserProfileDetailViewController::loveGod()
{
    // An already loved god sends no request, so a repeated tap can't raise the count again once
    // the model says loved.
    if (!userProfileViewModel_ || !userProfileViewModel_->isGod || userProfileViewModel_->isGodLoved)
        return;
    const auto& god = userProfileViewModel_->userProfile->god_model;
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    sendAction(std::make_shared<LoveGodRequest>(MySelfSingleton::sharedInstance().token(), god ? god->god_id : std::nullopt),
               kLoveRefusedSeconds, [](UserProfileDetailViewController& page, const KvrResult&) {
                   // The model is updated before the header is configured from it; the other way
                   // round the header would show the old count.
                   page.userProfileViewModel_->changeLoveCount();
                   page.userProfileHeaderView_->configWithUserProfileViewModel(*page.userProfileViewModel_);
               });
}

void UserProfileDetailViewController::jumpToIdentityAuthentication()
{
    // Hidden before leaving, so the bubble isn't still open when the viewer comes back to this
    // page.
    hideIdentityGuide();
    SettingsViewController::jumpToIdentityVerificationFrom(*this);
}

void UserProfileDetailViewController::changeCollectFriendsWithStatus(const std::string& isStar,
                                                                     const std::shared_ptr<KvrMoreViewController>& sheet)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    sendAction(std::make_shared<SetStarFriendRequest>(MySelfSingleton::sharedInstance().token(), userToken_, isStar), kStarRefusedSeconds,
               [isStar, weakSheet = std::weak_ptr<KvrMoreViewController>(sheet)](UserProfileDetailViewController& page, const KvrResult&) {
                   if (const auto shown = weakSheet.lock())
                       shown->changeCollectButton(isStar);
                   if (page.collectFriendSuccessBlock)
                       page.collectFriendSuccessBlock();
               });
}

} // namespace kvr

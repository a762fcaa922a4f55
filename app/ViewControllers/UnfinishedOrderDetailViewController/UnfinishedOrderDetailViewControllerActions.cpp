// The buyer's order detail: completing, appealing, cancelling, the god's profile, the map, chatting
// and going back.
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/ChatOpening.h"
#include "Navigation/OrderLinks.h"
#include "Navigation/PopBack.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Used when the server refuses a completion or a cancel: its own message is shown and the screen
// stays as it was.
constexpr double kOrderActionMessageSeconds = 1;
constexpr double kOrderCancelledSeconds = 0.5;

} // namespace

void UnfinishedOrderDetailViewController::report(const std::string& state)
{
    // An opener that sets no block is allowed, and the state word is then simply dropped.
    if (done)
        done(state);
}

// ---- Completing ----

void UnfinishedOrderDetailViewController::finishButtonAction()
{
    if (!playOrderViewModel_)
        return;
    auto alert = std::make_shared<ui::AlertView>("", kCompleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    // The action is bound through the weak helper because the alert may be answered after this
    // screen has gone.
    const auto complete = ui::weakAction(this, &UnfinishedOrderDetailViewController::sendCompletion);
    blockalert::showAlertViewWithBlock(*alert, [complete](long buttonIndex) {
        // Index 1 is "确定", the first button after the cancel button, which UIAlertView numbering
        // places at 0. Any other index leaves the order untouched.
        if (buttonIndex == 1)
            complete();
    });
}

void UnfinishedOrderDetailViewController::sendCompletion()
{
    // Reads the model without a check of its own, so callers must have one. finishButtonAction
    // checks it before the question is asked.
    send(std::make_shared<BuyerConfirmPlayOrderRequest>(MySelfSingleton::sharedInstance().token(), playOrderViewModel_->id),
         &UnfinishedOrderDetailViewController::completionArrived);
}

void UnfinishedOrderDetailViewController::completionArrived(const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderActionMessageSeconds);
        return;
    }
    // The status is held twice, in the view model and in the order inside it. Both change before
    // applyViewModel runs, so that whichever one is read, the screen is laid out as finished and
    // not as still in progress.
    playOrderViewModel_->status = PlayOrderStatus::kFinished;
    playOrderViewModel_->playOrder->status = PlayOrderStatus::kFinished;
    report("orderComplete");
    applyViewModel();
    // The menu offers nothing but cancelling, which no longer applies once the order is complete.
    navigationItem().setRightBarButtonItem(nullptr);
    openRating();
}

void UnfinishedOrderDetailViewController::openRating()
{
    // Without a navigation controller the order is still completed and reported; only the rating
    // step is skipped.
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto rating = std::make_shared<BuyerRateGodViewController>(playOrderViewModel_);
    rating->setIsFromChat(isFromChat_);
    // Held weakly, so a rating sent after this screen has closed is ignored. The block's arguments
    // are not used: the detail is fetched again, and the new state comes from the server.
    rating->setDone([weak = std::weak_ptr(self())](bool, const std::shared_ptr<PlayOrderViewModel>&) {
        if (const auto screen = weak.lock()) {
            screen->report("orderRate");
            screen->getPlayOrderDetail();
        }
    });
    navigation->pushViewController(rating, true);
}

// ---- Appealing ----

void UnfinishedOrderDetailViewController::shensuButtonAction()
{
    auto* navigation = navigationController();
    if (!navigation || !playOrderViewModel_)
        return;
    auto appeal = std::make_shared<PlayOrderShensuViewController>(playOrderViewModel_);
    // Unlike rating, a successful appeal fetches nothing. The flag and the status text are set
    // here by hand, and both must be in place before applyViewModel, since the appealed layout
    // shows a status line in place of the buttons.
    appeal->setShensuSuccessBlock([weak = std::weak_ptr(self())] {
        const auto screen = weak.lock();
        if (!screen)
            return;
        screen->report("orderShensu");
        screen->playOrderViewModel_->is_shensu = "1";
        screen->playOrderViewModel_->order_status_desc = "已申诉";
        screen->applyViewModel();
    });
    navigation->pushViewController(appeal, true);
}

// ---- Cancelling ----

void UnfinishedOrderDetailViewController::moreButtonAction()
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Cancel the order")},
                                                           std::nullopt);
    KvrNestUtility::showKvrActionSheet(sheet);
    sheet->setSelectedButtonIndex([open = ui::weakAction(this, &UnfinishedOrderDetailViewController::openCancelReasons)](long index) {
        // The sheet has a single entry, reported as index 1. Every other index closes it with no
        // effect.
        if (index == 1)
            open();
    });
}

void UnfinishedOrderDetailViewController::openCancelReasons()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto reasons = std::make_shared<CancelOrderViewController>();
    // The reasons screen calls cancelOrder with the chosen reason. Nothing is sent to the server
    // until then.
    reasons->setCancelOrderActionBlock(ui::weakCall(this, &UnfinishedOrderDetailViewController::cancelOrder));
    navigation->pushViewController(reasons, true);
}

void UnfinishedOrderDetailViewController::cancelOrder(const std::string& reason)
{
    if (!playOrderViewModel_)
        return;
    send(std::make_shared<CancelPlayOrderRequest>(MySelfSingleton::sharedInstance().token(), playOrderViewModel_->id, reason),
         &UnfinishedOrderDetailViewController::cancelArrived);
}

void UnfinishedOrderDetailViewController::cancelArrived(const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderActionMessageSeconds);
        return;
    }
    auto& model = *playOrderViewModel_;
    // The inner order first takes the status shown on screen, is then changed by the mirroring
    // step, and hands its new status back. Skipping either copy could leave the two objects
    // disagreeing.
    model.playOrder->status = model.status;
    model.playOrder->mirrorBuyerCancellation();
    model.status = model.playOrder->status;
    // The order request that led here, if any, is over too: nothing on the device leads back to it.
    KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token());
    // The notice's callback holds the screen strongly, so it still exists when leaveAfterCancel
    // runs. Reporting to the opener also waits for that callback.
    KvrNestUtility::showTextHudInView(view().get(), true, kCancelledNotice, kOrderCancelledSeconds,
                                      [screen = self()] { screen->leaveAfterCancel(); });
}

void UnfinishedOrderDetailViewController::leaveAfterCancel()
{
    auto* navigation = navigationController();
    if (isFromPlaceOrder) {
        if (navigation)
            navigation->popToRootViewController(true);
        return;
    }
    // The opener is told before the pop, and is told even when there is no navigation controller
    // to pop from.
    stateString_ = "orderCancel";
    report(stateString_);
    if (navigation)
        navigation->popViewController(true);
}

// ---- The god and the place ----

void UnfinishedOrderDetailViewController::openGodProfile()
{
    if (playOrderViewModel_)
        OrderLinks::pushGodProfile(*this, *playOrderViewModel_);
}

void UnfinishedOrderDetailViewController::openPlaceMap()
{
    if (playOrderViewModel_)
        OrderLinks::pushPlaceMap(*this, *playOrderViewModel_);
}

// ---- Chatting and going back ----

void UnfinishedOrderDetailViewController::chatWithGod()
{
    if (!playOrderViewModel_)
        return;
    // The chat lies directly beneath this screen in this case, so one pop returns to it and no
    // second chat is opened.
    if (isFromChat_) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    const auto& model = *playOrderViewModel_;
    // A missing token, name or avatar becomes an empty string. The partner is a value of its own,
    // so the dismissal callback below can use it without this screen.
    const ChatOpening::ChatPartner god{model.godToken.value_or(""), model.godName.value_or(""), model.godAvatar.value_or("")};
    if (type_ == kTypeRidiro) {
        // The presented flow has to be gone before the chat opens, so the chat is opened from the
        // main controller inside the completion. The dismissal is not animated, which keeps the
        // change short.
        dismissViewController(false, [god] {
            const auto main = AppDelegate::shared().mainController();
            ChatOpening::openChat(main.get(), god);
        });
        return;
    }
    ChatOpening::openChatFromScreen(*this, god);
}

void UnfinishedOrderDetailViewController::backButtonAction()
{
    if (type_ == kTypeRidiro) {
        dismissViewController(true);
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // One recharge gives 2 + 2 * 1 = 4 screens to go back, and two give 6. With no recharge the
    // stack goes straight to its root.
    if (rechargeCount_ > 0)
        popScreensBack(*navigation, 2 + 2 * static_cast<std::size_t>(rechargeCount_), true);
    else
        navigation->popToRootViewController(true);
}

} // namespace kvr

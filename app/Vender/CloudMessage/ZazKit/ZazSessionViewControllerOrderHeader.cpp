// The order above a person chat's messages: the progress panel with its actions, or the "Order TA"
// bar, as the section's header.
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "PhoneCallAlert.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/OrderViews/GodOrderDetail.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"

#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"

#include <limits>

namespace kvr {
namespace {

/// The header while the chat shows no order: an empty view of the smallest positive height.
constexpr double kOrderHeaderNoneHeight = std::numeric_limits<double>::min();
// Passed to the text HUD as its time when the server turns down a completion request.
constexpr double kOrderHeaderMessageSeconds = 1;

/// A block that runs `action` on the screen while it lives.
std::function<void()> orderHeaderAction(const std::weak_ptr<ZazSessionViewController>& screen, void (ZazSessionViewController::*action)())
{
    // The screen is captured weakly because it owns the panel that stores these blocks through
    // orderProgressView_; a shared pointer here would close a cycle and neither would be freed.
    // The lock also keeps the screen alive until the action returns.
    return [screen, action] {
        if (const auto self = screen.lock())
            ((*self).*action)();
    };
}

} // namespace

// Without a model the kind is 0, which lands in the default branch of both switches below. That is
// why the branches for 1, 2 and 3 may dereference orderViewModel without a check of their own.
long ZazSessionViewController::orderHeaderKind() const { return orderViewModel ? orderViewModel->messageOrderStatusType() : 0; }

// The cases here must stay in step with those of heightForHeader; a kind added to one switch only
// would get a view with the height of another kind.
std::shared_ptr<ui::View> ZazSessionViewController::viewForHeader(ui::TableView&, long)
{
    switch (orderHeaderKind()) {
    case 2: {
        // This is a reference to the member itself. The getter may have just replaced the panel,
        // so fetch it again on each use rather than keeping an older one.
        auto& panel = orderProgressView();
        panel->configWithViewModel(*orderViewModel);
        return panel;
    }
    case 1:
    case 3: {
        auto& bar = inviteGodInMessageView();
        bar->configWithViewModel(*orderViewModel);
        // The action is set again each time the bar is handed out, which just replaces an equal
        // one.
        bar->setInviteGodBolck(orderHeaderAction(sharedSelf(), &ZazSessionViewController::inviteGod));
        return bar;
    }
    default: return std::make_shared<ui::View>();
    }
}

std::optional<double> ZazSessionViewController::heightForHeader(ui::TableView&, long)
{
    switch (orderHeaderKind()) {
    case 2:
        // The height is a constant, so this call is made for its effect: a height query alone is
        // enough to create or replace the panel and fill it from the current model.
        orderProgressView()->configWithViewModel(*orderViewModel);
        return MessageOrderProgressView::kHeight;
    case 1:
    case 3: return InviteGodInMessageView::kHeight;
    default: return kOrderHeaderNoneHeight;
    }
}

// Returns the kept panel while its type matches the side of the current order, and otherwise
// builds a new one with its five actions. For example, a buyer panel is dropped on the first call
// after the model turns to a seller's order, and later calls return the seller panel.
const std::shared_ptr<MessageOrderProgressView>& ZazSessionViewController::orderProgressView()
{
    // A chat without a model counts as the buyer's side.
    const bool seller = orderViewModel && orderViewModel->isSeller();
    const uint64_t type = seller ? MessageOrderProgressView::kSellerType : MessageOrderProgressView::kBuyerType;
    // The layout is fixed when the panel is made: a chat whose side changed gets a new panel.
    if (orderProgressView_ && orderProgressView_->currentType() == type)
        return orderProgressView_;
    orderProgressView_ = std::make_shared<MessageOrderProgressView>(
        ui::Rect{0, 0, ui::Screen::main().bounds().width(), MessageOrderProgressView::kHeight}, type);
    // The actions are wired only when a panel is made. They are bound to the screen and not to an
    // order, and each one reads orderViewModel when it runs, so a new order in the same panel
    // needs no new wiring.
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    orderProgressView_->completeBlock = orderHeaderAction(weak, &ZazSessionViewController::completeOrder);
    orderProgressView_->rateBlock = orderHeaderAction(weak, &ZazSessionViewController::rateOrder);
    orderProgressView_->callBlock = orderHeaderAction(weak, &ZazSessionViewController::callCustomer);
    orderProgressView_->jumpBlock = orderHeaderAction(weak, &ZazSessionViewController::jumpToOrderDetail);
    orderProgressView_->complainBlock = orderHeaderAction(weak, &ZazSessionViewController::complainOrder);
    return orderProgressView_;
}

// One bar serves both kinds 1 and 3. It is made on first use with the screen width of that moment
// and then kept.
const std::shared_ptr<InviteGodInMessageView>& ZazSessionViewController::inviteGodInMessageView()
{
    if (!inviteGodInMessageView_)
        inviteGodInMessageView_ = std::make_shared<InviteGodInMessageView>(
            ui::Rect{0, 0, ui::Screen::main().bounds().width(), InviteGodInMessageView::kHeight});
    return inviteGodInMessageView_;
}

void ZazSessionViewController::pushOrderScreen(const std::shared_ptr<ui::ViewController>& screen)
{
    // With no navigation controller the new screen is dropped silently, and the callers are not
    // told.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void ZazSessionViewController::inviteGod()
{
    if (!orderViewModel || !orderViewModel->hasOrderOffer())
        return;
    // The offer is copied, so the fields used below do not depend on the model any longer.
    const MessageInviteInfoModel offer = orderViewModel->orderOffer();
    // Each missing field of the offer is passed on as an empty string, so the invite screen cannot
    // tell a missing value from an empty one.
    auto order = InviteTAViewController::initWithUserToken(offer.user_token.value_or(""), offer.play_category.value_or(""),
                                                           offer.play_poi_name.value_or(""), offer.play_poi_address.value_or(""),
                                                           offer.play_poi_lat.value_or(""), offer.play_poi_lng.value_or(""));
    order->setTitle(localizedString("Order TA"));
    pushOrderScreen(order);
}

// Completing ----------------------------------------------------------------------------------------

void ZazSessionViewController::completeOrder()
{
    // No delegate is given because the block below receives the answer. The cancel title comes
    // first and the confirm title is the one other button, so confirming arrives as index 1 and
    // any other index does nothing.
    auto alert = std::make_shared<ui::AlertView>("", kCompleteOrderQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    const auto complete = orderHeaderAction(sharedSelf(), &ZazSessionViewController::loadCompleteRequest);
    blockalert::showAlertViewWithBlock(*alert, [complete](long buttonIndex) {
        if (buttonIndex == 1)
            complete();
    });
}

// Shows the waiting HUD, starts the request and hands the reply to `arrived`. That callback gets
// the screen as an argument, so callers need not capture it, and it runs only if the screen still
// lives. When the request itself fails, the HUD goes away, `arrived` is not called and no message
// appears.
void ZazSessionViewController::sendOrderRequest(const std::shared_ptr<net::Request>& request,
                                                std::function<void(ZazSessionViewController&, const KvrResult&)> arrived)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    request->start(
        [weak, arrived = std::move(arrived)](const std::shared_ptr<net::Request>& finished) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The HUDs are hidden before the reply is handled, since the handler may put up a text
            // HUD of its own, which a later hide would take away.
            ui::ProgressHUD::hideAllForView(*self->view(), true);
            arrived(*self, KvrResult::of(*finished));
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                ui::ProgressHUD::hideAllForView(*self->view(), true);
        });
}

void ZazSessionViewController::loadCompleteRequest()
{
    // The model is checked again here because time passes between the question and the answer, and
    // it may be gone by then.
    if (!orderViewModel)
        return;
    sendOrderRequest(std::make_shared<BuyerConfirmPlayOrderRequest>(MySelfSingleton::sharedInstance().token(), orderViewModel->orderId()),
                     [](ZazSessionViewController& self, const KvrResult& reply) {
                         // An order completed already is as good as one completed now.
                         if (reply.succeeded() || reply.code == BuyerConfirmPlayOrderRequest::kCodeAlreadyCompleted) {
                             // The same holds for the reply: the model that was present when the
                             // request left may be missing now.
                             if (self.orderViewModel)
                                 self.orderViewModel->changeStep("6");
                             // Reloading makes the table ask for its header again, which is how
                             // the changed step reaches the panel.
                             self.tableView_->reloadData();
                             return;
                         }
                         KvrNestUtility::showTextHudInView(self.view().get(), true, reply.msg, kOrderHeaderMessageSeconds);
                     });
}

// Rating, calling, opening, appealing ---------------------------------------------------------------

void ZazSessionViewController::rateOrder()
{
    if (!orderViewModel)
        return;
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    // A rating made removes the order from the chat's header; one left unmade changes nothing.
    const auto rated = [weak](bool done) {
        const auto self = weak.lock();
        if (!self || !done || !self->orderViewModel)
            return;
        self->orderViewModel->removeMessageOrder();
        self->tableView_->reloadData();
    };
    // The seller rates the buyer and the buyer rates the seller. The two screens report with
    // different model types, so each gets a small adapter that drops the model and passes only the
    // flag to `rated`.
    if (orderViewModel->isSeller()) {
        auto rating = std::make_shared<GodRateBuyerViewController>(*orderViewModel);
        rating->setDone([rated](bool done, const std::shared_ptr<GodPlayOrderViewModel>&) { rated(done); });
        pushOrderScreen(rating);
        return;
    }
    auto rating = std::make_shared<BuyerRateGodViewController>(*orderViewModel);
    rating->setDone([rated](bool done, const std::shared_ptr<PlayOrderViewModel>&) { rated(done); });
    pushOrderScreen(rating);
}

void ZazSessionViewController::callCustomer()
{
    if (orderViewModel && !orderViewModel->mobile().empty())
        offerPhoneCall(orderViewModel->mobile());
}

// There are three ways on: a seller's order is fetched first and opened from the reply, a buyer
// who can rate goes straight to the rating, and any other buyer gets the detail screen of the
// unfinished order.
void ZazSessionViewController::jumpToOrderDetail()
{
    if (!orderViewModel)
        return;
    if (orderViewModel->isSeller()) {
        getGodPlayOrderDetail();
        return;
    }
    if (orderViewModel->showRateButton()) {
        rateOrder();
        return;
    }
    auto detail = UnfinishedOrderDetailViewController::initWithOrderId(orderViewModel->orderId(), true);
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    // Translates the state reported by the detail screen into a change of the header: a completion
    // gives step 6, as in loadCompleteRequest, an appeal gives step 4, and a cancelled or rated
    // order is removed. Any other state returns before the reload.
    detail->setDone([weak](const std::string& state) {
        const auto self = weak.lock();
        if (!self || !self->orderViewModel)
            return;
        if (state == "orderComplete")
            self->orderViewModel->changeStep("6");
        else if (state == "orderShensu")
            self->orderViewModel->changeStep("4");
        else if (state == "orderCancel" || state == "orderRate")
            self->orderViewModel->removeMessageOrder();
        else
            return;
        self->tableView_->reloadData();
    });
    pushOrderScreen(detail);
}

void ZazSessionViewController::getGodPlayOrderDetail()
{
    if (!orderViewModel)
        return;
    sendOrderRequest(std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), orderViewModel->orderId()),
                     [](ZazSessionViewController& self, const KvrResult& reply) {
                         // A refused reply, or one whose result is not an object, opens nothing
                         // and shows no message.
                         if (reply.succeeded() && reply.result.is_object())
                             self.openGodOrder(orderview::godOrderDetail(reply.result));
                     });
}

void ZazSessionViewController::openGodOrder(const std::shared_ptr<GodPlayOrderViewModel>& model)
{
    // A finished order opens its details if the seller has rated it, and the rating form if not.
    // Neither path touches the header here.
    if (model->status == PlayOrderStatus::kFinished) {
        if (model->godIsRate())
            pushOrderScreen(std::make_shared<GodPlayDetailsViewController>(model));
        else
            pushOrderScreen(std::make_shared<GodRateBuyerViewController>(model));
        return;
    }
    // An order cancelled before it was confirmed leaves the chat's header, and still opens.
    if (model->status == PlayOrderStatus::kCancelled && orderViewModel) {
        orderViewModel->removeMessageOrder();
        tableView_->reloadData();
    }
    pushOrderScreen(std::make_shared<UnfinishedGodOrderDetailViewController>(model));
}

void ZazSessionViewController::complainOrder()
{
    // Only the buyer's side can appeal from this panel; for a seller the action does nothing.
    if (!orderViewModel || orderViewModel->isSeller())
        return;
    auto appeal = PlayOrderShensuViewController::initWithPlayOrderID(orderViewModel->orderId());
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    appeal->setShensuSuccessBlock([weak] {
        const auto self = weak.lock();
        if (!self || !self->orderViewModel)
            return;
        self->orderViewModel->updateIsShenSu(true);
        // The panel is refreshed directly, without reloading the messages.
        self->orderProgressView()->configWithViewModel(*self->orderViewModel);
    });
    pushOrderScreen(appeal);
}

} // namespace kvr

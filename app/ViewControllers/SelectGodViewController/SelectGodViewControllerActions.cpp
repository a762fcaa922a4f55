// The waiting screen's actions: the more menu, cancelling the request, tidying the order-request
// conversation and closing.
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "Views/CancelOrderConfirmView/CancelOrderConfirmView.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// The values follow the order of the two titles handed to the sheet in `moreBarButtonItemAction`,
// counted from 1. Adding or reordering titles means changing these too; an index that matches
// neither does nothing.
enum MoreMenuButton : long { CancelOrder = 1, OrderDetail = 2 };

} // namespace

void SelectGodViewController::moreBarButtonItemAction()
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {"取消订单", "订单详情"}, std::nullopt);
    // The handler holds the screen weakly, so an open sheet doesn't keep it alive. If the screen
    // has gone by the time of the tap, the choice is dropped.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    sheet->setSelectedButtonIndex([weak](long index) {
        const auto self = std::static_pointer_cast<SelectGodViewController>(weak.lock());
        if (!self)
            return;
        if (index == CancelOrder)
            self->showCancelWarning();
        else if (index == OrderDetail)
            self->openRequestDetail();
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void SelectGodViewController::showCancelWarning()
{
    auto dialog = CancelOrderConfirmView::initWithTitle(
        "取消承担风险", CancelOrderConfirmView::greyThenTheme("多次取消下单会", "导致无法发布下单"),
        CancelOrderConfirmView::greyThenTheme("请与大神充分沟通，以免被投诉爽约，核实后可能会", "被停止使用该功能"), "暂不取消",
        "确认取消", ui::weakAction(this, &SelectGodViewController::cancelRidIroRequest), nullptr);
    KvrNestUtility::showKvrActionSheet(dialog);
}

void SelectGodViewController::openRequestDetail()
{
    auto detail = std::make_shared<InviteOrderDetailViewController>(false, isFree_);
    detail->setPlayOrderId(playOrderId);
    // Cancelling from the detail page runs this screen's own cancel, so the reply is handled in
    // `cancelArrived` or `cancelFailed` whichever page the user started from.
    detail->setOrderCancelBlock(ui::weakAction(this, &SelectGodViewController::cancelRidIroRequest));
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// ---- Cancelling ----

void SelectGodViewController::cancelRidIroRequest() { sendCancel(false); }

void SelectGodViewController::sendCancel(bool forgetAnyway)
{
    // The reply handlers aren't told which cancel they answer, so the wish to forget is kept in a
    // member and only ever switched on here. For example, after `sendCancel(true)` a later
    // `sendCancel(false)` still forgets the request.
    forgetAfterCancel_ = forgetAfterCancel_ || forgetAnyway;
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<CancelRidIroRequest>(MySelfSingleton::sharedInstance().token(), playOrderId);
    request->start(ui::weakCall(this, &SelectGodViewController::cancelArrived), ui::weakAction(this, &SelectGodViewController::cancelFailed));
}

void SelectGodViewController::cancelArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    // A refused cancel leaves the screen open with the server's message, and the request stays
    // stored unless `forgetAfterCancel_` is set.
    if (!reply.succeeded()) {
        if (forgetAfterCancel_)
            forgetRequest();
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, kCancelledText, 0.5);
    deleteWodeYedanChat();
    forgetRequest();
    cancelBarButtonItemAction();
    if (const auto tabBar = AppDelegate::shared().mainController())
        tabBar->stopOrderEffect();
}

// When the call itself fails the screen closes, unlike after a refused reply. The stored request
// survives unless `forgetAfterCancel_` is set, and the centre button's pulse is not stopped here.
void SelectGodViewController::cancelFailed()
{
    hideHuds();
    if (forgetAfterCancel_)
        forgetRequest();
    cancelBarButtonItemAction();
}

// Clears only what is stored under the session's token; `playOrderId` in this object keeps its
// value. Stopping the pulse is a separate step, which `endRequest` combines with this one.
void SelectGodViewController::forgetRequest() { KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token()); }

// ---- The order-request conversation and closing ----

void SelectGodViewController::makeReadOrDeleteSession() { OrderRequestConversation::makeReadOrDeleteSession(); }

void SelectGodViewController::deleteWodeYedanChat() { OrderRequestConversation::deleteAll(); }

void SelectGodViewController::cancelBarButtonItemAction() { dismissViewController(false); }

} // namespace kvr

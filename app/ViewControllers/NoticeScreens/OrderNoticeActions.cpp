/*
 * Takes an order notice from its row, through a question or a request, to the next screen or to a
 * changed row. Requests go through noticescreen::send, which keeps the screen until the reply, so
 * those handlers capture `this` directly. Callbacks held by cells, alerts and pushed screens can
 * outlast the screen and reach it through whileShown instead. Where the outcome changes an order,
 * the shared notice or its model is changed first and the row is redrawn afterwards, so it shows
 * the new state. A refused reply shows the server's message and changes nothing.
 */
#include "ViewControllers/NoticeScreens/OrderNoticeActions.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/OrderViews/GodOrderDetail.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "foundation/Log.h"
#include "net/Request.h"
#include "ui/AlertView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace kvr {
namespace {

// Seconds the server's message stays up: this one for refused taking or completing, the longer one
// below for a detail that was refused.
constexpr double kOrderNoticeActionRefusedSeconds = 1;
constexpr double kOrderNoticeDetailRefusedSeconds = 1.5;

} // namespace

// Wraps an action so that it runs only if the screen still exists. The test is about existence,
// not visibility: a screen covered by another one still gets the call. The captured `this` is
// valid only because this object is expected to live as long as the screen that noticeScreen()
// returns.
std::function<void()> OrderNoticeActions::whileShown(std::function<void(OrderNoticeActions&)> action)
{
    const std::weak_ptr<ui::ViewController> weak = noticeScreen().shared_from_this();
    return [this, weak, action] {
        // The locked pointer also keeps the screen alive until the action has returned.
        if (const auto screen = weak.lock())
            action(*this);
    };
}

// ---- Rows ----

std::shared_ptr<KvrPlayOrderCreateTableViewCell> OrderNoticeActions::orderNoticeRow(ui::TableView& table, const Notice& notice,
                                                                                    ordernotice::Layout layout,
                                                                                    ordernotice::RowAction action)
{
    // Null when the queue has no cell to offer or one of another type; either way a new cell is
    // made.
    auto cell = std::dynamic_pointer_cast<KvrPlayOrderCreateTableViewCell>(
        table.dequeueReusableCell(KvrPlayOrderCreateTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<KvrPlayOrderCreateTableViewCell>();
    const auto model = std::make_shared<KvrMessagePlayOrderViewModel>(notice);
    switch (layout) {
    case ordernotice::Layout::newOrder: cell->configWithViewModel(model); break;
    case ordernotice::Layout::god: cell->godOrderConfigWithViewModel(model); break;
    case ordernotice::Layout::buyer: cell->buyerOrderConfigWithViewModel(model); break;
    default: cell->orderAutoCancelConfigWithViewModel(model); break;
    }
    // A reused cell still carries the blocks of the notice it showed before. Clearing all three
    // first means that a tap cannot act on that older notice, and that a row with RowAction::none
    // has no action at all.
    cell->setTakeOrderBlock(nullptr);
    cell->setCompleteOrderBlock(nullptr);
    cell->setEvaluateOrderBlock(nullptr);
    switch (action) {
    case ordernotice::RowAction::takeOrder:
        cell->setTakeOrderBlock(whileShown([notice](OrderNoticeActions& screen) { screen.approvePlayOrder(notice); }));
        break;
    case ordernotice::RowAction::complete:
        // Hands over the model, not the notice, because completionArrived() later switches that
        // same model to its completed look.
        cell->setCompleteOrderBlock(whileShown([model](OrderNoticeActions& screen) { screen.completeOrder(model); }));
        break;
    case ordernotice::RowAction::rateGod:
        // The flag tells which side is rating: false opens the buyer's page to rate the god, true
        // the god's page to rate the buyer.
        cell->setEvaluateOrderBlock(whileShown([notice](OrderNoticeActions& screen) { screen.rateFromRow(notice, false); }));
        break;
    case ordernotice::RowAction::rateBuyer:
        cell->setEvaluateOrderBlock(whileShown([notice](OrderNoticeActions& screen) { screen.rateFromRow(notice, true); }));
        break;
    case ordernotice::RowAction::none:
        break;
    }
    return cell;
}

// ---- Opening an order ----

void OrderNoticeActions::openPublishedOrder(const Notice& notice)
{
    auto detail = std::make_shared<InviteOrderDetailViewController>(true, false);
    detail->setPlayOrderId(notice->out_id);
    detail->view(); // the screen names itself when its view loads; this title replaces that name
    detail->setTitle("订单详情");
    noticescreen::push(noticeScreen(), detail);
}

// Loads the order for the buyer's side; buyerDetailArrived() picks the screen from the reply. The
// id comes from the order inside the notice, while the god's request below uses the notice's
// out_id. A notice without an order sends the request with no id.
void OrderNoticeActions::getPlayOrderDetailRequestWithKVRMessage(const Notice& notice)
{
    const auto& order = notice->play_order_model;
    noticescreen::send(noticeScreen(),
                       std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(),
                                                                   order ? order->id : std::nullopt),
                       [this, notice](const KvrResult& reply) { buyerDetailArrived(notice, reply); },
                       [](const net::Request& failed) { KVR_LOGE("the order's detail did not load: {}", failed.responseString()); });
}

void OrderNoticeActions::buyerDetailArrived(const Notice& notice, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(noticeScreen().view().get(), true, reply.msg, kOrderNoticeDetailRefusedSeconds);
        return;
    }
    const auto model = PlayOrderViewModel::buyerDetail(reply.result);
    // The order of the tests matters. An unfinished order goes to its own page whatever its flags
    // say. A finished one goes to rating unless is_rate or is_shensu is "1"; with is_rate "0" and
    // is_shensu "1", for example, the plain details open.
    if (model->status != PlayOrderStatus::kFinished) {
        noticescreen::push(noticeScreen(), std::make_shared<UnfinishedOrderDetailViewController>(model));
    } else if (model->is_rate != "1" && model->is_shensu != "1") {
        auto rating = std::make_shared<BuyerRateGodViewController>(model);
        const auto redraw = whileShown([notice](OrderNoticeActions& screen) { screen.reloadNotice(notice); });
        // The closure owns the notice, so a rating given after the list screen has gone is still
        // recorded in it; the redraw alone is skipped.
        rating->setDone([redraw, notice](bool rated, const std::shared_ptr<PlayOrderViewModel>&) {
            if (rated && notice->play_order_model)
                notice->play_order_model->is_rate = "1";
            redraw();
        });
        noticescreen::push(noticeScreen(), rating);
    } else {
        noticescreen::push(noticeScreen(), std::make_shared<PlayDetailsViewController>(model));
    }
}

void OrderNoticeActions::getGodPlayOrderDetailRequestWithKVRMessage(const Notice& notice)
{
    noticescreen::send(noticeScreen(), std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), notice->out_id),
                       [this, notice](const KvrResult& reply) { godDetailArrived(notice, reply); });
}

// Chooses among three screens: the unfinished order's page, the details of an order the god has
// rated, and the rating page. Each callback handed to them records its outcome in the notice, so
// the row is right on return without loading the order again.
void OrderNoticeActions::godDetailArrived(const Notice& notice, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(noticeScreen().view().get(), true, reply.msg, kOrderNoticeDetailRefusedSeconds);
        return;
    }
    const auto model = orderview::godOrderDetail(reply.result);
    // Applies to the two pages for finished orders; the unfinished order's page hides the tab bar
    // in any case.
    const auto finishedTabBar = keepsTabBarOverFinishedGodOrders() ? noticescreen::TabBar::kept : noticescreen::TabBar::hidden;
    // Writes the order's new state into the notice and redraws its row, while the screen is there.
    const auto writeBack = [this, notice](std::function<void(PlayOrderModel&)> change) {
        const auto redraw = whileShown([notice](OrderNoticeActions& screen) { screen.reloadNotice(notice); });
        // Only the redraw depends on the screen. The change is written even after it has gone,
        // because the closure owns the notice, and is left out when the notice has no order.
        return [notice, change, redraw] {
            if (notice->play_order_model)
                change(*notice->play_order_model);
            redraw();
        };
    };
    if (model->status != PlayOrderStatus::kFinished) {
        auto detail = std::make_shared<UnfinishedGodOrderDetailViewController>(model);
        detail->setJieDanBlock(writeBack([](PlayOrderModel& order) { order.status = PlayOrderStatus::kConfirmed; }));
        // A refusal needs both fields: the status says the order is cancelled, and pre_status
        // records that the god refused it.
        detail->setRejectOrderBlock(writeBack([](PlayOrderModel& order) {
            order.status = PlayOrderStatus::kCancelled;
            order.pre_status = PlayOrderPreStatus::kRefusedByGod;
        }));
        noticescreen::push(noticeScreen(), detail);
    } else if (model->godIsRate()) {
        noticescreen::push(noticeScreen(), std::make_shared<GodPlayDetailsViewController>(model), true, finishedTabBar);
    } else {
        auto rating = std::make_shared<GodRateBuyerViewController>(model);
        const auto rated = writeBack([](PlayOrderModel& order) { order.god_is_rate = "1"; });
        // An empty change turns writeBack into a plain redraw, used when the rating page ends
        // without a rating.
        const auto redraw = writeBack([](PlayOrderModel&) {});
        rating->setDone([rated, redraw](bool done, const std::shared_ptr<GodPlayOrderViewModel>&) { done ? rated() : redraw(); });
        noticescreen::push(noticeScreen(), rating, true, finishedTabBar);
    }
}

// ---- Taking a new order ----

void OrderNoticeActions::approvePlayOrder(const Notice& notice)
{
    auto request = std::make_shared<ApprovePlayOrderRequest>(MySelfSingleton::sharedInstance().token(), notice->out_id, "1", "");
    // The request goes along to takeOrderArrived(), which needs it to translate the reply's code
    // into an approval.
    noticescreen::send(noticeScreen(), request,
                       [this, notice, request](const KvrResult& reply) { takeOrderArrived(notice, *request, reply); });
}

void OrderNoticeActions::takeOrderArrived(const Notice& notice, const ApprovePlayOrderRequest& request, const KvrResult& reply)
{
    // The code decides here, not succeeded(). A code that maps to no approval ends with the
    // server's message and leaves the notice as it was.
    const auto approval = request.approvalOfCode(reply.code);
    if (!approval) {
        KvrNestUtility::showTextHudInView(noticeScreen().view().get(), true, reply.msg, kOrderNoticeActionRefusedSeconds);
        return;
    }
    if (auto* order = notice->play_order_model.get()) {
        // The notice's copy of the order takes the god's answer as the order itself does.
        PlayOrder answered;
        // mirrorApproval() works on a PlayOrder, while the notice holds another type, so a
        // temporary one carries the two fields across. It starts with the current values so that a
        // field the approval leaves alone is copied back unchanged.
        answered.status = order->status;
        answered.pre_status = order->pre_status;
        answered.mirrorApproval(*approval);
        order->status = answered.status;
        order->pre_status = answered.pre_status;
    }
    reloadNotice(notice);
}

// ---- Completing an order ----

void OrderNoticeActions::completeOrder(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    auto alert = std::make_shared<ui::AlertView>("", kCompleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    const auto confirm = whileShown([model](OrderNoticeActions& screen) { screen.loadCompleteRequest(model); });
    blockalert::showAlertViewWithBlock(*alert, [confirm](long buttonIndex) {
        if (buttonIndex == 1)
            confirm();
    });
}

void OrderNoticeActions::loadCompleteRequest(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    // The model may have no notice; the request then goes out without an order id and the server's
    // reply settles the matter.
    const auto& notice = model->kvrMessage();
    noticescreen::send(noticeScreen(),
                       std::make_shared<BuyerConfirmPlayOrderRequest>(MySelfSingleton::sharedInstance().token(),
                                                                      notice ? notice->out_id : std::nullopt),
                       [this, model](const KvrResult& reply) { completionArrived(model, reply); });
}

void OrderNoticeActions::completionArrived(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model, const KvrResult& reply)
{
    // An order the server already holds as completed is treated like a fresh success, so a row
    // that was out of date catches up instead of showing an error.
    if (!reply.succeeded() && reply.code != BuyerConfirmPlayOrderRequest::kCodeAlreadyCompleted) {
        KvrNestUtility::showTextHudInView(noticeScreen().view().get(), true, reply.msg, kOrderNoticeActionRefusedSeconds);
        return;
    }
    // A row redrawn by orderNoticeRow() gets a new model, so the change shows there only as far as
    // it reaches the notice behind this one.
    model->changeShowComplete();
    reloadAllNotices();
}

// ---- Rating from a row ----

void OrderNoticeActions::rateFromRow(const Notice& notice, bool godSide)
{
    const auto reload = whileShown([notice](OrderNoticeActions& screen) { screen.reloadNotice(notice); });
    if (godSide) {
        auto details = std::make_shared<GodPlayDetailsViewController>(notice);
        details->setShouldJumpToGodRate(true);
        details->setShouldReloadUnevaluateCellBlock(reload);
        noticescreen::push(noticeScreen(), details, false);
        return;
    }
    auto details = std::make_shared<PlayDetailsViewController>(notice);
    details->setShouldJumpToBuyerRate(true);
    details->setShouldReloadUnevaluateCellBlock(reload);
    noticescreen::push(noticeScreen(), details, false);
}

} // namespace kvr

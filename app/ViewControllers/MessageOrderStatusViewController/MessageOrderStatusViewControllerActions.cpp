// The order-status channel: a row's tap, taking an order, completing one and rating from a row.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/OrderViews/GodOrderDetail.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kOrderNoticeActionRefusedSeconds = 1;
constexpr double kOrderNoticeDetailRefusedSeconds = 1.5;

} // namespace

void MessageOrderStatusViewController::push(const std::shared_ptr<ui::ViewController>& screen, bool animated)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, animated);
}

void MessageOrderStatusViewController::send(const std::shared_ptr<net::Request>& request,
                                            std::function<void(MessageOrderStatusViewController&, const KvrResult&)> arrived)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    request->start(
        [screen = self(), arrived](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            arrived(*screen, KvrResult::of(*finished));
        },
        [screen = self()](const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*screen->view(), true); });
}

// ---- A row's tap ----

void MessageOrderStatusViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<size_t>(path.row) >= notices_.list.size())
        return;
    const auto notice = notices_.list[static_cast<size_t>(path.row)];
    switch (ordernotice::opensOf(*notice)) {
    case ordernotice::Opens::publishedOrder: {
        auto detail = std::make_shared<InviteOrderDetailViewController>(true, false);
        detail->setPlayOrderId(notice->out_id);
        detail->view(); // the screen names itself when its view loads; this title replaces that name
        detail->setTitle("订单详情");
        push(detail);
        break;
    }
    case ordernotice::Opens::buyerOrder:
        getPlayOrderDetailRequestWithKVRMessage(notice);
        break;
    case ordernotice::Opens::godOrder:
        getGodPlayOrderDetailRequestWithKVRMessage(notice);
        break;
    case ordernotice::Opens::nothing:
        break;
    }
}

void MessageOrderStatusViewController::getPlayOrderDetailRequestWithKVRMessage(const Notice& notice)
{
    send(std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), notice->play_order_model->id),
         [notice](MessageOrderStatusViewController& screen, const KvrResult& reply) { screen.buyerDetailArrived(notice, reply); });
}

void MessageOrderStatusViewController::buyerDetailArrived(const Notice& notice, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderNoticeDetailRefusedSeconds);
        return;
    }
    const auto model = PlayOrderViewModel::buyerDetail(reply.result);
    if (model->status != PlayOrderStatus::kFinished) {
        push(std::make_shared<UnfinishedOrderDetailViewController>(model));
    } else if (model->is_rate != "1" && model->is_shensu != "1") {
        auto rating = std::make_shared<BuyerRateGodViewController>(model);
        const std::weak_ptr<MessageOrderStatusViewController> weak = self();
        rating->setDone([weak, notice](bool rated, const std::shared_ptr<PlayOrderViewModel>&) {
            if (rated && notice->play_order_model)
                notice->play_order_model->is_rate = "1";
            if (const auto screen = weak.lock())
                screen->reloadNotice(notice);
        });
        push(rating);
    } else {
        push(std::make_shared<PlayDetailsViewController>(model));
    }
}

void MessageOrderStatusViewController::getGodPlayOrderDetailRequestWithKVRMessage(const Notice& notice)
{
    send(std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), notice->out_id),
         [notice](MessageOrderStatusViewController& screen, const KvrResult& reply) { screen.godDetailArrived(notice, reply); });
}

void MessageOrderStatusViewController::godDetailArrived(const Notice& notice, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderNoticeDetailRefusedSeconds);
        return;
    }
    const auto model = orderview::godOrderDetail(reply.result);
    const std::weak_ptr<MessageOrderStatusViewController> weak = self();
    // Writes the order's new state into the notice and redraws its row, while the channel is there.
    const auto writeBack = [weak, notice](std::function<void(PlayOrderModel&)> change) {
        return [weak, notice, change] {
            if (notice->play_order_model)
                change(*notice->play_order_model);
            if (const auto screen = weak.lock())
                screen->reloadNotice(notice);
        };
    };
    if (model->status != PlayOrderStatus::kFinished) {
        auto detail = std::make_shared<UnfinishedGodOrderDetailViewController>(model);
        detail->setJieDanBlock(writeBack([](PlayOrderModel& order) { order.status = PlayOrderStatus::kConfirmed; }));
        detail->setRejectOrderBlock(writeBack([](PlayOrderModel& order) {
            order.status = PlayOrderStatus::kCancelled;
            order.pre_status = PlayOrderPreStatus::kRefusedByGod;
        }));
        push(detail);
    } else if (model->godIsRate()) {
        push(std::make_shared<GodPlayDetailsViewController>(model));
    } else {
        auto rating = std::make_shared<GodRateBuyerViewController>(model);
        const auto rated = writeBack([](PlayOrderModel& order) { order.god_is_rate = "1"; });
        const auto redraw = writeBack([](PlayOrderModel&) {});
        rating->setDone([rated, redraw](bool done, const std::shared_ptr<GodPlayOrderViewModel>&) { done ? rated() : redraw(); });
        push(rating);
    }
}

// ---- Taking a new order ----

void MessageOrderStatusViewController::approvePlayOrder(const Notice& notice)
{
    auto request = std::make_shared<ApprovePlayOrderRequest>(MySelfSingleton::sharedInstance().token(), notice->out_id, "1", "");
    send(request, [notice, request](MessageOrderStatusViewController& screen, const KvrResult& reply) {
        screen.takeOrderArrived(notice, request, reply);
    });
}

void MessageOrderStatusViewController::takeOrderArrived(const Notice& notice, const std::shared_ptr<net::Request>& request,
                                                        const KvrResult& reply)
{
    const auto approval = std::static_pointer_cast<ApprovePlayOrderRequest>(request)->approvalOfCode(reply.code);
    if (!approval) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderNoticeActionRefusedSeconds);
        return;
    }
    if (auto* order = notice->play_order_model.get()) {
        // The notice's copy of the order takes the god's answer as the order itself does.
        PlayOrder answered;
        answered.status = order->status;
        answered.pre_status = order->pre_status;
        answered.mirrorApproval(*approval);
        order->status = answered.status;
        order->pre_status = answered.pre_status;
    }
    reloadNotice(notice);
}

// ---- Completing an order ----

void MessageOrderStatusViewController::completeOrder(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    auto alert = std::make_shared<ui::AlertView>("", kCompleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    const std::weak_ptr<MessageOrderStatusViewController> weak = self();
    blockalert::showAlertViewWithBlock(*alert, [weak, model](long buttonIndex) {
        if (const auto screen = weak.lock(); screen && buttonIndex == 1)
            screen->loadCompleteRequest(model);
    });
}

void MessageOrderStatusViewController::loadCompleteRequest(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    send(std::make_shared<BuyerConfirmPlayOrderRequest>(MySelfSingleton::sharedInstance().token(), model->kvrMessage()->out_id),
         [model](MessageOrderStatusViewController& screen, const KvrResult& reply) { screen.completionArrived(model, reply); });
}

void MessageOrderStatusViewController::completionArrived(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model,
                                                         const KvrResult& reply)
{
    if (!reply.succeeded() && reply.code != BuyerConfirmPlayOrderRequest::kCodeAlreadyCompleted) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderNoticeActionRefusedSeconds);
        return;
    }
    model->changeShowComplete();
    tableView_->reloadData();
}

// ---- Rating from a row ----

void MessageOrderStatusViewController::rateFromRow(const Notice& notice, bool godSide)
{
    const auto reload = [weak = std::weak_ptr<MessageOrderStatusViewController>(self()), notice] {
        if (const auto screen = weak.lock())
            screen->reloadNotice(notice);
    };
    if (godSide) {
        auto details = std::make_shared<GodPlayDetailsViewController>(notice);
        details->setShouldJumpToGodRate(true);
        details->setShouldReloadUnevaluateCellBlock(reload);
        push(details, false);
        return;
    }
    auto details = std::make_shared<PlayDetailsViewController>(notice);
    details->setShouldJumpToBuyerRate(true);
    details->setShouldReloadUnevaluateCellBlock(reload);
    push(details, false);
}

} // namespace kvr

// The event order form's "报名": the extra information, the confirm-and-pay sheet, the order and its
// payment.
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"

#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// payType_ is compared with these values, so they must match what payTypeForRow returns.
constexpr char kEventFormBalancePayType[] = "3";
constexpr char kEventFormWeChatPayType[] = "4";
constexpr char kEventFormAlipayPayType[] = "5";

} // namespace

void OrderKvrEventViewController::collectCommitDataSource()
{
    // Cleared first, since each tap on the button collects again and the fields would otherwise be
    // sent twice.
    commitDataSource_.clear();
    for (const auto& rows : orderKvrEventViewModel_->dataSource()) {
        for (const auto& row : rows) {
            // Input rows are sent as "post_hours" and select rows as "post_level", one entry per
            // row; rows of other types are left out.
            if (row->orderKvrEventCellType == OrderKvrEventCellViewModel::kInputRow)
                commitDataSource_.push_back({"post_hours", row->detailText});
            else if (row->orderKvrEventCellType == OrderKvrEventCellViewModel::kSelectRow)
                commitDataSource_.push_back({"post_level", row->detailText});
        }
    }
}

void OrderKvrEventViewController::enrollButtonAction()
{
    // Collected before the check for an open sheet, so a sheet that is already up also submits the
    // rows' current values.
    collectCommitDataSource();
    // A sheet without a superview has been closed. It is replaced by a new one, which takes the
    // current total and balance.
    if (customerConfirmResponseView_ && customerConfirmResponseView_->superview()) {
        view()->bringSubviewToFront(customerConfirmResponseView_.get());
        view()->layoutIfNeeded();
        return;
    }
    const Money total = orderKvrEventViewModel_->totalFee();
    // A balance equal to the total is enough: 30.00 pays for 30.00.
    const bool balanceEnough = total <= Money::fromText(MySelfSingleton::sharedInstance().kvr_balance());
    customerConfirmResponseView_ = CustomerConfirmResponseView::initWithTotalPrice(total.fixedText(2), true, balanceEnough);
    customerConfirmResponseView_->setCreateOrder(ui::weakCall(this, &OrderKvrEventViewController::payRowChosen));
    view()->addSubview(customerConfirmResponseView_);
    customerConfirmResponseView_->makeConstraints([top = topLayoutGuideLength()](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(top);
        make.left().right().bottom().equalToSuperview();
    });
}

void OrderKvrEventViewController::payRowChosen(long row)
{
    // What a row stands for depends on whether the balance suffices, so both are passed. The
    // result is kept in a member because orderArrived needs it again when the reply comes.
    payType_ = CustomerConfirmResponseView::payTypeForRow(row, customerConfirmResponseView_->isBalanceEnough);
    submitEventOrderRequest();
}

void OrderKvrEventViewController::submitEventOrderRequest()
{
    const auto& item = *orderKvrEventViewModel_->kvrEvent();
    auto request = std::make_shared<OrderKvrEventRequest>(MySelfSingleton::sharedInstance().token(), item.huodong_id, item.id,
                                                          payType_, commitDataSource_);
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start(ui::weakCall(this, &OrderKvrEventViewController::orderArrived),
                   ui::weakAction(this, &OrderKvrEventViewController::orderFailed));
}

void OrderKvrEventViewController::hideSpinners()
{
    if (const auto& shown = view()) {
        for (const auto& hud : ui::ProgressHUD::allForView(*shown))
            hud->hide(true);
    }
}

// Nothing here closes the sheet, so a payment method can be chosen again after a failed request.
void OrderKvrEventViewController::orderFailed() { hideSpinners(); }

void OrderKvrEventViewController::orderArrived(const std::shared_ptr<net::Request>& request)
{
    // Must come before any reply text is shown, because it hides every HUD on the view and would
    // take the message down too.
    hideSpinners();
    const auto reply = KvrResult::of(*request);
    // Checked ahead of the general failure, since this code also leaves the form while other
    // refusals only show their message.
    if (reply.code == OrderKvrEventRequest::kEventNotOffered) {
        eventGone(reply.msg);
        return;
    }
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReplyHudSeconds);
        return;
    }
    if (customerConfirmResponseView_)
        customerConfirmResponseView_->close();
    // A balance order is already paid when the reply arrives, and its result is the bare order id.
    // The other methods reply with an object holding the id and the payment data.
    if (payType_ == kEventFormBalancePayType) {
        const auto orderId = KvrModelMapper::textOfScalar(reply.result);
        if (!orderId) {
            KVR_LOGW("an event order paid from the balance came without its id: nothing opened");
            return;
        }
        orderID = *orderId;
        alipaySuccess();
        return;
    }
    startPayment(reply);
}

void OrderKvrEventViewController::startPayment(const KvrResult& reply)
{
    // The result's shape is checked before it is indexed, so a reply that is no object gives no id
    // and ends below.
    const auto orderId = reply.result.is_object() && reply.result.contains("play_order_id")
                             ? KvrModelMapper::textOfScalar(reply.result["play_order_id"])
                             : std::nullopt;
    if (!orderId || !reply.result.contains("pay_result")) {
        KVR_LOGW("an event order to pay came without its order id or payment: no payment started");
        return;
    }
    // Stored before the payment starts, because alipaySuccess reads it when the payment app
    // reports back.
    orderID = *orderId;
    if (payType_ == kEventFormWeChatPayType)
        wxRechargeWithArg(reply.result["pay_result"]);
    else if (payType_ == kEventFormAlipayPayType)
        alipayRechargeWithArg(reply.result["pay_result"]);
}

void OrderKvrEventViewController::eventGone(const std::string& message)
{
    // The cached event data is dropped before returning to the root screen, so the event isn't
    // offered again from the cache.
    KvrNestCacheManager::defaultManager().removeKvrEventMainCache();
    // Going back waits until the message has been shown. The screen may be closed by then, so it
    // is held weakly and a missing one is skipped.
    KvrNestUtility::showTextHudInView(view().get(), true, message, kReplyHudSeconds, [weak = weak_from_this()] {
        const auto screen = weak.lock();
        if (auto* navigation = screen ? screen->navigationController() : nullptr)
            navigation->popToRootViewController(true);
    });
}

} // namespace kvr

// The waiting screen's confirming: a row tap, the free confirmation, the confirm-and-pay sheet's
// replies and coupons, the recharge of what is still owed, and the landing after a payment.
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
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"


namespace kvr {
namespace {

constexpr double kConfirmReplySeconds = 0.5;
constexpr char kPaidOrderType[] = "ridiro";

// Reads one optional text field, chosen by member pointer. A null response and an unset field both
// give "", so callers can build request arguments without checking either.
std::string responseText(const std::shared_ptr<ResponseGod>& response, std::optional<std::string> ResponseGod::*field)
{
    return response ? (*response.*field).value_or("") : "";
}

// Does the same for the god's details nested in the response, where the nested object may be
// missing as well.
std::string godInfoText(const std::shared_ptr<ResponseGod>& response, std::optional<std::string> GodInfoInResponseInfo::*field)
{
    const auto& info = response ? response->god_info_in_response : nullptr;
    return info ? (*info.*field).value_or("") : "";
}

/// An order id as text: the server sends it as text or as a whole number.
std::optional<std::string> orderIdText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // A whole number becomes its digits, so 1234 gives "1234". Fractions, null and objects fall
    // through to no id, and the caller then opens nothing.
    if (value.is_number_integer())
        return value.dump();
    return std::nullopt;
}

// Reads the id from the device because the static `landConfirmation` has no waiting screen to ask.
// It gives "" once nothing is stored for the token, so it has to be read before the request is
// forgotten.
std::string storedRequestId()
{
    return ns::UserDefaults::standardUserDefaults()
        .stringForKey(KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()))
        .value_or("");
}

/// The chat with the god of a freely confirmed response, in the Message tab.
void openChatWithGod(const std::shared_ptr<ResponseGod>& response)
{
    const auto tabBar = AppDelegate::shared().mainController();
    const auto& list = tabBar ? tabBar->messageListViewController() : nullptr;
    // Checked before anything is deleted, so without a message list the order-request conversation
    // stays as it was.
    if (!list) {
        KVR_LOGW("no conversation list to open the chat with the chosen god in");
        return;
    }
    OrderRequestConversation::deleteAll();
    const auto token = godInfoText(response, &GodInfoInResponseInfo::god_token);
    list->messageForFreeViewControllerBlock()(token, godInfoText(response, &GodInfoInResponseInfo::nickname), token,
                                              godInfoText(response, &GodInfoInResponseInfo::avatar), "", "",
                                              svc::im::SessionType::P2P, false, nullptr);
}

} // namespace

void SelectGodViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The pointer outlives a sheet that has left the screen, so having a superview is what tells
    // whether one is still showing. Without this a second tap could stack another sheet on the
    // first.
    if (customerConfirmResponseView_ && customerConfirmResponseView_->superview())
        return;
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // number.
    if (!selectGodViewModel_ || path.row < 0 || static_cast<size_t>(path.row) >= selectGodViewModel_->dataSource.size())
        return;
    // The shared pointer is copied, so the response stays alive for the confirmation even if the
    // list is replaced meanwhile.
    const auto response = selectGodViewModel_->dataSource[static_cast<size_t>(path.row)]->responseGod;
    if (isFree_)
        confirmFreeResponse(response);
    else
        openConfirmSheet(response);
}

void SelectGodViewController::openConfirmSheet(const std::shared_ptr<ResponseGod>& response)
{
    customerConfirmResponseView_ = CustomerConfirmResponseView::initWithResponseGod(response);
    // The screen owns the sheet, so the sheet's callbacks refer back to the screen weakly; strong
    // ones would keep both alive in a cycle.
    customerConfirmResponseView_->setRequest(ui::weakCall(this, &SelectGodViewController::confirmArrived));
    customerConfirmResponseView_->setCoupon(ui::weakCall(this, &SelectGodViewController::chooseCoupon));
    view()->addSubview(customerConfirmResponseView_);
    // The edges are tied to the superview, so the sheet must already have been added to the view.
    customerConfirmResponseView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

// ---- A free request ----

void SelectGodViewController::confirmFreeResponse(const std::shared_ptr<ResponseGod>& response)
{
    auto request = std::make_shared<CustomerConfirmResponseV3Request>(
        MySelfSingleton::sharedInstance().token(), godInfoText(response, &GodInfoInResponseInfo::cat_price),
        responseText(response, &ResponseGod::response_id), "", responseText(response, &ResponseGod::hours), "3");
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto arrived = ui::weakCall(this, &SelectGodViewController::freeConfirmArrived);
    // The request hands back only itself, so the lambda adds the response that was confirmed. A
    // failed call just removes the spinner: the request stays open and the row can be tapped
    // again.
    request->start([arrived, response](const std::shared_ptr<net::Request>& done) { arrived(response, done); },
                   ui::weakAction(this, &SelectGodViewController::hideHuds));
}

void SelectGodViewController::freeConfirmArrived(const std::shared_ptr<ResponseGod>& response,
                                                 const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kConfirmReplySeconds);
        return;
    }
    endRequest();
    // A presented screen is dismissed first and the chat opens from the completion, once the
    // presentation is out of the way. The lambda captures the response and not the screen, so it
    // works even if the screen is destroyed by then.
    if (presentingViewController())
        dismissViewController(false, [response] { openChatWithGod(response); });
    else
        openChatWithGod(response);
}

// ---- The sheet's replies ----

void SelectGodViewController::confirmArrived(const std::shared_ptr<net::Request>& request,
                                             const std::shared_ptr<ResponseGod>& response, const std::string& payType)
{
    // Stored before the reply is judged, because the recharge path reads it later, after the user
    // has answered the alert.
    selectedResponse_ = response;
    const auto reply = KvrResult::of(*request);
    if (landConfirmation(*this, reply, payType))
        return;
    if (reply.code == CustomerConfirmResponseV3Request::kCodeBalanceTooLow)
        showAlertView();
    else
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kConfirmReplySeconds);
}

bool SelectGodViewController::landConfirmation(PayingViewController& owner, const KvrResult& reply, const std::string& payType)
{
    // Tested before `succeeded()`, so this reply lands on the order even if that test rejects it.
    // The order is opened by the stored request id, so that id must not have been forgotten by
    // this point.
    if (reply.code == CustomerConfirmResponseV3Request::kCodeOrderExists) {
        UnfinishedOrderDetailViewController::pushPaidOrder(owner, storedRequestId(), kPaidOrderType);
        return true;
    }
    // False leaves the message or the recharge offer to the caller; `confirmArrived` does both for
    // this screen.
    if (!reply.succeeded())
        return false;
    if (payType == "3") {
        // The balance payment is already complete, so the request ends here and the reply's own id
        // opens the order. Without a readable id the request stays stored, yet the reply still
        // counts as handled.
        if (const auto orderId = orderIdText(reply.result)) {
            endRequest();
            UnfinishedOrderDetailViewController::pushPaidOrder(owner, *orderId, kPaidOrderType);
        } else {
            KVR_LOGW("a balance payment without the new order's id: nothing opened");
        }
    } else if (payType == "4") {
        // For the two payment apps the reply holds the arguments of a payment still to be made.
        // The request is therefore not ended here but in `alipaySuccess`, so an abandoned payment
        // leaves it open.
        owner.wxRechargeWithArg(reply.result);
    } else if (payType == "5") {
        owner.alipayRechargeWithArg(reply.result);
    }
    OrderRequestConversation::deleteAll();
    return true;
}

void SelectGodViewController::alipaySuccess()
{
    // The payment callback brings no order id, so the order is opened by the request's own id,
    // whereas a balance payment uses the id in the reply. `wxPaySuccess` comes through here too.
    const auto orderId = playOrderId.value_or("");
    endRequest();
    UnfinishedOrderDetailViewController::pushPaidOrder(*this, orderId, kPaidOrderType);
}

void SelectGodViewController::endRequest()
{
    // Works only through shared objects, which lets the static `landConfirmation` call it for
    // whichever screen confirmed. The request is forgotten even when there is no main controller
    // whose pulse could be stopped.
    KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token());
    if (const auto tabBar = AppDelegate::shared().mainController())
        tabBar->stopOrderEffect();
}

// ---- Recharging what is still owed ----

void SelectGodViewController::showAlertView()
{
    auto alert = std::make_shared<ui::AlertView>("余额不足", "是否充值",
                                                 std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this()), "取消",
                                                 std::vector<std::string>{"充值"});
    alert->setTag(kRechargeAlertTag);
    alert->show();
}

void SelectGodViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // The tag ties the answer to the recharge alert, and index 1 is "充值", the first title after
    // the cancel button. Other answers do nothing.
    if (alert.tag() == kRechargeAlertTag && buttonIndex == 1)
        showAccountBalanceView();
}

void SelectGodViewController::showAccountBalanceView()
{
    // The coupon comes from two places: its text from `couponString_` and its id from the last
    // sheet, which is still held after leaving the screen.
    auto recharge = rechargeFor(selectedResponse_, couponString_,
                                customerConfirmResponseView_ ? customerConfirmResponseView_->couponId : "");
    if (auto* navigation = navigationController())
        navigation->pushViewController(recharge, true);
}

std::shared_ptr<AccountBalanceViewController> SelectGodViewController::rechargeFor(const std::shared_ptr<ResponseGod>& response,
                                                                                 const std::string& couponText,
                                                                                 const std::string& couponId)
{
    // What the order costs with the chosen coupon, exactly as the sheet shows it.
    const Money owed = Money::fromText(godInfoText(response, &GodInfoInResponseInfo::cat_price)) *
                           Money::fromText(responseText(response, &ResponseGod::hours)) +
                       Money::fromText(couponText);
    // The coupon text carries its own minus sign, so it is added. A price of "50.8" for "2" hours
    // with "-10元" gives 101.6 - 10 = 91.6.
    auto recharge = AccountBalanceViewController::initWithOrder(true, owed.plainText(), "SelectGod");
    recharge->isFromCustomerConfirmResponse = true;
    // The confirmation carries the price and hours as they came with the response, not the reduced
    // amount; the coupon travels separately as its id.
    recharge->customerConfirmResponseArg = {
        {"god_price", godInfoText(response, &GodInfoInResponseInfo::cat_price)},
        {"response_id", responseText(response, &ResponseGod::response_id)},
        {"coupon_id", couponId},
        {"hours", responseText(response, &ResponseGod::hours)},
        {"paytype", "1"},
    };
    return recharge;
}

// ---- Coupons ----

void SelectGodViewController::chooseCoupon(const CouponEligibility& coupons)
{
    auto* navigation = navigationController();
    // The chooser is pushed on the navigation controller and reports through the sheet, so both
    // are needed; otherwise the tap does nothing.
    if (!navigation || !customerConfirmResponseView_)
        return;
    customerConfirmResponseView_->pushCouponChooser(*navigation, coupons,
                                                    ui::weakCall(this, &SelectGodViewController::couponApplied));
}

// Kept for `showAccountBalanceView`, which needs the text to work out what is owed.
void SelectGodViewController::couponApplied(const std::string& couponText) { couponString_ = couponText; }

} // namespace kvr

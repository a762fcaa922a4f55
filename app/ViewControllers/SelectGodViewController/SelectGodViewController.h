#pragma once
// The waiting screen of an open order request: the gods' responses (one row each), the part of the
// response window left (a bar under the navigation bar with a bubble of the minutes or seconds), the
// "more" menu (cancel the request after a warning, or open its details) and, while it is shown, the
// client's own cancel when the window runs out.
//
// It works on the request stored for the session ("PlayOrderId" + token), read on load whatever
// the opener set. Responses come from "CustomerGetResponseList" (on load, with the spinner; on
// pull, without) and live from the order-request account's choose-god notices, taken only for this
// request and each response once. The last list is archived (`SelectGodSettings`) and shown at
// once on the next opening for the same request. Only the first load starts the countdown.
//
// A request the server no longer knows ("8072") is cancelled once more and forgotten on the device
// whatever the cancel answers, so the centre button cannot lead back to it.
//
// A tap on a row confirms that god: a free request at once (pay type "3", no coupon), else through
// the confirm-and-pay sheet (coupon, pay method), whose replies land here: the new order's detail,
// the payment apps, a recharge of what is still owed ("8050"), or the detail of an order made
// already ("8087"). Once the request has become a paid order it is forgotten on the device (its id,
// time and place), so the centre button does not lead back to it.
#include "Models/HttpRequest/KvrResult.h"
#include "Models/SelectGodViewModel.h"
#include "Payments/PayingScreen.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"
#include "Views/KvrSelectGodProgressView/KvrSelectGodProgressView.h"

#include "foundation/NotificationCenter.h"
#include "KvrNestCacheManager.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class AccountBalanceViewController;

class SelectGodViewController : public PayingViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KvrProgressPopUpViewDataSource,
                                public ui::AlertViewDelegate {
public:
    static constexpr long kRechargeAlertTag = 1002;

    static constexpr double kRowHeight = 91;
    static constexpr const char* kCancelledText = "你的订单已取消。";

    /// The request; replaced on load by the one stored for the session (nothing when none is).
    std::optional<std::string> playOrderId;
    void setPlayOrderId(std::optional<std::string> orderId) { playOrderId = std::move(orderId); }

    const std::shared_ptr<SelectGodViewModel>& selectGodViewModel() const { return selectGodViewModel_; }
    bool isFree() const { return isFree_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<KvrSelectGodProgressView>& kvrSelectGodProgressView() const { return kvrSelectGodProgressView_; }
    const std::shared_ptr<ui::Label>& waitForGodLabel() const { return waitForGodLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// Loads the responses; `showHud`: with the spinner, and a first load that may start the countdown.
    void getGodResponseInfo(bool showHud);
    void tableViewHeaderRefresh() { getGodResponseInfo(false); }
    /// Hears the countdown of this request while the screen is shown.
    void startTimerCount();
    /// A live response ("notify_god_confirmed_model").
    void godConfirmedModel(const ns::Notification& notification);
    void cancelRidIroRequest();
    void moreBarButtonItemAction();
    /// Closes the screen: dismisses the presentation holding it (nothing inside a tab).
    void cancelBarButtonItemAction();
    void makeReadOrDeleteSession();
    void deleteWodeYedanChat();

    // Confirming a response.
    /// The sheet of the last tap that found none on screen.
    const std::shared_ptr<CustomerConfirmResponseView>& customerConfirmResponseView() const { return customerConfirmResponseView_; }
    /// The response whose confirmation came back last.
    const std::shared_ptr<ResponseGod>& selectedResponse() const { return selectedResponse_; }
    /// The chosen coupon's text ("-10元"), or "" when none.
    const std::string& couponString() const { return couponString_; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    /// "余额不足" / "是否充值": "充值" opens the recharge screen.
    void showAlertView();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    /// Opens the recharge screen for what the chosen response costs, carrying its confirmation.
    void showAccountBalanceView();
    /// The recharge screen for what `response` costs (price × hours in exact decimal, plus the
    /// coupon's "-10元" text), carrying its confirmation with the coupon `couponId`.
    static std::shared_ptr<AccountBalanceViewController> rechargeFor(const std::shared_ptr<ResponseGod>& response,
                                                                     const std::string& couponText, const std::string& couponId);
    /// The response and request id of a live response notice; none (one log line) without either.
    static std::optional<std::pair<std::string, std::shared_ptr<ResponseGod>>> liveResponse(const ns::Notification& notification);

    /// Ends the session's open request once it has become an order: forgotten on the device, the
    /// centre button's pulse stopped.
    static void endRequest();
    /// Where a confirmation's reply leads the screen that confirmed: "8000" to the new order's
    /// detail (balance, and the request ends) or to the payment app, and the order-request
    /// conversation is cleared; "8087" to the detail of the order made already. False for any
    /// other reply, which the caller handles.
    static bool landConfirmation(PayingViewController& owner, const KvrResult& reply, const std::string& payType);

    /// The paid order opens as a placed order of type "ridiro"; the request is forgotten.
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    // The bar's bubble: whole minutes above 119 seconds, else seconds.
    std::optional<std::string> progressView(KvrSelectGodProgressView& progressView, float progress) override;
    bool progressViewShouldPreCalculatePopUpViewSize(KvrSelectGodProgressView&) override { return false; }

    // The list.
    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 5; }
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;

private:
    void buildViews();
    void adoptArchivedList();
    void listArrived(bool firstLoad, const std::shared_ptr<net::Request>& request);
    void listFailed();
    void endLoading();
    void archiveList() const;
    void reloadList();
    void countDown(uint64_t remainSeconds);
    void cancelArrived(const std::shared_ptr<net::Request>& request);
    void cancelFailed();
    /// Sends "CancelRidIro"; `forgetAnyway`: the request is forgotten on the device whatever the reply.
    void sendCancel(bool forgetAnyway);
    void forgetRequest();
    void showCancelWarning();
    void openRequestDetail();
    void hideHuds();
    // Confirming (SelectGodViewControllerConfirm.cpp).
    void openConfirmSheet(const std::shared_ptr<ResponseGod>& response);
    void confirmFreeResponse(const std::shared_ptr<ResponseGod>& response);
    void freeConfirmArrived(const std::shared_ptr<ResponseGod>& response, const std::shared_ptr<net::Request>& request);
    void openFreeChat(const std::shared_ptr<ResponseGod>& response);
    void confirmArrived(const std::shared_ptr<net::Request>& request, const std::shared_ptr<ResponseGod>& response,
                        const std::string& payType);
    void chooseCoupon(const CouponEligibility& coupons);
    void couponApplied(const std::string& couponText);

    std::shared_ptr<CustomerConfirmResponseView> customerConfirmResponseView_;
    std::shared_ptr<ResponseGod> selectedResponse_;
    std::string couponString_;
    std::shared_ptr<SelectGodViewModel> selectGodViewModel_;
    bool isFree_ = false;
    bool forgetAfterCancel_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<KvrSelectGodProgressView> kvrSelectGodProgressView_;
    std::shared_ptr<ui::Label> waitForGodLabel_;
    std::shared_ptr<ui::Label> emptyLabel_;
    ns::ObserverToken godConfirmedObserver_;
    std::optional<KvrNestCacheManager::CountDownHandlerId> countDownHandler_;
};

} // namespace kvr

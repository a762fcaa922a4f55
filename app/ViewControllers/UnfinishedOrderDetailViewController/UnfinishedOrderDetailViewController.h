#pragma once
// The buyer's detail of one play order that is not closed on the buyer's side: the god (party cell
// with chat, profile and call), the category, time and place (the place opens the map), the fee,
// coupon and paid lines, and a status line or bottom buttons chosen from the order's state:
//
//   code  state                                   "完成"   "申诉"                 status line
//   0     waiting for the god ("1")               -        -                      server text
//   1     confirmed ("2"), before its begin       shown    -                      server text
//   2     confirmed, begun (or begin unreadable)  shown    when it may be appealed -
//   3, 4  finished ("3"), unrated / rated         -        -                      -
//   5, 6  any other status / overdue ("5")        -        -                      server text
//   7     appealed ("is_shensu" "1"), over all    -        -                      server text
//
// The buyer completes the order (then rates the god), appeals it, or cancels it with a reason from
// the bar's menu while the server allows it. A cancel empties the pending order request kept on the
// device. The screen tells its opener what happened through `done`: "orderComplete", "orderRate",
// "orderShensu", "orderCancel" (not after a cancel of an order just placed, which goes back to the
// stack's root instead).
//
// How it was opened decides going back and chatting: "ridiro" (after paying a god's response, in the
// presented order flow) dismisses the flow; "createOrder" and "pay" go back past the paying screens
// (two per recharge round); from a chat the chat button returns to that chat. A pending request
// keeps the screen until its reply has been handled.
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"
#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"
#include "Views/OrderViews/PlayDetailsTableViewCell.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "foundation/Date.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

struct KvrResult;

class UnfinishedOrderDetailViewController : public ui::ViewController,
                                            public ui::TableViewDataSource,
                                            public ui::TableViewDelegate {
public:
    static constexpr double kBottomBarHeight = 50;
    static constexpr double kFactRowHeight = 48;
    static constexpr char kTypeOrderCenter[] = "orderCenter";
    static constexpr char kTypeRidiro[] = "ridiro";
    static constexpr char kTypeCreateOrder[] = "createOrder";
    static constexpr char kTypePay[] = "pay";
    static constexpr char kCompleteQuestion[] = "是否完成订单？";
    static constexpr char kCancelledNotice[] = "订单已取消";

    /// The layout of each state, as the table at the top of this file gives it.
    enum LayoutCode : int {
        kWaitingForGod = 0,
        kToBeServed = 1,
        kInProgress = 2,
        kFinished = 3,
        kRated = 4,
        kClosed = 5,
        kOverdue = 6,
        kAppealed = 7,
    };
    /// The layout code of `model` at `now`.
    static LayoutCode layoutCodeFor(const PlayOrderViewModel& model, ns::Date now);

    /// `initWithOrderId:type:`: fetched when the view loads.
    UnfinishedOrderDetailViewController(std::string orderId, std::string type);
    /// `initWithOrderId:isFromChat:`: fetched when the view loads.
    static std::shared_ptr<UnfinishedOrderDetailViewController> initWithOrderId(std::string orderId, bool isFromChat);
    /// `initWithPlayOrderViewModel:`: shown at once, never fetched.
    explicit UnfinishedOrderDetailViewController(std::shared_ptr<PlayOrderViewModel> model);

    /// After a payment: pushes, animated, the detail of `orderId` opened as a placed order.
    static void pushPaidOrder(ui::ViewController& from, std::string orderId, std::string type);

    const std::string& orderId() const { return orderId_; }
    const std::string& type() const { return type_; }
    bool isFromChat() const { return isFromChat_; }
    bool isFromPlaceOrder = false;
    void setIsFromPlaceOrder(bool placed) { isFromPlaceOrder = placed; }
    /// How many recharges the pay-success screen needed before the order was paid.
    unsigned rechargeCount() const { return rechargeCount_; }
    void setRechargeCount(unsigned count) { rechargeCount_ = count; }
    /// Hears "orderComplete", "orderRate", "orderShensu" and "orderCancel".
    std::function<void(const std::string& state)> done;
    void setDone(std::function<void(const std::string&)> block) { done = std::move(block); }

    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }
    /// The last word handed to `done` after a cancel.
    const std::string& stateString() const { return stateString_; }
    std::optional<LayoutCode> layoutCode() const { return layoutCode_; }

    // Views.
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const ui::ButtonPtr& finishButton() const { return finishButton_; }
    const ui::ButtonPtr& shensuButton() const { return shensuButton_; }
    const ui::LabelPtr& orderStatusLabel() const { return orderStatusLabel_; }
    const std::shared_ptr<PlayDetailsTableViewCell>& playDetailsTableViewCell() const { return playDetailsTableViewCell_; }
    const ui::TableViewCellPtr& categoryTableViewCell() const { return categoryTableViewCell_; }
    const ui::TableViewCellPtr& timeTableViewCell() const { return timeTableViewCell_; }
    const ui::TableViewCellPtr& addressTableViewCell() const { return addressTableViewCell_; }
    const std::shared_ptr<FeeForOrderDetailTableViewCell>& feeForOrderDetailTableViewCell() const
    {
        return feeForOrderDetailTableViewCell_;
    }
    const ui::TableViewCellPtr& couponTableViewCell() const { return couponTableViewCell_; }
    const ui::TableViewCellPtr& totalPriceTableViewCell() const { return totalPriceTableViewCell_; }

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    // Actions.
    void getPlayOrderDetail();
    /// "完成": asks, completes, then opens the rating.
    void finishButtonAction();
    /// "申诉": opens the appeal.
    void shensuButtonAction();
    /// The bar's menu: cancelling the order with a reason.
    void moreButtonAction();
    void chatWithGod();
    void backButtonAction();

    // The table.
    long numberOfSections(ui::TableView&) override { return playOrderViewModel_ ? 3 : 0; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<UnfinishedOrderDetailViewController> self();
    void buildViews();
    void buildCells();
    void applyViewModel();
    void applyLayoutCode(LayoutCode code);
    void fillCells();
    void detailArrived(const KvrResult& reply);
    void sendCompletion();
    void completionArrived(const KvrResult& reply);
    void openRating();
    void openCancelReasons();
    void cancelOrder(const std::string& reason);
    void cancelArrived(const KvrResult& reply);
    void leaveAfterCancel();
    void openGodProfile();
    void openPlaceMap();
    void report(const std::string& state);
    /// Sends `request` under the spinner; `arrived` hears the reply, with the screen kept until then.
    void send(const std::shared_ptr<net::Request>& request,
              void (UnfinishedOrderDetailViewController::*arrived)(const KvrResult&));

    std::string orderId_;
    std::string type_;
    bool isFromChat_ = false;
    bool createdWithViewModel_ = false;
    unsigned rechargeCount_ = 0;
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
    std::string stateString_;
    std::optional<LayoutCode> layoutCode_;

    ui::TableViewPtr tableView_;
    ui::ButtonPtr finishButton_;
    ui::ButtonPtr shensuButton_;
    ui::LabelPtr orderStatusLabel_;
    std::shared_ptr<PlayDetailsTableViewCell> playDetailsTableViewCell_;
    ui::TableViewCellPtr categoryTableViewCell_;
    ui::TableViewCellPtr timeTableViewCell_;
    ui::TableViewCellPtr addressTableViewCell_;
    std::shared_ptr<FeeForOrderDetailTableViewCell> feeForOrderDetailTableViewCell_;
    ui::TableViewCellPtr couponTableViewCell_;
    ui::TableViewCellPtr totalPriceTableViewCell_;
};

} // namespace kvr

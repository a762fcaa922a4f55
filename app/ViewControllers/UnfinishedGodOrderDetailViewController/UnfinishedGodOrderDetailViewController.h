#pragma once
// The god's detail of one play order that is not finished: the buyer (party cell with chat, profile,
// call and, while the order waits for the god, the buyer's rating count), the category, time and
// place (the place opens the map), the fee, and the order's state:
//
//   status                       bottom              status line under the table
//   "1" waiting for the god      "拒绝" | "确认"      -
//   "2" before its begin time    -                   "待服务"
//   "2" from its begin time on   -                   "进行中" (also when the begin time is unreadable)
//   "0"                          -                   "已取消"
//   "4"                          -                   "已作废" with pre-status "13", else "已取消"
//   "5"                          -                   "已过期"
//   "3", any other               -                   -
//
// Accepting asks first; refusing goes through the reason screen. After the server took the
// decision the opener hears `jieDanBlock` or `rejectOrderBlock`, then `done` ("orderComplete" or
// "orderCancel"), and the screen leaves once "订单已确定" or "订单已拒绝" has shown. An acceptance
// never carries a reason (not even one of an earlier refusal the server turned down); a refused
// decision shows the server's message. A pending request keeps the screen until its reply ran.
#include "Views/OrderViews/FeeForOrderDetailTableViewCell.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayDetailsTableViewCell.h"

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

class UnfinishedGodOrderDetailViewController : public ui::ViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate {
public:
    static constexpr double kButtonHeight = 50;
    static constexpr double kFactRowHeight = 48;
    static constexpr char kAcceptQuestion[] = "确定接单?";
    static constexpr char kAcceptedNotice[] = "订单已确定";
    static constexpr char kRefusedNotice[] = "订单已拒绝";

    /// The status line of `model` at `now`; none while the order waits for the god, when it is
    /// finished or has a status outside "0" to "5".
    static std::optional<std::string> statusLineFor(const GodPlayOrderViewModel& model, ns::Date now);

    /// `initWithOrderId:`: fetched when the view loads.
    explicit UnfinishedGodOrderDetailViewController(std::string orderId);
    /// `initWithGodPlayOrderViewModel:`: shown at once, never fetched.
    explicit UnfinishedGodOrderDetailViewController(std::shared_ptr<GodPlayOrderViewModel> model);

    const std::string& orderId() const { return orderId_; }
    const std::shared_ptr<GodPlayOrderViewModel>& godPlayOrderViewModel() const { return godPlayOrderViewModel_; }
    bool toConfirmOrderStatus() const { return toConfirmOrderStatus_; }
    const std::optional<std::string>& cancelReason() const { return cancelReason_; }
    bool isFromChat = false;

    /// After the god accepted here.
    std::function<void()> jieDanBlock;
    void setJieDanBlock(std::function<void()> block) { jieDanBlock = std::move(block); }
    /// After the god refused here.
    std::function<void()> rejectOrderBlock;
    void setRejectOrderBlock(std::function<void()> block) { rejectOrderBlock = std::move(block); }
    /// Hears "orderComplete" (accepted) or "orderCancel" (refused).
    std::function<void(const std::string&)> done;
    void setDone(std::function<void(const std::string&)> block) { done = std::move(block); }

    // Views.
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const ui::ButtonPtr& rejectButton() const { return rejectButton_; }
    const ui::ButtonPtr& finishButton() const { return finishButton_; }
    const ui::LabelPtr& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<PlayDetailsTableViewCell>& playDetailsTableViewCell() const { return playDetailsTableViewCell_; }
    const ui::TableViewCellPtr& categoryTableViewCell() const { return categoryTableViewCell_; }
    const ui::TableViewCellPtr& timeTableViewCell() const { return timeTableViewCell_; }
    const ui::TableViewCellPtr& addressTableViewCell() const { return addressTableViewCell_; }
    const std::shared_ptr<FeeForOrderDetailTableViewCell>& feeForOrderDetailTableViewCell() const
    {
        return feeForOrderDetailTableViewCell_;
    }

    void viewDidLoad() override;

    void getPlayOrderDetailRequest();
    void updateViewsByViewModel(const std::shared_ptr<GodPlayOrderViewModel>& model);
    void layoutTableViewWithIsShowFinishButton(bool show);
    void confirmOperateAction();
    void rejectOperateAction();
    /// "1" asks and accepts, "0" opens the reasons; only while the order waits for the god.
    void makeSureAction(const std::string& agree);
    void approvePlayOrder(const std::optional<std::string>& orderId, const std::string& agree);
    void chatWithGodAction();

    // The table.
    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<UnfinishedGodOrderDetailViewController> self();
    void buildViews();
    void buildCells();
    void fillCells();
    void detailArrived(const KvrResult& reply);
    void approvalArrived(const std::string& agree, const KvrResult& reply);
    void refuseWithReason(const std::string& reason);
    void openBuyerProfile();
    void openBuyerRatings();
    void openPlaceMap();
    void chatButtonAction();
    bool isFree() const;
    /// Sends `request` under the spinner; `arrived` hears the reply, with the screen kept until then.
    void send(const std::shared_ptr<net::Request>& request, std::function<void(const KvrResult&)> arrived);

    std::string orderId_;
    std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel_;
    bool toConfirmOrderStatus_ = false;
    std::optional<std::string> cancelReason_;

    ui::TableViewPtr tableView_;
    ui::ButtonPtr rejectButton_;
    ui::ButtonPtr finishButton_;
    ui::LabelPtr statusLabel_;
    std::shared_ptr<PlayDetailsTableViewCell> playDetailsTableViewCell_;
    ui::TableViewCellPtr categoryTableViewCell_;
    ui::TableViewCellPtr timeTableViewCell_;
    ui::TableViewCellPtr addressTableViewCell_;
    std::shared_ptr<FeeForOrderDetailTableViewCell> feeForOrderDetailTableViewCell_;
};

} // namespace kvr

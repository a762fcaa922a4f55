#pragma once
// What the buyer asked for in a published order (a request that gods answer): category, level, the
// gods' gender, begin time with duration, and the place, with a one-line note under the rows.
//
// Opened for a request that still waits for gods, the note counts down to the request's automatic
// cancellation: the screen hears the app's order countdown for its own request while it is shown
// (in place of the screen below it, which hears it again once this one has left). At 0 it runs the
// cancel its opener gave it, once, and returns to the root of its stack. Opened for a request that
// has ended (`isNoTimeDown`) or for a closed order of the order centre (`initWithModel`), the note
// reads "Canceled" and nothing counts; an order given by the order centre is not fetched.
#include "KvrNestCacheManager.h"
#include "Models/PublicOrder.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct KvrResult;

class InviteOrderDetailViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 45;
    static constexpr double kNoteBarHeight = 40;
    static constexpr char kMinutesNote[] = "请尽快选好大神，将在%@分钟后取消订单。";
    static constexpr char kSecondsNote[] = "请尽快选好大神，将在%@秒后取消订单。";

    /// `initWithNoTimeDown:andIsFree:`: the request's free flag changes nothing here.
    InviteOrderDetailViewController(bool noTimeDown, bool isFree);
    /// `initWithModel:`: a closed published order of the order centre.
    explicit InviteOrderDetailViewController(std::shared_ptr<PlayOrderViewModel> model);

    std::optional<std::string> playOrderId;
    void setPlayOrderId(std::optional<std::string> orderId) { playOrderId = std::move(orderId); }
    std::function<void()> orderCancelBlock;
    void setOrderCancelBlock(std::function<void()> block) { orderCancelBlock = std::move(block); }

    bool isNoTimeDown() const { return isNoTimeDown_; }
    bool hideAddress() const { return hideAddress_; }
    const std::shared_ptr<PublicOrder>& publicOrder() const { return publicOrder_; }
    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const ui::LabelPtr& waitMoreLabel() const { return waitMoreLabel_; }
    const ui::TableViewCellPtr& categoryNameTableViewCell() const { return categoryNameTableViewCell_; }
    const ui::TableViewCellPtr& rankTableViewCell() const { return rankTableViewCell_; }
    const ui::TableViewCellPtr& genderTableViewCell() const { return genderTableViewCell_; }
    const ui::TableViewCellPtr& timeTableViewCell() const { return timeTableViewCell_; }
    const ui::TableViewCellPtr& addressTableViewCell() const { return addressTableViewCell_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// The countdown's tick: the note, and at 0 the cancel and the way back to the root.
    void countDown(uint64_t remainSeconds);

    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override;

private:
    /// The texts of the five rows, from the fetched order or the given one.
    struct Rows {
        std::string category;
        std::string level;
        std::string gender;
        std::string time;
        std::string address;
        bool online = false;
    };
    std::optional<Rows> rows() const;

    void buildViews();
    void getRequestOrderDetail();
    void detailArrived(const KvrResult& reply);
    void showCancelledNote();
    void installCountDown();
    void removeCountDown();

    bool isNoTimeDown_ = false;
    bool hideAddress_ = false;
    bool shown_ = false;
    std::shared_ptr<PublicOrder> publicOrder_;
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
    std::optional<KvrNestCacheManager::CountDownHandlerId> countDownHandler_;

    ui::TableViewPtr tableView_;
    ui::LabelPtr waitMoreLabel_;
    ui::TableViewCellPtr categoryNameTableViewCell_;
    ui::TableViewCellPtr rankTableViewCell_;
    ui::TableViewCellPtr genderTableViewCell_;
    ui::TableViewCellPtr timeTableViewCell_;
    ui::TableViewCellPtr addressTableViewCell_;
};

} // namespace kvr

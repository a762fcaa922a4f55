#pragma once
// One seat reservation: the store (opens its map), its phone (the call offer), the time and the
// seat; while the seat is held a clock of the time held, the fee note and "取消占座"; once completed
// ("status" "2") how long the seat was held and the fee.
//
// The clock counts server time since the reservation was made: offset = device − server, taken from
// the device time at which the record arrived when it carries "server_current_time", else from the
// load (so a record without it starts at 00秒). It ticks every second, once at load, and stops for
// good when the screen leaves the navigation stack or the reservation is completed; a refused or
// failed cancel lets it run on, as the seat is still held.
//
// The push "user_opened_client" (getClientShowAlertView) refreshes the records list when it lies
// directly beneath, says "您已开卡上机，占座完成" and, on "确定", fetches the reservation again.
#include "Models/ReserveViewModel.h"

#include "dispatch/Timer.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kvr {

struct KvrResult;

class PlaceDetailedViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    PlaceDetailedViewController(std::shared_ptr<ReserveViewModel> reserveModel, std::function<void()> cancelOccupyBlock,
                                std::function<void()> getReserveNeedRefreshActionBlock);

    void viewDidLoad() override;
    void willMoveToParentViewController(ui::ViewController* parent) override;

    /// The clock's text for `secs` seconds held: "05秒", "09分59秒", "100小时00分00秒"; "00秒" below 0.
    static std::string heldTimeText(std::int32_t secs);
    /// The user opened a client at the store.
    void getClientShowAlertView();
    /// Fetches the reservation again and shows it.
    void getReserveOrderRequest();
    /// "取消占座": asks before cancelling.
    void cancelButtonAction();
    void cancelOccupyRequest();
    /// One tick of the clock.
    void timePass();
    /// Stops the clock.
    void back();

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::shared_ptr<ReserveViewModel>& reserveViewModel() const { return reserveViewModel_; }
    bool isCompleted() const;
    bool isTicking() const { return timer_ != nullptr; }
    std::int64_t serverLocalTimeSpan() const { return serverLocalTimeSpan_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& occupyStatusView() const { return occupyStatusView_; }
    const ui::LabelPtr& seatLabel() const { return seatLabel_; }
    const ui::LabelPtr& secLabel() const { return secLabel_; }
    const ui::LabelPtr& footLabel() const { return footLabel_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
    const ui::LabelPtr& finishLabel() const { return finishLabel_; }

private:
    std::shared_ptr<PlaceDetailedViewController> self();
    void buildOccupyStatusView();
    void buildFinishLabel();
    void prepareClock();
    void startTimer();
    void cancelArrived(const KvrResult& reply);
    void cancelFailed();
    void reserveArrived(const KvrResult& reply);
    void reserveFailed();
    /// A value row titled by `key`, dequeued by `reuseIdentifier`: rows whose value colour is never
    /// set (the completed form's) keep cells of their own, in the cell's standard value colour.
    std::shared_ptr<ui::TableViewCell> valueCell(ui::TableView& table, const std::string& key, const std::string& reuseIdentifier);

    std::shared_ptr<ReserveViewModel> reserveViewModel_;
    std::function<void()> cancelOccupyBlock_;
    std::function<void()> getReserveNeedRefreshActionBlock_;
    std::shared_ptr<gcd::Timer> timer_;
    std::int64_t serverLocalTimeSpan_ = 0;
    ns::Date startTime_;
    bool leftStack_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> detailTableViewCell_;
    std::shared_ptr<ui::View> occupyStatusView_;
    ui::LabelPtr seatLabel_;
    ui::LabelPtr secLabel_;
    ui::ImageViewPtr footImg_;
    ui::LabelPtr footLabel_;
    std::shared_ptr<ui::Button> cancelButton_;
    ui::LabelPtr finishLabel_;
};

} // namespace kvr

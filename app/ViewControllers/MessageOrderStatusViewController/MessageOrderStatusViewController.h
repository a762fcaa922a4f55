#pragma once
// The order-status channel: the notices of the service's order-status account, newest first, for
// buyers and gods alike. They are fetched incrementally ("GetIncNotify", category "order") from the
// newest "update_time" ever received, kept per user on the device, and acted on in place:
//
//   notice kind                                        row                 action in the row
//   "play_order_create"                                new order (god)     take the order
//   "buyer_canceled_order", "customer_choosed_god"     the god's           -
//   "play_order_auto_finish_god", "buyer_finished_order" the god's         rate the buyer
//   "play_order_auto_remind"                           the buyer's         complete the order
//   "order_time_end", "play_order_auto_finish_user"    the buyer's         rate the god
//   "customer_yue_success", "play_order_create_to_user", "play_order_god_pass",
//   "play_order_god_refuse", "play_order_exprised", "buyer_canceled_order_to_buyer",
//   "handling_complaints_success", "handling_complaints_fail"   the buyer's   -
//   "request_order_canceled", "request_exprised"       ended request       -
//   any other, or an order notice without its order    plain               -
//
// A tap opens the order's current state: the published order for an ended request; the buyer's
// screens (by the notice order's id) for the buyer's kinds and "play_order_approve"; the god's
// screens (by "out_id") for the god's kinds; nothing for other kinds. A new order whose begin time
// has passed while it waits for the god reads overdue. While the channel is shown, the rings of
// the new orders still waiting pulse every 250 ms. A long press asks once, at its start, whether to
// delete the notice under the finger. The list and its cursor are written when the channel is left
// (and when a reply lands after that); the account's conversation is marked read after each fetch.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusArchive.h"
#include "ViewControllers/NoticeScreens/NoticeDeletionPress.h"
#include "ViewControllers/NoticeScreens/OrderNoticeActions.h"
#include "ViewControllers/NoticeScreens/OrderRingPulse.h"
#include "Views/OrderViews/KvrMessagePlayOrderViewModel.h"

#include "ui/GestureRecognizer.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class MessageOrderStatusViewController : public ui::ViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public OrderNoticeActions {
public:
    using Notice = std::shared_ptr<KvrMessage>;

    /// The overdue rule of a new order: waiting for the god ("1") with a begin time before `now`
    /// (an unreadable one counts as 1970) becomes "5".
    static void dealWithCreateOrder(KvrMessage& notice, ns::Date now);

    const std::vector<Notice>& dataSource() const { return notices_.list; }
    /// The time the next fetch asks from.
    std::string cursor() const;
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<ui::LongPressGestureRecognizer>& longPressGestureRecognizer() const { return deletionPress_.recognizer(); }
    /// The pulse's counter and direction.
    int count() const { return pulse_.count(); }
    bool isIncrease() const { return pulse_.isIncrease(); }
    bool isPulsing() const { return pulse_.isRunning(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void tableViewHeaderRefresh();
    void getIncNotifyRequest();
    void makeReadOrDeleteSession();
    void updateCellProgress();
    void handleLongPressed(ui::GestureRecognizer& recognizer);

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(notices_.list.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
    ui::ViewController& noticeScreen() override { return *this; }
    void reloadNotice(const Notice& notice) override;
    void reloadAllNotices() override;

private:
    std::shared_ptr<MessageOrderStatusViewController> self();
    MessageOrderStatusArchive archiveFile() const;
    void noticesArrived(const KvrResult& reply);
    void takeNotices(std::vector<Notice> received);
    void archive() const;

    MessageOrderStatusNotices notices_;
    bool shown_ = false;
    OrderRingPulse pulse_;
    NoticeDeletionPress deletionPress_;
    ui::TableViewPtr tableView_;
};

} // namespace kvr

#pragma once
// All of the user's order and system notices in one list, newest first. They are fetched
// incrementally ("GetIncNotify" over every category), kept in an archive of the user's own
// (".kvrMessageArchiver" + token) with the cursor in the user defaults
// ("KVR_MESSAGE_LASTUPDATE_TIME" + token), and acted on in place:
//
//   notice kind                                              row                action in the row
//   "customer_yue_success"                                   the buyer's order  take the order
//   "play_order_create"                                      new order          take the order
//   "invite_join_group", "group_apply"                       invitation / join request: answer
//   "created_withdraw", "coupon_user_receive"                withdrawal / coupon     -
//   "new_user_register"                                      welcome card       its guides
//   "play_order_create_to_user", "play_order_god_pass", "play_order_god_refuse",
//   "play_order_exprised", "buyer_canceled_order_to_buyer"   the buyer's order  -
//   "order_time_end", "play_order_auto_finish_user"          the buyer's order  rate the god
//   "play_order_auto_remind"                                 the buyer's order  complete the order
//   "buyer_canceled_order", "customer_choosed_god"           the god's order    -
//   "play_order_auto_finish_god", "buyer_finished_order"     the god's order    rate the buyer
//   "request_order_canceled", "request_exprised"             ended request      -
//   any other, or an order kind that came without its order  plain text         -
//
// A tap opens the order's current state (the buyer's or the god's screens), the published order
// of an ended request, the coupons (or the order form for a category coupon), the applicant, the
// group or the verification screens. A new order whose begin time has passed while it waits for
// the god reads overdue. While the list is shown the waiting rings pulse; a long press deletes a
// notice on the device. A notice already listed (same id) gives up its old copy when fetched again.
#include "Models/KvrMessage.h"
#include "ViewControllers/NoticeScreens/NoticeDeletionPress.h"
#include "ViewControllers/NoticeScreens/OrderNoticeActions.h"
#include "ViewControllers/NoticeScreens/OrderRingPulse.h"
#include "ViewControllers/NoticeScreens/SystemNoticeActions.h"

#include "foundation/Date.h"
#include "ui/GestureRecognizer.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class KvrMessageViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public OrderNoticeActions,
                                 public SystemNoticeActions {
public:
    using Notice = std::shared_ptr<KvrMessage>;
    static constexpr char kArchivePrefix[] = ".kvrMessageArchiver";
    static constexpr char kCursorKey[] = "KVR_MESSAGE_LASTUPDATE_TIME";

    /// The overdue rule of a new order: waiting for the god ("1") with a begin time before `now`,
    /// both in whole seconds, becomes "5"; a begin time that cannot be read changes nothing.
    static void dealWithCreatOrder(KvrMessage& notice, ns::Date now);
    /// The row height of `notice` on the screen's width; 0 for none.
    static double messageHeightForMessageModel(const Notice& notice);
    /// The signed-in user's archive and cursor key.
    static std::filesystem::path archivePath();
    static std::string cursorKey();

    bool isDataLoaded() const { return isDataLoaded_; }
    const std::vector<Notice>& dataSource() const { return dataSource_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    /// The time the next fetch asks from.
    std::string cursor() const;
    const std::shared_ptr<ui::LongPressGestureRecognizer>& longPressGestureRecognizer() const { return deletionPress_.recognizer(); }
    /// The pulse's counter and direction.
    int count() const { return pulse_.count(); }
    bool isIncrease() const { return pulse_.isIncrease(); }
    bool isPulsing() const { return pulse_.isRunning(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void tableViewHeaderRefresh();
    void makeReadOrDeleteSession();
    void updateCellProgress();
    void handleLongPressed(ui::GestureRecognizer& recognizer);

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
    ui::ViewController& noticeScreen() override { return *this; }
    void reloadNotice(const Notice& notice) override;
    void reloadAllNotices() override;
    bool keepsTabBarOverFinishedGodOrders() const override { return true; }
    std::vector<Notice>& noticeList() override { return dataSource_; }
    ui::TableView& noticeTable() override { return *tableView_; }
    /// The welcome card's order guide opens the order form.
    void orderGuide() override;
    void noticesAnswered() override;
    bool reusesWelcomeCard() const override { return false; }

private:
    std::shared_ptr<KvrMessageViewController> self();
    void noticesArrived(const KvrResult& reply);
    void archive() const;
    void openCoupon(const Notice& notice);

    bool isDataLoaded_ = false;
    bool shown_ = false;
    std::filesystem::path archivePath_;
    std::string cursorKey_;
    /// The notice whose order screens were opened last; its row is redrawn on the way back.
    Notice selectedNotice_;
    OrderRingPulse pulse_;
    NoticeDeletionPress deletionPress_;
    ui::TableViewPtr tableView_;
    std::vector<Notice> dataSource_;
};

} // namespace kvr

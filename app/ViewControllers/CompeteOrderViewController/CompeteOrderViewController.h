#pragma once
// The god's grab list, "我要抢单": the published orders the server offers him, newest first, ten a
// page, with new ones arriving live at the top ("notify_ridiro_model") and expiries applied in place
// ("notify_request_exprised"). An open row's ring pulses (a 250-ms timer made anew at each
// appearance, ending with the screen) and a tap on it grabs the order; a tap elsewhere opens the
// order's detail on the same object, which reports a grab or a refusal back. The bar's settings
// button opens the grab settings; on the first opening ever a guide points at it.
//
// Pages go through the paged-load bookkeeping: both controls end at once, a reply to a superseded
// load is dropped, the page index moves only when a page arrives (an empty page too), so a refused
// or failed page is asked again. Before the first page has arrived the list keeps nothing, live
// orders included; an order already listed (by `play_order_id`) is not listed a second time, so
// an open detail keeps working on the listed object.
#include "Models/CompeteOrder.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/MessageShieldGuideView/MessageShieldGuideView.h"

#include "dispatch/Timer.h"
#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class CompeteOrderViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "10";
    static constexpr double kRowHeight = 120;
    /// A row published within three minutes of the row above shows no date line.
    static constexpr double kSameBatchRowHeight = 105;
    static constexpr double kPulseInterval = 0.25;
    static constexpr int kPulseStep = 5;
    static constexpr const char* kGuideShownKey = "kMSGShieldGuidKey_3.1.2";

    using Orders = std::vector<std::shared_ptr<CompeteOrder>>;

    CompeteOrderViewController();
    ~CompeteOrderViewController() override;

    /// The height of a row created at `createTime` under a row created at `lastDateString` ("" for
    /// the first row).
    static double rowHeight(const std::string& createTime, const std::string& lastDateString);

    /// Nothing until the first page has arrived.
    const std::optional<Orders>& dataSource() const { return dataSource_; }
    int pageNumber() const { return pages_.pageIndex(); }
    bool isIncrease() const { return isIncrease_; }
    int count() const { return count_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<MessageShieldGuideView>& messageShieldGuideView() const { return messageShieldGuideView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// The settings button of the navigation bar.
    ui::ButtonPtr godWorkBarButtonItem();
    void clickGodWorkButton();
    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// Asks for the first page, or for the page after the last one that arrived.
    void loadData();
    void nextPage();
    void tableViewHeaderEndRefreshing();
    void tableViewFooterEndRefreshing();
    void tableViewReloadData();
    /// Marks the grab account's conversation read.
    static void makeReadSession();
    /// One pulse of the open rows' rings.
    void updateCellProgress();
    void messageShieldGuideViewTapAction();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void initUI();
    void godGetRequestListRequest(const KvrPagedLoad::Ticket& ticket);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    /// The orders of a page reply's "result", completed, without those listed already.
    Orders ordersOfPage(const nlohmann::json& result) const;
    void ridIroModel(const ns::Notification& notification);
    void buyerCancelOrderAction(const ns::Notification& notification);
    void grab(const std::shared_ptr<CompeteOrder>& order);
    void grabAnswered(const std::shared_ptr<CompeteOrder>& order, const KvrResult& reply);
    void openDetail(const std::shared_ptr<CompeteOrder>& order);
    /// The row of `order`, found by the object itself.
    std::optional<ui::IndexPath> rowOf(const CompeteOrder* order) const;
    bool isListed(const CompeteOrder& order) const;
    void reloadRow(const CompeteOrder* order);
    void showGuideOnce();
    void removeGuide();

    std::shared_ptr<ui::TableView> tableView_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    std::optional<Orders> dataSource_;
    std::shared_ptr<gcd::Timer> timerSource_;
    bool isIncrease_ = false;
    int count_ = 0;
    std::shared_ptr<MessageShieldGuideView> messageShieldGuideView_;
    ns::ObserverToken liveOrderObserver_;
    ns::ObserverToken expiryObserver_;
};

} // namespace kvr

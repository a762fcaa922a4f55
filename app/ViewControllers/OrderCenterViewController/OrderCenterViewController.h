#pragma once
// The buyer's order centre: every order the user placed, newest first as the server sends them, one
// card per section, twenty a page, filtered by all, unfinished or finished orders. The list of the
// last load is kept in ".orderListArchiver" and shown at once, then the first page is loaded.
//
// A card's tap opens what the order's state calls for (the first rule that fits):
//   order type 3            nothing (the card is remembered)
//   order type 4            the event order's detail
//   status 8, type 2        the closed published order
//   status 6 or 7           the god selection of the pending request
//   any status but 3        the order detail
//   3, rated                the play details
//   3, unrated, appealed    the order detail
//   3, unrated              the rating of the god
// Its buttons appeal, order again, complete (then the red-envelope share is offered) or rate. Closed
// orders (statuses 0, 3, 4, 5, 8) are swiped away after a confirmation. What the opened screens
// report (a rating, an appeal, a cancel, a completion) reloads the list from its first page.
//
// Loads go through the paged-load bookkeeping: a reply to a load that a refresh or a filter change
// replaced only ends its own control, the page index moves only when a page arrives (an empty page
// too), and a failed refresh keeps the rows. The archive is rewritten after every page and every
// delete.
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/OrderRedEnvelopeView/OrderRedEnvelopeView.h"
#include "Views/OrderViews/OrderListFilter.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

struct KvrResult;

class OrderCenterViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    using Row = std::shared_ptr<PlayOrderViewModel>;
    static constexpr int kPageSize = 20;
    static constexpr long kDeleteAlertTag = 1001;
    static constexpr char kEmptyImage[] = "nodingdan.png";
    static constexpr char kDeleteQuestion[] = "确定删除此订单么?";
    static constexpr char kCompleteQuestion[] = "是否完成订单？";

    OrderCenterViewController();
    ~OrderCenterViewController() override;

    /// The list's file in the Documents folder.
    static std::filesystem::path archivePath();

    const std::vector<Row>& dataSource() const { return dataSource_; }
    /// The last page that arrived.
    int pageIndex() const { return pages_.pageIndex(); }
    unsigned orderState() const { return orderState_; }
    const std::optional<ui::IndexPath>& selectedIndex() const { return selectedIndex_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }
    const std::shared_ptr<OrderRedEnvelopeHost>& orderRedEnvelope() const { return orderRedEnvelope_; }

    void viewDidLoad() override;

    // Loads.
    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// Starts the header's refresh, which loads the first page.
    void refresh();

    // Actions.
    void filterButtonAction();
    void shensuOrder(const Row& row);
    void againOrder(const Row& row);
    void finishOrder(const Row& row);
    void rateOrder(const Row& row);

    // The table.
    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    bool canEditRow(ui::TableView&, ui::IndexPath) override { return true; }
    ui::TableViewCellEditingStyle editingStyleForRow(ui::TableView&, ui::IndexPath path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style, ui::IndexPath path) override;

private:
    std::shared_ptr<OrderCenterViewController> self();
    void buildViews();
    void restoreArchive();
    void archive() const;
    void getBuyerOrderList(const KvrPagedLoad::Ticket& ticket);
    void takePage(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);
    void chooseFilter(unsigned orderState);
    /// Sends `request` under the spinner; `arrived` hears a reply while the screen is there.
    void send(const std::shared_ptr<net::Request>& request, std::function<void(OrderCenterViewController&, const KvrResult&)> arrived);
    void deleteRemembered();
    void deleteArrived(const Row& row, const KvrResult& reply);
    void completionArrived(const KvrResult& reply);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    /// The order detail (or the play details) reloading the list on the words that change it.
    std::function<void(const std::string&)> refreshOnOrderWords();
    void openOrderDetail(const Row& row);
    void openPlayDetails(const Row& row);

    std::vector<Row> dataSource_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    unsigned orderState_ = orderlist::kAllOrders;
    std::optional<ui::IndexPath> selectedIndex_;
    ui::TableViewPtr tableView_;
    std::shared_ptr<OrderRedEnvelopeHost> orderRedEnvelope_;
};

} // namespace kvr

#pragma once
// The god's received orders, as the server sends them, one card per section, twenty a page,
// filtered by all, unfinished or completed orders. Nothing is kept on the device.
//
// A card's tap opens what the order's state calls for:
//   finished ("3"), not rated by the god   the god's rating of the buyer
//   finished, rated; voided ("4"/"13")     the god's play details
//   any other                              the god's order detail (accept or refuse there)
// A card's buttons accept (after asking), refuse (with a reason) or rate the buyer; each button is
// bound to its card's order when the card is filled, and a button outside its card does nothing.
// What the opened screens report reloads the list from its first page, and the row last tapped is
// redrawn when the list shows again. A first page that arrives clears the god hub's order counter.
//
// Loads go through the paged-load bookkeeping: a reply to a load that a refresh or a filter change
// replaced only ends its own control; the page index moves only when a page arrives (an empty page
// too, so the next load asks the page after it), and a failed or refused page is asked again.
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/OrderListFilter.h"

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

class GodOrderListViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    using Row = std::shared_ptr<GodPlayOrderViewModel>;
    static constexpr int kPageSize = 20;
    static constexpr char kEmptyImage[] = "jiedanjilu.png";
    static constexpr char kAcceptQuestion[] = "确定接单?";
    static constexpr char kAcceptedNotice[] = "订单已确定";
    static constexpr char kRefusedNotice[] = "订单已拒绝";

    const std::vector<Row>& dataSource() const { return dataSource_; }
    /// The last page that arrived.
    int pageIndex() const { return pages_.pageIndex(); }
    unsigned orderState() const { return orderState_; }
    /// The order the last row button acted on.
    const Row& godPlayOrderViewModel() const { return godPlayOrderViewModel_; }
    const std::optional<ui::IndexPath>& selectedIndex() const { return selectedIndex_; }
    const ui::TableViewPtr& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Loads.
    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// Loads the first page (YES) or the page after the last one that arrived (NO).
    void getSellerOrderListShouldHeaderRefresh(bool headerRefresh);
    /// Starts the header's refresh, which loads the first page.
    void refresh();

    // Actions.
    void filterBarButtonItemAction();
    /// "1" asks and accepts `godPlayOrderViewModel`, "0" opens the reasons to refuse it.
    void makeSureAction(const std::string& agree);
    void approvePlayOrder(const std::optional<std::string>& orderId, const std::string& agree,
                          const std::optional<std::string>& reason);
    void godRateBuyerAction();

    // The table.
    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<GodOrderListViewController> self();
    void buildViews();
    void takePage(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);
    void chooseFilter(unsigned orderState);
    void approvalArrived(const std::string& agree, const KvrResult& reply);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    void openRating(const Row& row);
    void openPlayDetails(const Row& row);
    void openOrderDetail(const Row& row);

    std::vector<Row> dataSource_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    unsigned orderState_ = orderlist::kAllOrders;
    Row godPlayOrderViewModel_;
    std::optional<ui::IndexPath> selectedIndex_;
    ui::TableViewPtr tableView_;
};

} // namespace kvr

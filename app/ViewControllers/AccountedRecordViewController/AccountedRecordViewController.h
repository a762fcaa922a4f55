#pragma once
// The user's seat reservations, twenty to a page ("GetReserveList", "result"."reserve_list"): the
// first page loads whenever the screen opens and on every pull, further pages at the end of the
// list. A refused or failed page changes nothing and says nothing; it is asked again on the next
// pull, while an empty page moves on to the next. A row opens the reservation's detail, whose
// cancel and push refresh this list through its header.
#include "Models/ReserveViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace kvr {

struct KvrResult;

class AccountedRecordViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    AccountedRecordViewController();

    void viewDidLoad() override;

    /// Page 0, replacing the rows (YES), or the next page, appended (NO).
    void getBuyerOrderList(bool firstPage);
    void tableViewHeaderRefresh() { getBuyerOrderList(true); }
    void tableViewFooterRefresh() { getBuyerOrderList(false); }
    /// The push "user_opened_client": the header refreshes as if pulled.
    void getClientRefreshData();

    long numberOfSections(ui::TableView&) override { return dataSource_.empty() ? 0 : 1; }
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::vector<std::shared_ptr<ReserveViewModel>>& dataSource() const { return dataSource_; }
    const KvrPagedLoad& pages() const { return pages_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);

    std::vector<std::shared_ptr<ReserveViewModel>> dataSource_;
    KvrPagedLoad pages_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr

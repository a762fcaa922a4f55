#pragma once
// The ratings one buyer has received from gods, ten a page, under a header row with the buyer's
// average score. A god opens it from the detail of an order to grab or of an order waiting for him;
// it only reads. An empty list shows neither the header nor any row.
//
// Pages go through the paged-load bookkeeping: the first page replaces the rows only once it has
// arrived, a reply to a superseded load only ends its control, an empty page moves on to the next
// number and a refused or failed page is asked again.
#include "Models/BuyerRate.h"
#include "Models/CompeteOrder.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class RateDetailViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "10";
    static constexpr const char* kRateCellIdentifier = "rateID";

    /// `initWithCompeteOrder:`: the order's buyer, with its `comment_rate` written "%.1f".
    explicit RateDetailViewController(const CompeteOrder& order);
    /// `initWithBuyerId:rateScore:`: both texts kept as given.
    RateDetailViewController(std::string buyerId, std::string rateScore);

    const std::string& userId() const { return userId_; }
    const std::string& rateScore() const { return rateScore_; }
    /// The last page that arrived.
    int pageNumber() const { return pages_.pageIndex(); }
    const std::vector<std::shared_ptr<BuyerRate>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    void getBuyerRateListRequestWithHeaderRefresh(bool headerRefresh);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket);

    std::string userId_;
    std::string rateScore_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    std::vector<std::shared_ptr<BuyerRate>> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr

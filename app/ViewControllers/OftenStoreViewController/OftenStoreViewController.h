#pragma once
// The first page of the seat reservation home: the stores the user goes to often ("GetShopList"
// "often"), twenty to a page, with their distance from the device's last position. The first page
// loads when the page is first shown and on every pull, further pages at the end of the list; a
// refused page shows the service's message for a second, a failed one says nothing, and either is
// asked again on the next pull (an empty page moves on). No stores: the "jishizhanzuo" picture.
// A store opens its seat screen.
#include "Models/StoreListPage.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct KvrResult;

class OftenStoreViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZpPagerTabStripChildItem {
public:
    OftenStoreViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return pagerTabStripTitle; }

    /// Page 0, replacing the rows (YES), or the next page, appended (NO).
    void getBuyerOrderList(bool firstPage);
    void tableViewHeaderRefresh() { getBuyerOrderList(true); }
    void tableViewFooterRefresh() { getBuyerOrderList(false); }

    long numberOfRows(ui::TableView& table, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    std::string pagerTabStripTitle;
    const std::vector<std::shared_ptr<VURNShopViewModel>>& dataSource() const { return dataSource_; }
    const KvrPagedLoad& pages() const { return pages_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);

    std::vector<std::shared_ptr<VURNShopViewModel>> dataSource_;
    KvrPagedLoad pages_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr

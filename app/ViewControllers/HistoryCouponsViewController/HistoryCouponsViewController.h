#pragma once
// "History coupons": the user's used and expired coupons, page by page. The first page loads under
// the "Processing" spinner; scrolling to the end asks for the next page (the footer shows a bare
// spinner and never reaches an end state). Until the first page has arrived, a further load asks for
// that first page again, so a failed first load leaves nothing out.
#include "Views/CouponTableViewCell/CouponViewModel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kvr {

class HistoryCouponsViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    static constexpr char kCellIdentifier[] = "CouponTableViewCellID";

    void viewDidLoad() override;

    const std::string& couponType() const { return couponType_; }
    const std::string& couponStatus() const { return couponStatus_; }
    /// The last page a load-more appended (0 before any).
    unsigned pageIndex() const { return pageIndex_; }
    const std::vector<CouponViewModelPtr>& dataSource() const { return dataSource_; }

    void tableViewFooterRefresh();

    long numberOfSections(ui::TableView&) override { return dataSource_.empty() ? 0 : 1; }
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 112.5; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override { table.deselectRow(path, true); }

    const ui::TableViewPtr& tableView() const { return tableView_; }

private:
    void load(unsigned page, bool first);
    void pageArrived(unsigned page, bool first, const nlohmann::json& reply);
    void loadFailed(bool first);
    void endFooter();

    std::string couponType_;
    std::string couponStatus_ = "2";
    unsigned pageIndex_ = 0;
    bool firstPageArrived_ = false;
    std::vector<CouponViewModelPtr> dataSource_;
    ui::TableViewPtr tableView_;
};

} // namespace kvr

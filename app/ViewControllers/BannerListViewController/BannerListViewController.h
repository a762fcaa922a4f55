#pragma once
// The official activities of the displayed city: one banner picture a row, each opening its
// activity's web page. The list of the last load is kept in the banner archive and shown at once;
// it is loaded anew on the first visit after a launch or a sign-in, whenever the notify store
// counts a new official activity, and by pulling. A load that succeeds replaces the rows and the
// archive and clears the counter; one that fails keeps all three. A banner whose link is not a web
// page opens nothing.
#include "Models/BannerViewModel.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class BannerListViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZpPagerTabStripChildItem {
public:
    static constexpr double kMessageSeconds = 0.25;

    /// `initWithPagerTabStripTitle:`
    explicit BannerListViewController(std::string pagerTabStripTitle);

    const std::string& pagerTabStripTitle() const { return pagerTabStripTitle_; }
    /// The title, so the screen can also be a page of a tab strip.
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return pagerTabStripTitle_; }
    const std::vector<std::shared_ptr<BannerViewModel>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;

    /// Sends "GetRollBanners"; a success replaces the rows.
    void getBannerList();
    /// The pull-to-refresh action.
    void tableViewHeaderRefresh();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void bannersArrived(const std::shared_ptr<net::Request>& request);
    void endRefreshing();

    std::string pagerTabStripTitle_;
    std::vector<std::shared_ptr<BannerViewModel>> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr

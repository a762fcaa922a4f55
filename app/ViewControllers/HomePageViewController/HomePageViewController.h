#pragma once
// The root screen of the Home tab. For the displayed city it shows, in one table, the category pager
// row, the events row and the TOP god list in pages of 20. The home page archive shows at once on
// load; the server's answers replace it. The left bar button switches the city, the right one opens
// the god search. Load and every login or logout ("ZIZENotificationLogin") send the two home
// requests and fetch the city's categories, the cities with gods and the cities with stores.
//
// Refreshes are numbered: an answer to a categories or TOP request sent before the latest refresh
// (pull, double tap on the Home tab, city pick, GPS city, login notice) only ends its control. A
// failed refresh keeps the rows and their page; an empty further page shows the list-end view and
// is asked again next time.
#include "Models/HomePageViewModel.h"
#include "ViewControllers/HomePageViewController/HomePageKvrEventTableViewCell.h"
#include "ViewControllers/HomePageViewController/HomePageNavigationTableViewCell.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "foundation/NotificationCenter.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class HomePageViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using GodRow = std::shared_ptr<HomePageGodViewModel>;
    static constexpr const char* kPageSize = "20";
    static constexpr double kTopHeaderHeight = 30;
    static constexpr const char* kListEndText = " 没有更多了,去全部分类查看更多大神";

    HomePageViewController();
    ~HomePageViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void setupUI();
    void setupNavigationItemLeftBarButtonItem(const std::string& cityName);
    /// The five requests of load and login, the TOP list from page 0.
    void getHomePageData();
    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    void fetchHomePageInfo();
    /// The TOP list from page 0 (true) or its next page.
    void fetchHomePageGodList(bool refresh);
    void fetchCurrentCityCategoryList();
    void fetchGodCityList();
    void fetchVURNCityList();
    void selectGodCityButtonAction();
    void filterButtonAction();
    /// True for a visitor, who is shown the login screen.
    bool mainTabBarControllerShowLoginViewController();

    const std::shared_ptr<HomePageViewModel>& homePageViewModel() const { return homePageViewModel_; }
    const std::vector<GodRow>& homePageGodViewModelList() const { return godRows_; }
    /// The last TOP page that arrived.
    int pageIndex() const { return std::max(0, pages_.pageIndex()); }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<RemindNoMoreView>& remindNoMoreView() const { return remindNoMoreView_; }
    const std::shared_ptr<HomePageNavigationTableViewCell>& homePageNavigationTableViewCell() const { return navigationCell_; }
    const std::shared_ptr<HomePageKvrEventTableViewCell>& homePageKvrEventTableViewCell() const { return eventCell_; }

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::weak_ptr<HomePageViewController> weakSelf();
    void loadArchive();
    void beginHeaderRefresh();
    void cityPicked(const std::string& city);
    void gpsCityChanged(const std::string& city);
    void storeDisplayCity(const std::string& city) const;
    void homePageInfoArrived(uint64_t generation, const std::shared_ptr<net::Request>& request);
    void godPageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void godPageFailed(const KvrPagedLoad::Ticket& ticket);
    void archiveGodRows() const;
    void openAllCategories(const std::string& title);
    void openEvent(const HomePageKvrEventViewModel& event);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<HomePageViewModel> homePageViewModel_;
    std::shared_ptr<HomePageNavigationTableViewCell> navigationCell_;
    std::shared_ptr<HomePageKvrEventTableViewCell> eventCell_;
    std::vector<GodRow> godRows_;
    std::shared_ptr<RemindNoMoreView> remindNoMoreView_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    /// The number of the latest categories request; earlier answers are dropped.
    uint64_t infoGeneration_ = 0;
    ns::ObserverToken loginObserver_;
};

} // namespace kvr

#pragma once
// Finding people to follow: a short list of recommended gods ("推荐大神") and a server search by
// nickname or phone number, started by the keyboard's search button. A row opens its user's
// profile, where the following happens. Every appearance gives the search bar the keyboard and,
// until one load of the recommended users has succeeded, loads them (failures are silent). Typing
// does not search; beginning to edit clears the results. Nothing is kept across screens.
#include "ViewControllers/AddFriendViewController/AddFriendViewModel.h"

#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class AddFriendViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate,
                                public ui::SearchDisplayDelegate {
public:
    using Row = std::shared_ptr<AddFriendViewModel>;
    static constexpr const char* kCellId = "RecommendCellId";
    static constexpr double kRowHeight = 86;

    AddFriendViewController();
    ~AddFriendViewController() override;

    const std::vector<Row>& dataSource() const { return dataSource_; }
    const std::vector<Row>& searchedDataSource() const { return searchedDataSource_; }
    bool isLoadData() const { return isLoadData_; }
    bool noSearchResult() const { return noSearchResult_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    ui::SearchDisplayController* searchController() const { return searchController_.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void readySource() { isLoadData_ = false; }
    /// Loads the recommended users.
    void tableViewHeaderRefresh();

    void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    bool shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string&) override { return false; }

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void buildViews();
    void recommendedArrived(const std::shared_ptr<net::Request>& request);
    void searchArrived(const std::shared_ptr<net::Request>& request);
    void searchFailed(const std::shared_ptr<net::Request>& request);
    /// The look of the empty results table: "无结果" on white after a search that found no one,
    /// else the dimmed cover of a search not yet made.
    void showEmptyResultsLook(ui::TableView& results) const;
    bool isResults(const ui::TableView& table) const;
    const std::vector<Row>& rowsOf(const ui::TableView& table) const;

    std::vector<Row> dataSource_;
    std::vector<Row> searchedDataSource_;
    bool isLoadData_ = false;
    bool noSearchResult_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
};

} // namespace kvr

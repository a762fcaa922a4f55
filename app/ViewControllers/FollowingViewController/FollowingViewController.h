#pragma once
// The users the viewer follows, twenty a page: a pull-down loads the first page, the footer the
// next ones. The list of the last load is kept in ".followingArchiver" and shown at once; the first
// opening after a launch or a sign-in also loads the first page, later openings come back at the
// offset the list was left at. Typing filters the loaded rows by the shown name (case-sensitive);
// the search button asks the server through the whole following list. A row opens its user's
// profile.
//
// Loads go through the paged-load bookkeeping: a reply to a load that a newer first-page load
// replaced is dropped, the page index moves only when a page arrives (an empty further page moves
// it too), and a user already listed is not listed again. A new screen goes on after the pages
// its archived rows fill.
#include "Models/NearUsersListViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class FollowingViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchBarDelegate,
                                public ui::SearchDisplayDelegate {
public:
    using Row = std::shared_ptr<NearUsersListViewModel>;
    static constexpr const char* kCellId = "FollowingCellId";
    /// Tall enough for the row's 70-point avatar 9 below its top.
    static constexpr double kRowHeight = 88;
    static constexpr int kPageSize = 20;

    FollowingViewController();
    ~FollowingViewController() override;

    /// The list's file in the Documents folder.
    static std::filesystem::path archivePath();

    const std::vector<Row>& dataSource() const { return dataSource_; }
    const std::vector<Row>& searchResultDataSource() const { return searchResultDataSource_; }
    /// The last page that arrived.
    int pageIndex() const { return pages_.pageIndex(); }
    const std::shared_ptr<ui::TableView>& tableView();
    const ui::SearchBarPtr& searchBar();
    ui::SearchDisplayController* searchController() const { return searchController_.get(); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller, const std::string& searchString) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;

private:
    void getFavorites(const KvrPagedLoad::Ticket& ticket);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void searchArrived(const std::shared_ptr<net::Request>& request);
    /// Appends one row per user of `users` whose token is not listed yet.
    void append(const nlohmann::json& users);
    void restoreArchive();
    void archive() const;
    const std::vector<Row>& rowsOf(const ui::TableView& table) const;

    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
    std::vector<Row> dataSource_;
    std::vector<Row> searchResultDataSource_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
};

} // namespace kvr

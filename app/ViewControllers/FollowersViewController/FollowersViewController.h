#pragma once
// The new friends: the viewer's fans who are not yet mutual friends (every fan whose `is_friend` is
// not exactly "1"), each with a follow-back button; a fan followed back leaves the list. A search
// bar filters the list locally; a row opens its user's profile.
//
// The list of the last refresh is kept in ".followersArchiver"; the first opening after a launch or
// a sign-in shows it and refreshes from the server, later openings come back to the rows and the
// offset the screen was left with (kept in the contact settings) without asking the server.
// `shouldRefresh`, once set, refreshes at every appearance.
//
// A follow-back takes the followed fan's row away wherever that row still is, in each table; a
// reply that arrives after a refresh replaced the rows removes nothing.
#include "Models/NearUsersListViewModel.h"

#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class NewFriendTableViewCell;

class FollowersViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::SearchDisplayDelegate {
public:
    using Row = std::shared_ptr<NearUsersListViewModel>;
    static constexpr const char* kCellId = "FollowersCellId";
    static constexpr double kRowHeight = 86;

    FollowersViewController();
    ~FollowersViewController() override;

    static std::filesystem::path archivePath();

    const std::vector<Row>& dataSource() const { return dataSource_; }
    const std::vector<Row>& searchData() const { return searchData_; }
    bool shouldRefresh() const { return shouldRefresh_; }
    void setShouldRefresh(bool refresh) { shouldRefresh_ = refresh; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    ui::SearchDisplayController* searchController() const { return searchController_.get(); }
    const std::shared_ptr<ui::TableViewCell>& addAddressBookCell() const { return addAddressBookCell_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void tableViewHeaderRefresh();
    /// The rows whose display name holds `searchText` in its upper- or lower-cased form.
    void filterContentForSearchText(const std::string& searchText, long scope);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller, const std::string& searchString) override;

private:
    void buildViews();
    void restoreArchive();
    void fansArrived(const std::shared_ptr<net::Request>& request);
    void endRefreshing();
    void followBack(const Row& row, const std::weak_ptr<NewFriendTableViewCell>& cell, bool fromResults);
    void followedBack(const Row& row, const std::weak_ptr<NewFriendTableViewCell>& cell, bool fromResults,
                      const std::shared_ptr<net::Request>& request);
    /// Takes the followed fan's row out of both lists and tables.
    void removeFollowed(const Row& row, bool fromResults);
    void flagContactsBelow();
    bool isResults(const ui::TableView& table) const;
    const std::vector<Row>& rowsOf(const ui::TableView& table) const;

    std::vector<Row> dataSource_;
    std::vector<Row> searchData_;
    bool shouldRefresh_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
    std::shared_ptr<ui::TableViewCell> addAddressBookCell_;
};

} // namespace kvr

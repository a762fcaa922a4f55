#pragma once
// The contacts screen: the users the viewer follows, starred ones first in a section of their own,
// then the others in letter sections with an index, under two entry rows (the new friends with the
// fans count, the groups with their count) and over a footer line with the number of follows. A
// search bar filters the follows locally. A row opens its user's profile, whose follow changes
// reload the list.
//
// The follows and the counts are kept in three archives (".contactFriendsV2Archiver": the letter
// sections; ".collectFriendArchiver": the starred rows; ".contactCategoriesArchiver": the counts'
// "result"), shown at once; the first opening after a launch or a sign-in also loads both from the
// server, later ones come back at the offset the table was left at. `shouldRefresh`, once set,
// reloads at every appearance.
#include "ViewControllers/ContactNewViewController/ContactTableViewCell.h"
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"

#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ContactNewViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::SearchDisplayDelegate {
public:
    static constexpr const char* kFriendCellId = "NearUsersCellId";
    static constexpr const char* kSearchCellId = "SearchData";
    static constexpr double kEntryRowHeight = 48;
    static constexpr double kFriendRowHeight = 86;

    ContactNewViewController();
    ~ContactNewViewController() override;

    /// The archives in the Documents folder.
    static std::filesystem::path friendsArchivePath();
    static std::filesystem::path starredArchivePath();
    static std::filesystem::path categoriesArchivePath();
    /// Writes the letter sections and the starred rows of the follows, logging each write.
    static void archiveFollows(const std::vector<ContactSection>& sections, const std::vector<ContactRow>& starred);

    const std::vector<ContactRow>& contactsSource() const { return contactsSource_; }
    const std::vector<ContactRow>& collectStarFriendSource() const { return collectStarFriendSource_; }
    const std::vector<ContactSection>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    const std::vector<ContactRow>& searchData() const { return searchData_; }
    std::int64_t fans_count() const { return fans_count_; }
    std::int64_t groupCount() const { return groupCount_; }
    bool shouldRefresh() const { return shouldRefresh_; }
    void setShouldRefresh(bool refresh) { shouldRefresh_ = refresh; }
    const std::shared_ptr<ContactTableViewCell>& friendNewCell() const { return friendNewCell_; }
    const std::shared_ptr<ContactTableViewCell>& groupCell() const { return groupCell_; }
    const ui::LabelPtr& friendsCountLabel() const { return friendsCountLabel_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    ui::SearchDisplayController* searchController() const { return searchController_.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// Loads the follows and the counts, side by side.
    void tableViewHeaderRefresh();
    void getFirstPageFollower();
    void getFirstPageCategory();
    /// The letter sections of `rows`; `sectionTitles` becomes their titles.
    std::vector<ContactSection> sortDataArray(const std::vector<ContactRow>& rows);
    /// The starred follows, then the others, whose display name holds `searchText` in its upper- or
    /// lower-cased form. The scope plays no part.
    void filterContentForSearchText(const std::string& searchText, long scope);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::vector<std::string> sectionIndexTitles(ui::TableView& table) override;
    long sectionForSectionIndexTitle(ui::TableView& table, const std::string& title, long index) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller, const std::string& searchString) override;

private:
    void buildViews();
    void restoreArchives();
    void followsArrived(const std::shared_ptr<net::Request>& request);
    void followsFailed(const std::shared_ptr<net::Request>& request);
    void countsArrived(const std::shared_ptr<net::Request>& request);
    /// Reads "group_count" and "fans_count" of a counts "result" (0 for what is missing).
    void setCounts(const nlohmann::json& result);
    void endRefreshing();
    void showFollowCount(const char* format, std::size_t count);
    bool isResults(const ui::TableView& table) const;
    /// The row a path of the main table names: a starred row or a letter-section row; nothing else.
    ContactRow rowAt(ui::IndexPath path) const;
    void openProfile(const ContactRow& row, bool withCallbacks);

    std::vector<ContactRow> contactsSource_;
    std::vector<ContactRow> collectStarFriendSource_;
    std::vector<ContactSection> dataSource_;
    std::vector<std::string> sectionTitles_;
    std::vector<ContactRow> searchData_;
    std::int64_t fans_count_ = 0;
    std::int64_t groupCount_ = 0;
    bool shouldRefresh_ = false;
    std::shared_ptr<ContactTableViewCell> friendNewCell_;
    std::shared_ptr<ContactTableViewCell> groupCell_;
    ui::LabelPtr friendsCountLabel_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
};

} // namespace kvr

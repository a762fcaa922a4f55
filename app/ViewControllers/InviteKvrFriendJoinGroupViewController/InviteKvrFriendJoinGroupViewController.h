#pragma once
// Picking the users the viewer follows to invite into a group: starred ones first, then letter
// sections with an index, and a search over the shown names that ignores case and diacritics.
// Both lists tick their rows one by one: a row is ticked while its user is a member of the group
// or chosen; members stay ticked and are never sent. "提交" sends the chosen in the order they
// were chosen ("InviteFriendJoinGroup"); a success pops the screen.
//
// The follows are kept in two archives (".contactFriendsArchiver": the unstarred rows in the
// server's order; ".collectFriendArchiver": the starred rows, shared with the contacts screen),
// shown on the turn after the view loads. Only when there is no list of unstarred rows to show does
// the screen load the follows by itself ("GetFavoritesList", the first 1000); otherwise a pull does.
#include "Models/GroupDetail.h"
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"
#include "ViewControllers/ShareFriendViewController/StarredFriendTables.h"

#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class InviteKvrFriendJoinGroupViewController : public ui::ViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate,
                                               public ui::SearchDisplayDelegate {
public:
    static constexpr const char* kCellId = StarredFriendTables::kCellId;
    static constexpr double kRowHeight = StarredFriendTables::kRowHeight;

    /// `initWithGroupDetail:`
    explicit InviteKvrFriendJoinGroupViewController(std::shared_ptr<GroupDetail> groupDetail);
    ~InviteKvrFriendJoinGroupViewController() override;

    /// The archive of the unstarred follows, in the Documents folder.
    static std::filesystem::path friendsArchivePath();

    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::vector<ContactRow>& collectStarFriendSource() const { return collectStarFriendSource_; }
    const std::vector<ContactRow>& contactsSource() const { return contactsSource_; }
    const std::vector<ContactSection>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    const std::vector<ContactRow>& filterDataSource() const { return filterDataSource_; }
    const std::vector<ContactRow>& filterData() const { return filterData_; }
    const std::vector<std::string>& selectedUserTokens() const { return selectedUserTokens_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    ui::SearchDisplayController* searchController() const { return searchController_.get(); }

    void viewDidLoad() override;

    /// Loads the follows (the pull's action).
    void tableViewHeaderRefresh();
    /// Sends the invitation of the chosen users.
    void addButtonAction();
    /// The letter sections of `rows`; `sectionTitles` becomes their titles.
    std::vector<ContactSection> sortDataArray(const std::vector<ContactRow>& rows);
    void reloadDataSource();
    void updateSearchData();
    bool userIsGroupMember(const std::optional<std::string>& userToken) const;
    bool userIsInSelectedUser(const std::optional<std::string>& userToken) const;

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::vector<std::string> sectionIndexTitles(ui::TableView& table) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void didDeselectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller, const std::string& searchString) override;

private:
    void buildViews();
    void restoreArchives();
    void friendsArrived(const std::shared_ptr<net::Request>& request);
    void archiveFriends() const;
    void endRefreshing();
    void invitationArrived(const std::shared_ptr<net::Request>& request);
    void invitationFailed();
    bool isResults(const ui::TableView& table) const;
    StarredFriendTables tables(const ui::TableView& table) const;
    bool isTicked(const ContactRow& row) const;
    /// After a tick changed in the results, the main list follows.
    void tickChanged(const ui::TableView& table);

    std::shared_ptr<GroupDetail> groupDetail_;
    std::vector<ContactRow> collectStarFriendSource_;
    std::vector<ContactRow> contactsSource_;
    std::vector<ContactSection> dataSource_;
    std::vector<std::string> sectionTitles_;
    std::vector<ContactRow> filterDataSource_;
    std::vector<ContactRow> filterData_;
    std::vector<std::string> selectedUserTokens_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
};

} // namespace kvr

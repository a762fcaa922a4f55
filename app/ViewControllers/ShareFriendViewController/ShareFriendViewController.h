#pragma once
// The friend chooser of user cards, over the users the viewer follows: starred ones first, then
// letter sections with an index, and a search that ignores case and diacritics. It shows the
// contacts screen's follow archives at once and fetches the follow list at every opening.
//
// Card mode (opened with a profile or a user detail): choosing a friend sends the card of that
// user to the friend: the message tab opens the chat with the friend, which offers the card. It
// needs the message tab to hold the conversation list at its root; otherwise choosing does nothing.
// Chooser mode (plain, with a `shareFriendBlock`): choosing a friend closes the chooser and hands
// the friend to the block.
//
// Leaving writes the follows back to both archives of the contacts screen, the letter sections and
// the starred rows together, so the two always agree.
#include "Models/UserModels.h"
#include "ViewControllers/ContactNewViewController/ContactViewModel.h"
#include "ViewControllers/ShareFriendViewController/StarredFriendTables.h"

#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ShareFriendViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::SearchDisplayDelegate {
public:
    using ShareFriendBlock = std::function<void(const std::shared_ptr<User>& friendUser)>;
    static constexpr const char* kCellId = StarredFriendTables::kCellId;
    static constexpr double kRowHeight = StarredFriendTables::kRowHeight;

    /// Chooser mode, once `setShareFriendBlock` is given.
    ShareFriendViewController();
    /// Card mode: sends the card of `userProfile`.
    explicit ShareFriendViewController(std::shared_ptr<UserProfile> userProfile);
    /// Card mode: sends the card of the user `shareUserDetail` describes.
    static std::shared_ptr<ShareFriendViewController> initWithShareToFriend(std::shared_ptr<UserDetail> shareUserDetail);
    ~ShareFriendViewController() override;

    /// The card user made from a profile, or from a user detail.
    static std::shared_ptr<User> shareUserProfile(const UserProfile& profile);
    static std::shared_ptr<User> shareUser(const UserDetail& detail);

    const std::shared_ptr<UserProfile>& userProfile() const { return userProfile_; }
    const std::shared_ptr<UserDetail>& shareUserDetail() const { return shareUserDetail_; }
    const ShareFriendBlock& shareFriendBlock() const { return shareFriendBlock_; }
    void setShareFriendBlock(ShareFriendBlock block) { shareFriendBlock_ = std::move(block); }

    const std::vector<ContactRow>& collectStarFriendSource() const { return collectStarFriendSource_; }
    const std::vector<ContactRow>& contactsSource() const { return contactsSource_; }
    const std::vector<ContactSection>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    const std::vector<ContactRow>& filterDataSource() const { return filterDataSource_; }
    const std::vector<ContactRow>& filterData() const { return filterData_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    ui::SearchDisplayController* searchController() const { return searchController_.get(); }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    void getFirstPageFriend();
    /// The letter sections of `rows`; `sectionTitles` becomes their titles.
    std::vector<ContactSection> sortDataArray(const std::vector<ContactRow>& rows);
    /// The user picked `friendUser` (see the modes above).
    void chooseFriend(const std::shared_ptr<User>& friendUser);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::vector<std::string> sectionIndexTitles(ui::TableView& table) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller, const std::string& searchString) override;

private:
    void buildViews();
    void restoreArchives();
    void friendsArrived(const std::shared_ptr<net::Request>& request);
    void sendCard(const std::shared_ptr<User>& friendUser, bool fromResults);
    bool isResults(const ui::TableView& table) const;
    StarredFriendTables tables(const ui::TableView& table) const;

    std::shared_ptr<UserProfile> userProfile_;
    std::shared_ptr<UserDetail> shareUserDetail_;
    ShareFriendBlock shareFriendBlock_;
    std::vector<ContactRow> collectStarFriendSource_;
    std::vector<ContactRow> contactsSource_;
    std::vector<ContactSection> dataSource_;
    std::vector<std::string> sectionTitles_;
    std::vector<ContactRow> filterDataSource_;
    std::vector<ContactRow> filterData_;
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
};

} // namespace kvr

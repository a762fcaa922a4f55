/*
 * Lets the user tick followed friends and invites them into a group by sending their tokens. Rows
 * come from two archives on disk and from the server. They live in collectStarFriendSource_ and
 * contactsSource_, from which dataSource_ (sections) and filterDataSource_ (search) are derived,
 * so both must be rebuilt when the sources change. The main table and the search results share one
 * set of table methods, with tables() choosing the data. The choice itself is kept in
 * selectedUserTokens_; the selection in a table merely mirrors it and is restored row by row in
 * cellForRow.
 */
#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"

#include "KvrNestUtility.h"
#include "Models/Contacts/ContactNameFilters.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "Views/ContactSearchBar/ContactSearchBar.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr const char* kInviteFriendsArchive = ".contactFriendsArchiver";
constexpr double kInviteFriendsRefusedSeconds = 1;
constexpr double kInviteFriendsHudSeconds = 0.5;

/// The rows an archive holds; nothing when the file is missing or holds no list of rows.
std::optional<std::vector<ContactRow>> inviteFriendsArchivedRows(const std::filesystem::path& path)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactRow>>(path);
    // Null entries are removed here because the search later dereferences its rows unchecked.
    if (rows)
        std::erase(*rows, nullptr);
    return rows;
}

// A null row, a row without a user and a user without a token all come out as no token, so callers
// have one case to test.
std::optional<std::string> inviteFriendsTokenOf(const ContactRow& row)
{
    return row && row->user ? row->user->user_token : std::nullopt;
}

// A failed write is logged and not reported to the caller; the screen goes on with the rows it has
// in memory.
void inviteFriendsArchive(const std::vector<ContactRow>& rows, const std::filesystem::path& path, const char* what)
{
    if (ns::KeyedArchiver::archiveRootObject(rows, path))
        KVR_LOGI("{} users archivered in path : {}", what, path.string());
    else
        KVR_LOGE("{} users archivered failed , please find out what is wrong!", what);
}

} // namespace

// An empty record stands in for null, so the member list and the id can be read without a check.
InviteKvrFriendJoinGroupViewController::InviteKvrFriendJoinGroupViewController(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>())
{
}

InviteKvrFriendJoinGroupViewController::~InviteKvrFriendJoinGroupViewController() = default;

std::filesystem::path InviteKvrFriendJoinGroupViewController::friendsArchivePath() { return ns::DataRoot::documents() / kInviteFriendsArchive; }

// Load.

void InviteKvrFriendJoinGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("邀请好友加群");
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle("提交", ui::weakAction(this, &InviteKvrFriendJoinGroupViewController::addButtonAction)));
    // Must come before the restore is queued, since restoreArchives works on tableView_.
    buildViews();
    // Queued, so the archives are not read inside viewDidLoad itself.
    gcd::MainQueue::shared().async(ui::weakAction(this, &InviteKvrFriendJoinGroupViewController::restoreArchives));
}

void InviteKvrFriendJoinGroupViewController::buildViews()
{
    // Needs a shared_ptr that already owns the screen, so this cannot move into the constructor.
    const std::weak_ptr<InviteKvrFriendJoinGroupViewController> self =
        std::static_pointer_cast<InviteKvrFriendJoinGroupViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color{0.94, 0.94, 0.96, 1});
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setTintColor(themeColor());
    tableView_->setSectionIndexColor(themeColor());
    tableView_->setSectionIndexBackgroundColor(ui::Color::clearColor());
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setRefreshHeader(
        KvrRefreshHeader::headerWithRefreshingTarget(this, &InviteKvrFriendJoinGroupViewController::tableViewHeaderRefresh));
    view()->addSubview(tableView_);

    searchBar_ = makeContactSearchBar(view()->bounds().width(), "输入好友昵称", ui::Color::white(0.973));
    tableView_->setTableHeaderView(searchBar_);
    searchController_ = makeContactSearchDisplay(searchBar_, *this);
    // Ticks are the multiple selection of a table in editing mode. Both tables are put into it for
    // good, so that a friend can be ticked in the full list and in the search results alike.
    for (const auto& table : {tableView_, searchController_->searchResultsTableView()}) {
        table->allowsMultipleSelectionDuringEditing = true;
        table->setEditing(true);
    }
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

// Fills the screen from disk. The starred list is optional and comes from the contact screen's own
// archive. The friends archive decides what follows: if it can be read, even as an empty list, its
// rows are shown without asking the server.
void InviteKvrFriendJoinGroupViewController::restoreArchives()
{
    if (auto starred = inviteFriendsArchivedRows(ContactNewViewController::starredArchivePath()); starred && !starred->empty())
        collectStarFriendSource_ = std::move(*starred);
    auto friends = inviteFriendsArchivedRows(friendsArchivePath());
    if (!friends) {
        // Shows starred friends that were restored, if there are any, while the refresh header
        // starts for the rest.
        tableView_->reloadData();
        tableView_->refreshHeader()->beginRefreshing();
        return;
    }
    contactsSource_.insert(contactsSource_.end(), friends->begin(), friends->end());
    updateSearchData();
    reloadDataSource();
}

// The follows.

void InviteKvrFriendJoinGroupViewController::tableViewHeaderRefresh()
{
    auto request = std::make_shared<GetFavoritesListRequest>(MySelfSingleton::sharedInstance().token(), "0", "1000");
    // Both outcomes stop the header: a failed request directly, an answered one at the end of
    // friendsArrived.
    request->start(ui::weakCall(this, &InviteKvrFriendJoinGroupViewController::friendsArrived),
                   ui::weakAction(this, &InviteKvrFriendJoinGroupViewController::endRefreshing));
}

// Replaces both source lists with the server's, then rebuilds what is derived from them and writes
// the archives. A refused request returns early and leaves rows and archives untouched.
void InviteKvrFriendJoinGroupViewController::friendsArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kInviteFriendsRefusedSeconds);
        return endRefreshing();
    }
    // A reply without a list of follows means the viewer follows no one.
    contactsSource_ = contactRowsOfFavorites(reply.result).value_or(std::vector<ContactRow>{});
    // Works on the list just assigned, so it has to follow that line and precede the two rebuilds
    // below.
    collectStarFriendSource_ = takeStarredFollows(contactsSource_);
    updateSearchData();
    reloadDataSource();
    archiveFriends();
    endRefreshing();
}

// Both lists are written together, so the next opening finds starred and other friends from the
// same reply.
void InviteKvrFriendJoinGroupViewController::archiveFriends() const
{
    inviteFriendsArchive(contactsSource_, friendsArchivePath(), "Near");
    inviteFriendsArchive(collectStarFriendSource_, ContactNewViewController::starredArchivePath(), "CollectFriend");
}

void InviteKvrFriendJoinGroupViewController::endRefreshing()
{
    // Checks for a header that is running, so the call does nothing when no refresh is under way.
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// Besides returning the sections it stores their titles in sectionTitles_, so titles and sections
// come from the same rows.
std::vector<ContactSection> InviteKvrFriendJoinGroupViewController::sortDataArray(const std::vector<ContactRow>& rows)
{
    auto sections = contactsections::sectionsByInitial(rows);
    sectionTitles_ = contactsections::titlesOf(sections);
    return sections;
}

// The sections are replaced before the reload, because the table asks for its rows from
// dataSource_.
void InviteKvrFriendJoinGroupViewController::reloadDataSource()
{
    dataSource_ = sortDataArray(contactsSource_);
    tableView_->reloadData();
}

// Joins the two sources into the list that is searched, starred friends first. The assignment
// drops the former content, so repeated calls do not make the list grow.
void InviteKvrFriendJoinGroupViewController::updateSearchData()
{
    filterDataSource_ = collectStarFriendSource_;
    filterDataSource_.insert(filterDataSource_.end(), contactsSource_.begin(), contactsSource_.end());
}

// Searching.

bool InviteKvrFriendJoinGroupViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString)
{
    // Each search starts from the full list again, not from the last hits, so a shortened search
    // text brings rows back. A row without a nickname is compared as empty text, and the hits keep
    // the order of filterDataSource_.
    filterData_.clear();
    for (const auto& row : filterDataSource_)
        if (contactfilter::containsIgnoringCaseAndDiacritics(row->nickNameText.value_or(""), searchString))
            filterData_.push_back(row);
    // True asks for a reload, which makes the results table read the new filterData_.
    return true;
}

// Choosing.

bool InviteKvrFriendJoinGroupViewController::userIsGroupMember(const std::optional<std::string>& userToken) const
{
    // No token means no member, and null entries in the member list are passed over.
    return userToken && std::ranges::any_of(groupDetail_->members, [&](const auto& member) { return member && member->user_token == userToken; });
}

bool InviteKvrFriendJoinGroupViewController::userIsInSelectedUser(const std::optional<std::string>& userToken) const
{
    return userToken && std::ranges::find(selectedUserTokens_, *userToken) != selectedUserTokens_.end();
}

// A row is ticked for either of two reasons: the user is in the group already, or was chosen on
// this screen. Only the second kind is in selectedUserTokens_ and gets submitted.
bool InviteKvrFriendJoinGroupViewController::isTicked(const ContactRow& row) const
{
    const auto token = inviteFriendsTokenOf(row);
    return userIsGroupMember(token) || userIsInSelectedUser(token);
}

// Adds the friend's token unless the row already counts as ticked. This keeps group members out of
// the invitation, and a friend picked in both tables is listed once.
void InviteKvrFriendJoinGroupViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto row = tables(table).rowAt(path);
    const auto token = inviteFriendsTokenOf(row);
    // The table has selected the row by now, so the tick is taken back.
    if (!token) { // nobody to invite
        table.deselectRow(path, false);
        return;
    }
    if (!isTicked(row))
        selectedUserTokens_.push_back(*token);
    tickChanged(table);
}

void InviteKvrFriendJoinGroupViewController::didDeselectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto token = inviteFriendsTokenOf(tables(table).rowAt(path));
    if (!token)
        return;
    // Members cannot be unticked: the table has just dropped the selection, so it is put back at
    // once.
    if (userIsGroupMember(token)) {
        table.selectRow(path, false, ui::TableViewScrollPosition::None);
        return;
    }
    // Removes the token wherever it stands in the list; if it is not there, nothing changes.
    std::erase(selectedUserTokens_, *token);
    tickChanged(table);
}

// After a tick in the search results, the main table is reloaded so that cellForRow sets the same
// friend's tick there. A tick in the main table is visible in it already.
void InviteKvrFriendJoinGroupViewController::tickChanged(const ui::TableView& table)
{
    if (isResults(table))
        tableView_->reloadData();
}

// Submitting.

void InviteKvrFriendJoinGroupViewController::addButtonAction()
{
    // With no one chosen, a short hint replaces the request. Ticks of existing members do not
    // count as a choice.
    if (selectedUserTokens_.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请先选择好友", kInviteFriendsHudSeconds);
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<InviteFriendJoinGroupRequest>(MySelfSingleton::sharedInstance().token(), groupDetail_->id, selectedUserTokens_);
    request->start(ui::weakCall(this, &InviteKvrFriendJoinGroupViewController::invitationArrived),
                   ui::weakAction(this, &InviteKvrFriendJoinGroupViewController::invitationFailed));
}

void InviteKvrFriendJoinGroupViewController::invitationArrived(const std::shared_ptr<net::Request>& request)
{
    // The waiting sign is removed first in either case, so that it does not stay beneath the
    // message that follows.
    KvrNestUtility::hideHudInView(view().get());
    const auto reply = KvrResult::of(*request);
    // After a refusal the screen stays open with its ticks, so the user can submit again.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kInviteFriendsHudSeconds);
        return;
    }
    // The callback holds the screen weakly and checks its navigation controller, since the user
    // may have left by the time it runs. Nothing is popped then.
    const std::weak_ptr<ui::ViewController> self = shared_from_this();
    KvrNestUtility::showTextHudInView(view().get(), true, "邀请成功", kInviteFriendsHudSeconds, [self] {
        if (const auto screen = self.lock(); screen && screen->navigationController())
            screen->navigationController()->popViewController(true);
    });
}

// Keeps the ticks and stays on the screen, so the same choice can be submitted again.
void InviteKvrFriendJoinGroupViewController::invitationFailed() { KvrNestUtility::hideHudInView(view().get()); }

// The tables.

bool InviteKvrFriendJoinGroupViewController::isResults(const ui::TableView& table) const
{
    // Tells the tables apart by address. Before buildViews has made the search controller, any
    // table counts as the main one.
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

// Put together for each call from the current lists. The pointer to filterData_ marks the search
// results; null stands for the main table with its starred friends and sections.
StarredFriendTables InviteKvrFriendJoinGroupViewController::tables(const ui::TableView& table) const
{
    return {collectStarFriendSource_, dataSource_, isResults(table) ? &filterData_ : nullptr};
}

long InviteKvrFriendJoinGroupViewController::numberOfSections(ui::TableView& table) { return tables(table).numberOfSections(); }

long InviteKvrFriendJoinGroupViewController::numberOfRows(ui::TableView& table, long section) { return tables(table).numberOfRows(section); }

std::shared_ptr<ui::TableViewCell> InviteKvrFriendJoinGroupViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto shown = tables(table);
    const auto row = shown.rowAt(path);
    // The selection is set in both directions, because after a reload a path can hold a different
    // friend than before. A path without a row is deselected.
    if (row && isTicked(row))
        table.selectRow(path, false, ui::TableViewScrollPosition::None);
    else
        table.deselectRow(path, false);
    return shown.friendCell(table, path);
}

// Asks the same helper that counts the sections, so the index and the sections are drawn from the
// same data.
std::vector<std::string> InviteKvrFriendJoinGroupViewController::sectionIndexTitles(ui::TableView& table)
{
    return tables(table).sectionIndexTitles();
}

std::optional<double> InviteKvrFriendJoinGroupViewController::heightForHeader(ui::TableView& table, long) { return tables(table).heightForHeader(); }

std::shared_ptr<ui::View> InviteKvrFriendJoinGroupViewController::viewForHeader(ui::TableView& table, long section)
{
    // The width is that of the asking table, as the results table need not be as wide as the main
    // one.
    return tables(table).viewForHeader(section, table.bounds().width());
}

} // namespace kvr

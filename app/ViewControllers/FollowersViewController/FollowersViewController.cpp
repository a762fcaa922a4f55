/*
 * Shows a list of fans and lets the viewer follow them back, search them and open their profiles.
 * Rows come from the archive file, the contact settings or a server refresh, and all of them end
 * up in dataSource_; a search fills searchData_ with pointers to the same row objects. One set of
 * table callbacks serves both the main table and the results table, telling them apart by address.
 * Rows are recognised by pointer, which is how a follow-back reply finds its row again after the
 * lists have changed.
 */
#include "ViewControllers/FollowersViewController/FollowersViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/Contacts/ContactNameFilters.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/ContactSearchBar/ContactSearchBar.h"
#include "Views/ContactSectionHeader/ContactSectionHeader.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NewFriendTableViewCell/NewFriendTableViewCell.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace kvr {
namespace {

constexpr const char* kFollowersArchive = ".followersArchiver";
constexpr long kFollowersListSection = 1;
constexpr double kFollowersRefusedSeconds = 1;
constexpr double kFollowersFollowedSeconds = 0.5;
// For a double, min() is the smallest positive normal value, not the most negative one, so the
// height is invisible yet still above zero.
constexpr double kFollowersNoHeaderHeight = std::numeric_limits<double>::min();

// Compares the shared pointers, not the users behind them: a row rebuilt for the same fan by a
// refresh does not match the old one.
std::optional<std::size_t> followersIndexOf(const std::vector<FollowersViewController::Row>& rows, const FollowersViewController::Row& row)
{
    const auto found = std::find(rows.begin(), rows.end(), row);
    return found == rows.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - rows.begin()));
}

std::shared_ptr<ui::View> followersHeader(double width)
{
    auto header = contactTitledHeader("新的朋友", width, 1);
    auto line = std::make_shared<ui::View>(ui::Rect{{0, kContactTitledHeaderHeight - 0.5}, {width, 0.5}});
    line->setBackgroundColor(ui::Color::white(0.898));
    header->addSubview(line);
    return header;
}

} // namespace

FollowersViewController::FollowersViewController() = default;

FollowersViewController::~FollowersViewController() = default;

std::filesystem::path FollowersViewController::archivePath() { return ns::DataRoot::documents() / kFollowersArchive; }

// Load.

void FollowersViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("New Friends"));
    buildViews();
    restoreArchive();
    auto& cache = KvrNestCacheManager::defaultManager();
    auto flags = cache.getViewControllerFirstLoadSettings();
    if (flags.followersFirstLoad) {
        tableView_->refreshHeader()->beginRefreshing();
        // Saved as soon as the refresh has started, whatever its reply will be, so the next
        // opening takes the other path.
        flags.followersFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
        return;
    }
    const auto settings = cache.getContactSettingCache();
    tableView_->setContentOffset({settings.contactFollowersViewControllerTableViewOffsetCache.x,
                                  settings.contactFollowersViewControllerTableViewOffsetCache.y});
    std::vector<Row> left;
    // A failed decode may leave part of the rows behind, so the list is emptied.
    if (!ns::ArchiveCoding<std::vector<Row>>::decode(settings.dataSource, left))
        left.clear();
    // Null rows must go, because searching and opening a profile dereference a row without testing
    // it.
    std::erase(left, nullptr);
    dataSource_ = std::move(left);
    tableView_->reloadData();
}

void FollowersViewController::buildViews()
{
    // Needs the controller to be owned by a shared_ptr already, as shared_from_this throws
    // otherwise.
    const std::weak_ptr<FollowersViewController> self = std::static_pointer_cast<FollowersViewController>(shared_from_this());
    const double width = view()->bounds().width();
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setBackgroundColor(ui::Color{0.94, 0.94, 0.96, 1});
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->separatorInset = ui::EdgeInsets{};
    view()->addSubview(tableView_);

    searchBar_ = makeContactSearchBar(width, localizedString("add.search"), ui::Color::whiteColor());
    auto line = std::make_shared<ui::View>(ui::Rect{{0, ui::SearchBar::kHeight - 0.5}, {width, 0.5}});
    line->setBackgroundColor(ui::Color::white(0.898));
    searchBar_->addSubview(line);
    tableView_->setTableHeaderView(searchBar_);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &FollowersViewController::tableViewHeaderRefresh));

    addAddressBookCell_ = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "addAddressBookCell");
    addAddressBookCell_->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    addAddressBookCell_->textLabel()->setText(localizedString("Add Address Book"));
    // The cell is hidden and heightForRow gives its row no height, but it still fills section 0,
    // which keeps the fans in section 1.
    addAddressBookCell_->setHidden(true);

    searchController_ = makeContactSearchDisplay(searchBar_, *this);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

// Leaves the rows as they are when the file is missing or cannot be read. The error_code overload
// keeps a file system error from throwing.
void FollowersViewController::restoreArchive()
{
    std::error_code error;
    if (!std::filesystem::exists(archivePath(), error))
        return;
    if (auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Row>>(archivePath())) {
        std::erase(*rows, nullptr);
        dataSource_ = std::move(*rows);
        tableView_->reloadData();
    }
}

void FollowersViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (shouldRefresh_)
        tableView_->refreshHeader()->beginRefreshing();
}

// The settings are read, changed in two fields and written back whole, so what else they hold
// survives. Rows that cannot be encoded are stored as an empty array, and the next opening then
// starts with an empty list.
void FollowersViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    auto& cache = KvrNestCacheManager::defaultManager();
    auto settings = cache.getContactSettingCache();
    const auto offset = tableView_->contentOffset();
    settings.contactFollowersViewControllerTableViewOffsetCache = {offset.x, offset.y};
    settings.dataSource = ns::ArchiveCoding<std::vector<Row>>::encode(dataSource_).value_or(nlohmann::json::array());
    cache.archiveContactSettings(settings);
}

// Refresh.

void FollowersViewController::tableViewHeaderRefresh()
{
    auto request = std::make_shared<GetFansListRequest>(MySelfSingleton::sharedInstance().token(), "0", "10000");
    request->start(ui::weakCall(this, &FollowersViewController::fansArrived), ui::weakAction(this, &FollowersViewController::endRefreshing));
}

// A refused reply or one without a list ends the refresh and leaves both rows and archive
// untouched. Otherwise the rows are rebuilt as new objects, archived and then shown; a failed
// write is just logged, and the new rows still appear.
void FollowersViewController::fansArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        endRefreshing();
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kFollowersRefusedSeconds);
        return;
    }
    // value() throws on JSON that is not an object, hence the test first. A missing "fans_list"
    // gives null, which the array check below turns away.
    const auto fans = reply.result.is_object() ? reply.result.value("fans_list", nlohmann::json()) : nlohmann::json();
    if (!fans.is_array())
        return endRefreshing(); // no list: the rows stay
    dataSource_.clear();
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(fans))
        if (user->is_friend != "1")
            dataSource_.push_back(std::make_shared<NearUsersListViewModel>(user));
    if (ns::KeyedArchiver::archiveRootObject(dataSource_, archivePath()))
        KVR_LOGI("Followers archivered in path : {}", archivePath().string());
    else
        KVR_LOGE("Followers archivered failed , please find out what is wrong!");
    tableView_->reloadData();
    endRefreshing();
}

// Does nothing when the header is missing or not refreshing, so each way out of a refresh can call
// it.
void FollowersViewController::endRefreshing()
{
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// Following back.

void FollowersViewController::followBack(const Row& row, const std::weak_ptr<NewFriendTableViewCell>& cell, bool fromResults)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<FollowUserRequest>(MySelfSingleton::sharedInstance().token(), row->user->user_token);
    const std::weak_ptr<FollowersViewController> weak = std::static_pointer_cast<FollowersViewController>(shared_from_this());
    request->start(
        [weak, row, cell, fromResults](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                self->followedBack(row, cell, fromResults, done);
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                ui::ProgressHUD::hideAllForView(*self->view(), true);
        });
}

// Handles the reply in a fixed order: progress display, message, button, then the lists. A refusal
// shows the server's message and changes no row.
void FollowersViewController::followedBack(const Row& row, const std::weak_ptr<NewFriendTableViewCell>& cell, bool fromResults,
                                           const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kFollowersRefusedSeconds);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "关注成功", kFollowersFollowedSeconds);
    // Cells are reused, so by now the tapped one may show another fan. Its button changes only if
    // it still shows the row that was followed.
    if (const auto tapped = cell.lock(); tapped && tapped->nearUsersListViewModel() == row) {
        const auto& button = tapped->followButton();
        for (const unsigned state : {ui::ControlState::Normal, ui::ControlState::Highlighted}) {
            button->setImage(ui::Image::named(NewFriendTableViewCell::kMutualFollowImage), state);
            button->setTitle("", state);
        }
        button->setBackgroundColor(ui::Color::clearColor());
    }
    // Also the precondition of removeFollowed, which dereferences the position it looks up without
    // testing it.
    if (!followersIndexOf(dataSource_, row))
        return; // a refresh replaced the rows meanwhile
    removeFollowed(row, fromResults);
    flagContactsBelow();
}

// Requires the row to be in dataSource_. Each list loses its entry before its table is told, since
// the table's row count must already match the deletion. Say the list is A, B, C, D, the results
// are B, D, and D is followed from the results: position 3 leaves dataSource_, position 1 leaves
// searchData_, row 1 of section 0 goes from the results table, and the main table is reloaded at
// the end. Followed from the main table, D is deleted there as row 3 of section 1 instead.
void FollowersViewController::removeFollowed(const Row& row, bool fromResults)
{
    const auto listed = *followersIndexOf(dataSource_, row);
    dataSource_.erase(dataSource_.begin() + static_cast<long>(listed));
    if (!fromResults)
        tableView_->deleteRows({{kFollowersListSection, static_cast<long>(listed)}}, ui::TableViewRowAnimation::None);
    if (const auto found = followersIndexOf(searchData_, row)) {
        searchData_.erase(searchData_.begin() + static_cast<long>(*found));
        searchController_->searchResultsTableView()->deleteRows({{0, static_cast<long>(*found)}}, ui::TableViewRowAnimation::None);
    }
    if (fromResults)
        tableView_->reloadData();
}

// Tells the contacts screen to refresh, if that is what lies directly below this one. Without a
// navigation controller, or with this screen at the bottom of the stack, nothing happens.
void FollowersViewController::flagContactsBelow()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const ui::ViewControllerPtr& screen) { return screen.get() == this; });
    if (self == stack.end() || self == stack.begin())
        return;
    ui::ViewController* below = (self - 1)->get();
    // typeid compares the exact class, so a subclass of ContactNewViewController would not match;
    // it also makes the static_cast valid.
    if (below && typeid(*below) == typeid(ContactNewViewController))
        static_cast<ContactNewViewController*>(below)->setShouldRefresh(true);
}

// Searching.

void FollowersViewController::filterContentForSearchText(const std::string& searchText, long)
{
    searchData_.clear();
    for (const auto& row : dataSource_)
        if (contactfilter::matchesUpperOrLowerCasedName(row->nickNameText.value_or(""), searchText))
            searchData_.push_back(row);
}

// The results are rebuilt before returning true, so the reload that follows reads the new matches.
bool FollowersViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString)
{
    filterContentForSearchText(searchString, 0);
    return true;
}

// The tables.

bool FollowersViewController::isResults(const ui::TableView& table) const
{
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

const std::vector<FollowersViewController::Row>& FollowersViewController::rowsOf(const ui::TableView& table) const
{
    return isResults(table) ? searchData_ : dataSource_;
}

// The results have a single section of fans. The main table has two: the address book row in
// section 0 and the fans in section 1, so a fan's section number differs between the tables.
long FollowersViewController::numberOfSections(ui::TableView& table) { return isResults(table) ? 1 : 2; }

long FollowersViewController::numberOfRows(ui::TableView& table, long section)
{
    if (!isResults(table) && section == 0)
        return 1;
    return static_cast<long>(rowsOf(table).size());
}

// The address book row gets the one cell built in buildViews; fan rows use recycled cells. A
// position outside the rows yields a cell that has not been configured for it.
std::shared_ptr<ui::TableViewCell> FollowersViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (!isResults(table) && path.section == 0)
        return addAddressBookCell_;
    auto cell = std::dynamic_pointer_cast<NewFriendTableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<NewFriendTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    cell->separatorInset = ui::EdgeInsets{};
    const auto& rows = rowsOf(table);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size())
        return cell;
    // Copied, not referenced: the follow block outlives this call, and the vector may be changed
    // or replaced by then.
    const auto row = rows[static_cast<std::size_t>(path.row)];
    cell->configWithNearUsersListViewModel(row);
    const std::weak_ptr<FollowersViewController> weak = std::static_pointer_cast<FollowersViewController>(shared_from_this());
    // The cell stores the block, so a strong pointer to the cell inside it would form a cycle and
    // the cell would never be freed.
    const std::weak_ptr<NewFriendTableViewCell> weakCell = cell;
    const bool fromResults = isResults(table);
    // Captures the row itself instead of its position, which shifts when a fan above is removed.
    cell->followBlock = [weak, row, weakCell, fromResults](const std::string&) {
        if (const auto self = weak.lock())
            self->followBack(row, weakCell, fromResults);
    };
    return cell;
}

// In the main table section 0 collapses to nothing; results rows keep the full height even though
// they are in section 0 too.
std::optional<double> FollowersViewController::heightForRow(ui::TableView& table, ui::IndexPath path)
{
    return !isResults(table) && path.section == 0 ? 0 : kRowHeight;
}

std::optional<double> FollowersViewController::heightForHeader(ui::TableView& table, long section)
{
    return !isResults(table) && section == kFollowersListSection ? kContactTitledHeaderHeight : kFollowersNoHeaderHeight;
}

// Uses the same condition as heightForHeader; the two must agree, or the title would get no room
// or an empty band would appear.
std::shared_ptr<ui::View> FollowersViewController::viewForHeader(ui::TableView& table, long section)
{
    return !isResults(table) && section == kFollowersListSection ? followersHeader(table.bounds().width()) : nullptr;
}

// A tap on the address book row or outside the rows is just deselected. A row without a user opens
// the profile with no token.
void FollowersViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto& rows = rowsOf(table);
    const bool listRow = isResults(table) || path.section == kFollowersListSection;
    auto* navigation = navigationController();
    if (listRow && navigation && path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size()) {
        const auto& user = rows[static_cast<std::size_t>(path.row)]->user;
        auto profile = std::make_shared<UserProfileDetailViewController>(user ? user->user_token : std::nullopt);
        // Following or unfollowing in a profile opened from the main list fetches the fans again;
        // one opened from the results gets no such blocks.
        if (!isResults(table)) {
            const auto refresh = ui::weakAction(this, &FollowersViewController::tableViewHeaderRefresh);
            profile->followSuccessBlock = refresh;
            profile->unfollowSuccessBlock = refresh;
        }
        navigation->pushViewController(profile, true);
    }
    table.deselectRow(path, true);
}

} // namespace kvr

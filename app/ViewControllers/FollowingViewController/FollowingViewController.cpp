/*
 * Two tables share one data source and delegate: rowsOf picks the row list by which table asks, so
 * counting, drawing and selecting agree. viewDidLoad builds the views, restores the archived rows,
 * then either starts a refresh or puts the old offset back. Each page load takes a ticket from
 * pages_, carries it through the request and hands it back on arrival or failure; the rows change
 * only if pages_ accepts it. Accepted pages are merged, archived and then shown. The search list
 * is separate: typing fills it from the loaded rows, the search button from the server, and
 * neither touches the archive.
 */
#include "ViewControllers/FollowingViewController/FollowingViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NearUsersTableViewCell/NearUsersTableViewCell.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr const char* kFollowingArchive = ".followingArchiver";
constexpr double kFollowingPageRefusedSeconds = 1;
constexpr double kFollowingSearchRefusedSeconds = 0.5;

// Cuts blanks from both ends and keeps those inside: in "  ann b " the first kept index is 2 and
// the last is 6, so 6 - 2 + 1 = 5 characters, "ann b", come back.
std::string trimmedKeyword(const std::string& text)
{
    constexpr const char* kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    // Empty or all-blank text ends here; substr with npos as its start would throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

FollowingViewController::FollowingViewController() = default;

FollowingViewController::~FollowingViewController() = default;

std::filesystem::path FollowingViewController::archivePath() { return ns::DataRoot::documents() / kFollowingArchive; }

// Builds the table on first use. Methods that read tableView_ directly rely on viewDidLoad having
// called this first.
const std::shared_ptr<ui::TableView>& FollowingViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        tableView_->setTableFooterView(std::make_shared<ui::View>());
        tableView_->separatorInset = ui::EdgeInsets{};
    }
    return tableView_;
}

// Builds the bar on first use, as wide as the view is at that moment. shared_from_this needs a
// shared_ptr to own the controller already, so this must not be reached from the constructor.
const ui::SearchBarPtr& FollowingViewController::searchBar()
{
    if (!searchBar_) {
        searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect{{0, 0}, {view()->bounds().width(), ui::SearchBar::kHeight}});
        searchBar_->delegate = std::static_pointer_cast<FollowingViewController>(shared_from_this());
        searchBar_->setPlaceholder(localizedString("Search By Nick Name"));
        searchBar_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::white(0.973)));
        searchBar_->setTintColor(themeColor());
    }
    return searchBar_;
}

// Load.

void FollowingViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("contact.category.following"));
    // The tables get a weak pointer because the controller owns them; an owning pointer back would
    // keep both alive for good.
    const std::weak_ptr<FollowingViewController> self = std::static_pointer_cast<FollowingViewController>(shared_from_this());
    auto& table = *tableView();
    table.setDataSource(self);
    table.setDelegate(self);
    view()->addSubview(tableView_);
    table.setTableHeaderView(searchBar());
    table.setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &FollowingViewController::tableViewHeaderRefresh));
    table.setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &FollowingViewController::tableViewFooterRefresh)));
    // Attached before the archive is restored and before the first refresh, since both go through
    // pages_.
    pages_.attach(table);

    // The controller brings its own results table, which gets the same data source and delegate as
    // the main one; rowsOf tells them apart.
    searchController_ = std::make_unique<ui::SearchDisplayController>(searchBar(), *this);
    searchController_->delegate = self;
    searchController_->setSearchResultsDataSource(self);
    searchController_->setSearchResultsDelegate(self);
    const auto& results = searchController_->searchResultsTableView();
    results->setTableFooterView(std::make_shared<ui::View>());
    results->setBackgroundColor(ui::Color::white(0.973));
    results->separatorColor = ui::Color::white(0.898);
    results->separatorInset = ui::EdgeInsets{};
    table.makeConstraints([](ui::ConstraintMaker& make) {
        make.width().centerX().top().bottom().equalToSuperview();
    });

    // The rows come first, so that an offset put back below has content to scroll over.
    restoreArchive();
    auto& cache = KvrNestCacheManager::defaultManager();
    auto flags = cache.getViewControllerFirstLoadSettings();
    // The flag is cleared when the refresh starts, not when its page arrives, so a first load that
    // fails still counts as the first. flags is a local value and must be archived for the change
    // to last.
    if (flags.followingFirstLoad) {
        table.refreshHeader()->beginRefreshing();
        flags.followingFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
    } else {
        const auto offset = cache.getContactSettingCache().contactFollowingViewControllerTableViewOffsetCache;
        table.setContentOffset({offset.x, offset.y});
    }
}

void FollowingViewController::restoreArchive()
{
    std::error_code error;
    // With the error code, a path that cannot be examined reads as absent instead of throwing.
    if (!std::filesystem::exists(archivePath(), error))
        return;
    auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Row>>(archivePath());
    if (!rows)
        return; // not a list: ignored
    // Null entries go before the rows are counted or used: the filter, append and the cells
    // dereference each row unchecked.
    std::erase(*rows, nullptr);
    dataSource_ = std::move(*rows);
    // Sets the paging to match the kept rows: 40 rows at 20 a page fill two pages, so the footer
    // goes on with the page after those.
    pages_.resumeAfterKeptRows(dataSource_.size(), kPageSize);
    tableView_->reloadData();
}

void FollowingViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    auto& cache = KvrNestCacheManager::defaultManager();
    // The settings are read whole, changed in one field and written back, so the other contact
    // settings survive. viewDidLoad reads this offset on a later opening.
    auto settings = cache.getContactSettingCache();
    const auto offset = tableView_->contentOffset();
    settings.contactFollowingViewControllerTableViewOffsetCache = {offset.x, offset.y};
    cache.archiveContactSettings(settings);
}

// Loads.

void FollowingViewController::tableViewHeaderRefresh() { getFavorites(pages_.beginRefresh()); }

void FollowingViewController::tableViewFooterRefresh()
{
    // Without a ticket no further page may start now, and the pull on the footer requests nothing.
    if (const auto ticket = pages_.beginMore())
        getFavorites(*ticket);
}

void FollowingViewController::getFavorites(const KvrPagedLoad::Ticket& ticket)
{
    auto request = std::make_shared<GetFavoritesListRequest>(MySelfSingleton::sharedInstance().token(), std::to_string(ticket.page),
                                                             std::to_string(kPageSize));
    // Both callbacks hold the controller weakly, so a reply after the screen is gone does nothing.
    // The casts back are certain, as the pointer was taken from this object. The ticket is
    // captured by value and ties the reply to its own load, even if another has begun since.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<FollowingViewController&>(*self).pageArrived(ticket, done);
        },
        [weak, ticket](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                static_cast<FollowingViewController&>(*self).pages_.pageFailed(ticket);
        });
}

void FollowingViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // A refusal by the server closes the ticket just as a lost request does, but also shows
        // the server's message.
        pages_.pageFailed(ticket);
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kFollowingPageRefusedSeconds);
        return;
    }
    const auto users = FavoriteList(reply.result).favorites_list;
    // A result that is not an array counts as an empty page.
    const bool empty = !users.is_array() || users.empty();
    if (!pages_.pageArrived(ticket, empty))
        return; // a newer first-page load replaced this one
    // The old rows are cleared only once the new first page is accepted, so they stay on screen
    // during a refresh and survive a failed one.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    // The archive is written after the merge and so holds the whole list, not just this page. An
    // empty first page leaves an empty list and archives that too.
    append(users);
    archive();
    tableView_->reloadData();
}

void FollowingViewController::append(const nlohmann::json& users)
{
    // With A and B listed, a page of B and C adds only C. Rows added in this loop are compared
    // too, so a repeat within one page is also dropped. A user without a token cannot be compared
    // and is always added.
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(users)) {
        const bool listed = user->user_token && std::any_of(dataSource_.begin(), dataSource_.end(), [&](const Row& row) {
                                return row->user && row->user->user_token == user->user_token;
                            });
        if (!listed)
            dataSource_.push_back(std::make_shared<NearUsersListViewModel>(user));
    }
}

void FollowingViewController::archive() const
{
    // A failed write is only logged; the rows in memory stay as they are.
    if (ns::KeyedArchiver::archiveRootObject(dataSource_, archivePath()))
        KVR_LOGI("Following list archivered in path : {}", archivePath().string());
    else
        KVR_LOGE("Following list archivered failed , please find out what is wrong!");
}

// The tables.

const std::vector<FollowingViewController::Row>& FollowingViewController::rowsOf(const ui::TableView& table) const
{
    // Tables are compared by address. Until viewDidLoad has made the search controller, any table
    // gets the main list.
    const bool results = searchController_ && &table == searchController_->searchResultsTableView().get();
    return results ? searchResultDataSource_ : dataSource_;
}

long FollowingViewController::numberOfRows(ui::TableView& table, long) { return static_cast<long>(rowsOf(table).size()); }

std::shared_ptr<ui::TableViewCell> FollowingViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null both for an empty reuse queue and for a cell of another type; either way
    // a new cell is made.
    auto cell = std::dynamic_pointer_cast<NearUsersTableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<NearUsersTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    cell->separatorInset = ui::EdgeInsets{};
    const auto& rows = rowsOf(table);
    // The lists can be cleared between the count and the drawing, so the index is checked again
    // here.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size())
        cell->configWithNearUsersListViewModel(*rows[static_cast<std::size_t>(path.row)]);
    return cell;
}

void FollowingViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto& rows = rowsOf(table);
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size()) {
        // A row may lack its user; the profile screen is then opened with no token.
        const auto& user = rows[static_cast<std::size_t>(path.row)]->user;
        if (auto* navigation = navigationController())
            navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(user ? user->user_token : std::nullopt), true);
    }
    // Runs for an index out of range as well, so the highlight does not stay.
    table.deselectRow(path, true);
}

// Searching.

bool FollowingViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString)
{
    // Cleared before the empty check, so deleting the typed text also empties the results. Every
    // path returns true to have the table redrawn.
    searchResultDataSource_.clear();
    if (searchString.empty())
        return true;
    // A match may start anywhere in the name. The results share their row objects with the main
    // list.
    for (const auto& row : dataSource_)
        if (row->nickNameText && row->nickNameText->find(searchString) != std::string::npos)
            searchResultDataSource_.push_back(row);
    return true;
}

void FollowingViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    // Only the server search trims the text; the filter while typing takes it as it stands.
    const auto keyword = trimmedKeyword(bar.text());
    if (keyword.empty())
        return;
    // The filtered rows are taken away at once, so they are not mistaken for the server's answer
    // while it is on its way.
    searchResultDataSource_.clear();
    searchController_->searchResultsTableView()->reloadData();
    auto request = std::make_shared<SearchFollowingUserRequest>(MySelfSingleton::sharedInstance().token(), keyword);
    request->start(ui::weakCall(this, &FollowingViewController::searchArrived), [](const std::shared_ptr<net::Request>&) {});
}

void FollowingViewController::searchArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kFollowingSearchRefusedSeconds);
        return;
    }
    // Cleared a second time because typing may have refilled the list since the request left.
    // These rows bypass append, so they are not checked for repeats.
    searchResultDataSource_.clear();
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(reply.result))
        searchResultDataSource_.push_back(std::make_shared<NearUsersListViewModel>(user));
    searchController_->searchResultsTableView()->reloadData();
}

} // namespace kvr

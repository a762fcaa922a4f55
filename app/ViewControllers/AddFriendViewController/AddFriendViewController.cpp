/*
 * Serves two tables from one controller: the screen's own list of recommended users and the
 * results table of the search display. The table callbacks learn from isResults and rowsOf which
 * list the asking table shows. Recommended users are requested when the screen appears, search
 * results when the search button is pressed, and both replies become rows through addFriendRowsOf.
 * noSearchResult_ separates a search that found no one from one not yet made, so it has to be set
 * before the results table reloads.
 */
#include "ViewControllers/AddFriendViewController/AddFriendViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AddFriendViewController/AddFriendTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/ContactSearchBar/ContactSearchBar.h"
#include "Views/ContactSectionHeader/ContactSectionHeader.h"

#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kAddFriendRefusedSeconds = 0.5;

// Both callers make sure that the reply holds an array before they pass it in.
std::vector<AddFriendViewController::Row> addFriendRowsOf(const nlohmann::json& users)
{
    std::vector<AddFriendViewController::Row> rows;
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(users))
        rows.push_back(std::make_shared<AddFriendViewModel>(user));
    return rows;
}

} // namespace

AddFriendViewController::AddFriendViewController() = default;

AddFriendViewController::~AddFriendViewController() = default;

// Load.

void AddFriendViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("AddFriend"));
    buildViews();
    // Clears the loaded flag, so the first viewDidAppear requests the recommended users.
    readySource();
    tableView_->reloadData();
}

void AddFriendViewController::buildViews()
{
    // The search bar and the table get the screen through this weak pointer, so the views it owns
    // do not own it in return. shared_from_this() requires that a shared_ptr already holds the
    // screen.
    const std::weak_ptr<AddFriendViewController> self = std::static_pointer_cast<AddFriendViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->separatorInset = ui::EdgeInsets{};
    view()->addSubview(tableView_);

    searchBar_ = makeContactSearchBar(view()->bounds().width(), "搜索昵称/手机号", ui::Color::whiteColor());
    searchBar_->delegate = self;
    tableView_->setTableHeaderView(searchBar_);

    // Created before the table gets its data source, since the callbacks that follow tell the two
    // tables apart through searchController_.
    searchController_ = makeContactSearchDisplay(searchBar_, *this);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

void AddFriendViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    searchController_->setActive(true);
    searchBar_->becomeFirstResponder();
    if (!isLoadData_)
        tableViewHeaderRefresh();
}

// Recommended users.

void AddFriendViewController::tableViewHeaderRefresh()
{
    auto request = std::make_shared<GetRecommendUsersRequest>(MySelfSingleton::sharedInstance().token(), "0", "20");
    // The empty failure handler leaves isLoadData_ false, and that alone makes the next appearance
    // ask again.
    request->start(ui::weakCall(this, &AddFriendViewController::recommendedArrived), [](const std::shared_ptr<net::Request>&) {});
}

void AddFriendViewController::recommendedArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A refused reply, or one without a list, keeps the present rows and also leaves the flag
    // false.
    if (!reply.succeeded() || !reply.result.is_array())
        return;
    // Set even when the list is empty, so an empty answer counts as loaded and is not requested
    // again.
    isLoadData_ = true;
    dataSource_ = addFriendRowsOf(reply.result);
    tableView_->reloadData();
}

// Searching.

void AddFriendViewController::searchBarTextDidBeginEditing(ui::SearchBar&)
{
    // Reset before the reload below, because numberOfSections picks the look of the empty table
    // from it.
    noSearchResult_ = false;
    searchedDataSource_.clear();
    searchController_->reloadResults();
}

void AddFriendViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    if (bar.text().empty())
        return;
    auto request = std::make_shared<SearchUserRequest>(MySelfSingleton::sharedInstance().token(), bar.text(), "0");
    // Put up before the request starts, so that whichever handler runs finds it there to hide.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start(ui::weakCall(this, &AddFriendViewController::searchArrived), ui::weakCall(this, &AddFriendViewController::searchFailed));
}

void AddFriendViewController::searchArrived(const std::shared_ptr<net::Request>& request)
{
    // Hidden before anything else, so that no early return leaves the indicator up. Done after the
    // refusal message, it would remove that message as well.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kAddFriendRefusedSeconds);
        return;
    }
    if (!reply.result.is_array())
        return; // no list: the results stay
    // An empty list is a valid answer: it sets noSearchResult_, and the reload then shows the text
    // for no results.
    searchedDataSource_ = addFriendRowsOf(reply.result);
    noSearchResult_ = searchedDataSource_.empty();
    searchController_->reloadResults();
}

// Only the indicator goes; the results and noSearchResult_ stay as they were.
void AddFriendViewController::searchFailed(const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*view(), true); }

// The tables.

bool AddFriendViewController::isResults(const ui::TableView& table) const
{
    // Tables are compared by address. Until the search display exists, every table counts as the
    // screen's own.
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

// Returns a reference to the member list, so it must not be kept past the next reply or edit,
// which change that list.
const std::vector<AddFriendViewController::Row>& AddFriendViewController::rowsOf(const ui::TableView& table) const
{
    return isResults(table) ? searchedDataSource_ : dataSource_;
}

void AddFriendViewController::showEmptyResultsLook(ui::TableView& results) const
{
    // The search display puts its own "no results" label inside the results table. It is found by
    // type among the subviews and gets an empty text as long as no search has come back empty.
    for (const auto& subview : results.subviews())
        if (const auto label = std::dynamic_pointer_cast<ui::Label>(subview))
            label->setText(noSearchResult_ ? "无结果" : "");
    results.setBackgroundColor(noSearchResult_ ? ui::Color::white(0.973) : ui::Color::blackColor().withAlpha(0.3));
}

// A reload asks for the sections first, which makes this the place to set the background of the
// results table. An empty table still reports one section.
long AddFriendViewController::numberOfSections(ui::TableView& table)
{
    if (isResults(table)) {
        if (searchedDataSource_.empty())
            showEmptyResultsLook(table);
        else
            table.setBackgroundColor(ui::Color::white(0.973));
    }
    return 1;
}

long AddFriendViewController::numberOfRows(ui::TableView& table, long) { return static_cast<long>(rowsOf(table).size()); }

std::shared_ptr<ui::TableViewCell> AddFriendViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<AddFriendTableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<AddFriendTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    cell->separatorInset = ui::EdgeInsets{};
    const auto& rows = rowsOf(table);
    // A row beyond the list gets a cell that is not filled, rather than an access past the end.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size())
        cell->configWithAddFriendViewModel(*rows[static_cast<std::size_t>(path.row)]);
    return cell;
}

std::optional<double> AddFriendViewController::heightForHeader(ui::TableView& table, long)
{
    // For double, min() is the smallest positive normal value, about 2.2e-308, and not a negative
    // number. The header has practically no height without being exactly zero.
    if (isResults(table))
        return std::numeric_limits<double>::min();
    // The same emptiness test decides in viewForHeader whether there is a title, so space and
    // title come and go together.
    return dataSource_.empty() ? 0 : kContactTitledHeaderHeight;
}

std::shared_ptr<ui::View> AddFriendViewController::viewForHeader(ui::TableView& table, long)
{
    if (isResults(table) || dataSource_.empty())
        return nullptr;
    return contactTitledHeader("推荐大神", table.bounds().width(), 0);
}

void AddFriendViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto& rows = rowsOf(table);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size())
        return;
    if (auto* navigation = navigationController()) {
        // A row without a user still opens the profile screen, but with no token.
        const auto& user = rows[static_cast<std::size_t>(path.row)]->user;
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(user ? user->user_token : std::nullopt), true);
    }
}

} // namespace kvr

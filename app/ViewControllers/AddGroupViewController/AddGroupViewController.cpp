/*
 * Searches groups by keyword and lists the matches in the results table; the screen's own table
 * has no rows. The search button stores the text in keyword_ and runs the same load as a pull on
 * the results, so a pull repeats the last search. A successful reply refills groupArray_, from
 * which the table callbacks read. Success, refusal and failure all finish in endRefreshing, which
 * closes the header if it is open.
 */
#include "ViewControllers/AddGroupViewController/AddGroupViewController.h"

#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NearGroupsTableViewCell/NearGroupsTableViewCell.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

void AddGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("AddGroup"));
    auto table = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    table->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    table->setBackgroundColor(ui::Color::white(0.973));
    table->separatorColor = ui::Color::white(0.898);
    table->separatorInset = ui::EdgeInsets{};
    table->setSectionIndexBackgroundColor(ui::Color::clearColor());
    table->setTableFooterView(std::make_shared<ui::Label>(ui::Rect{0, 0, 100, 50}));
    // Has to come before searchController() is used below, as it sets up the search for this
    // table.
    setUpSearch(table, "搜索群组关键字", nullptr);
    const auto& results = searchController().searchResultsTableView();
    results->separatorInset = ui::EdgeInsets{};
    // The header sits on the results table because only that one lists groups that a pull could
    // renew.
    results->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &AddGroupViewController::tableViewHeaderRefresh));
}

// Searching.

void AddGroupViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar)
{
    // The base class handles the event first, then the former matches are dropped. keyword_
    // survives, so a pull made before the next search still repeats the previous one.
    KvrSearchScreen::searchBarTextDidBeginEditing(bar);
    groupArray_.clear();
    searchController().reloadResults();
}

void AddGroupViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    if (bar.text().empty())
        return;
    // Stored apart from the bar, whose text may change without being submitted. After a search for
    // "chess", typing "go" and pulling still asks for "chess".
    keyword_ = bar.text();
    tableViewHeaderRefresh();
}

void AddGroupViewController::tableViewHeaderRefresh()
{
    // Before the first search there is nothing to ask for, but a pull has already set the header
    // refreshing, so it is closed straight away.
    if (!keyword_)
        return endRefreshing();
    auto request = std::make_shared<SearchGroupRequest>(MySelfSingleton::sharedInstance().token(), keyword_, "0", kPageSize);
    request->start(ui::weakCall(this, &AddGroupViewController::groupsArrived), ui::weakAction(this, &AddGroupViewController::endRefreshing));
}

void AddGroupViewController::groupsArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A refused reply skips this block and keeps the groups already listed.
    if (reply.succeeded()) {
        groupArray_.clear();
        for (auto& group : KvrModelMapper::modelsFromJson<Group>(reply.result))
            groupArray_.push_back(std::make_shared<NearGroupsListViewModel>(std::move(group)));
        // Set before the reload, so that the results table is redrawn with the outcome of this
        // search.
        noSearchResult_ = groupArray_.empty();
        searchController().reloadResults();
    }
    // Reached after a refusal too; without it the header would go on spinning.
    endRefreshing();
}

void AddGroupViewController::endRefreshing()
{
    // The search button starts the same load without a pull, so the header may not be refreshing
    // when the reply comes.
    if (const auto& header = searchController().searchResultsTableView()->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// The tables.

long AddGroupViewController::numberOfRows(ui::TableView& table, long)
{
    // Zero rows for the screen's own table means that cellForRow is asked only about results and
    // can index groupArray_ without checking the table.
    return isResults(table) ? static_cast<long>(groupArray_.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> AddGroupViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<NearGroupsTableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<NearGroupsTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    // at() throws for a row outside the list instead of reading past its end.
    const auto& row = *groupArray_.at(static_cast<std::size_t>(path.row));
    cell->setAvatar(row.imageUrl);
    // Every label is set on each use, since a dequeued cell still carries the texts of the group
    // it showed before.
    cell->groupDistanceLabel()->setText(row.distanceText);
    cell->groupNameLabel()->setText(row.nameText);
    cell->groupMemberInfoLabel()->setText(row.memberCountInfoText);
    cell->groupPositionNameLabel()->setText(row.positionNameText);
    cell->groupTagLabel()->setText(row.gameNameText);
    cell->separatorInset = ui::EdgeInsets{};
    cell->setNeedsLayout();
    return cell;
}

std::optional<double> AddGroupViewController::heightForRow(ui::TableView&, ui::IndexPath) { return NearGroupsTableViewCell::kRowHeight; }

void AddGroupViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The range test protects the unchecked index below, and a negative row is caught before the
    // cast would make it a huge number.
    if (!isResults(table) || path.row < 0 || static_cast<std::size_t>(path.row) >= groupArray_.size())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(GroupDetailViewController::initWithGroup(groupArray_[static_cast<std::size_t>(path.row)]->group), true);
}

} // namespace kvr

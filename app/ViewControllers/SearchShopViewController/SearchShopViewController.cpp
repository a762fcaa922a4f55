/*
 * Runs a paged store search and shows the answers in the results table. The search button stores
 * the keyword and resets the pager, then getBuyerOrderList takes a ticket from the pager and sends
 * the request. The answer brings the ticket back through pageArrived or pageFailed, and its kind
 * tells a first page from a further one. Load-more enters at getBuyerOrderList too, so the pager's
 * index alone decides which page is asked for.
 */
#include "ViewControllers/SearchShopViewController/SearchShopViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/StoreListPage.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "Views/ForthwithPlaceholderTableViewCell/ForthwithPlaceholderTableViewCell.h"
#include "Views/KvrPagedLoad/KvrPagedRequest.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kSearchShopHudSeconds = 0.5;
constexpr const char* kSearchShopNoCityText = "请开启定位服务来搜索哦";
constexpr const char* kSearchShopNothingFoundText = "没有查询到相关门店";

/// The id of the first city or district of the store city cache named like its GPS city.
std::optional<std::string> gpsCityIdOfStoreCities()
{
    const auto cache = KvrNestCacheManager::defaultManager().getVURNCityCache();
    // Returning here means an unset GPS name is never compared with the names in the list.
    if (!cache.gpsCityName)
        return std::nullopt;
    // Null entries are skipped, and the first match ends the loop even if the name occurs again
    // further down.
    for (const auto& city : cache.cityAndDistrictList)
        if (city && city->name == cache.gpsCityName)
            return city->id;
    return std::nullopt;
}

} // namespace

void SearchShopViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("搜索");
    automaticallyAdjustsScrollViewInsets = false;
    view()->setBackgroundColor(ui::Color::whiteColor());
    auto table = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    table->showsVerticalScrollIndicator = false;
    table->separatorStyle = ui::TableViewSeparatorStyle::None;
    setUpSearch(table, "输入店铺名称", ui::weakAction(this, &SearchShopViewController::getMoreShopList));
    // The results table is reached through the search controller, so this follows setUpSearch.
    pages_.attach(*searchController().searchResultsTableView());
    // Read once per screen: a city located later does not reach cityId_ while this screen lives.
    cityId_ = gpsCityIdOfStoreCities();
}

void SearchShopViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // The table lies between the layout guides: 64 at the top and 0 at the bottom of a view 568
    // high leave 504.
    const double top = topLayoutGuideLength();
    tableView()->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top - bottomLayoutGuideLength())});
}

// ---- Searching ----

void SearchShopViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    if (bar.text().empty())
        return;
    keyWord_ = bar.text();
    pages_.invalidate();
    // The index becomes 0 - 1 = -1, which getBuyerOrderList takes as a search without a first
    // page. Otherwise the new keyword would go on at the old search's next page.
    pages_.resumeAfter(pages_.firstPage() - 1); // no page of this search yet
    getBuyerOrderList();
    bar.resignFirstResponder();
}

void SearchShopViewController::getBuyerOrderList()
{
    // Both early exits end the footer's refreshing, since a load-more that sends nothing gets no
    // answer that could stop the spinner.
    if (!cityId_ || zv::isNullOrEmpty(*cityId_)) {
        KvrNestUtility::showTextHudInView(view().get(), true, kSearchShopNoCityText, kSearchShopHudSeconds);
        endFooterRefreshing();
        return;
    }
    tableView()->separatorStyle = ui::TableViewSeparatorStyle::SingleLine;
    // A load-more can come before the first search, when keyWord_ has no value yet.
    if (!keyWord_ || keyWord_->empty()) {
        endFooterRefreshing();
        return;
    }
    // At index -1 a refresh ticket is taken, from 0 on a ticket for the next page. A load-more
    // after a first page that did not arrive therefore asks for the first page again.
    const bool firstPage = pages_.pageIndex() < pages_.firstPage();
    const auto next = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next)
        return;
    StoreListFilter search;
    search.type = "search";
    search.keyword = *keyWord_;
    search.cityId = *cityId_;
    // The position goes as the first page writes it, whatever the page.
    auto request = storeListRequest(search, next->page, StoreListCoordinates::Shortest);
    startPagedRequest(*request, *next, ui::weakCall(this, &SearchShopViewController::pageArrived),
                      ui::weakCall(this, &SearchShopViewController::pageFailed));
}

void SearchShopViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    const bool firstPage = ticket.kind == KvrPagedLoad::Kind::Refresh;
    // A first page may have been asked for by the footer, so its spinner stops here, before
    // takePage decides whether the answer counts.
    if (firstPage)
        endFooterRefreshing();
    const auto rows = pages_.takePage(ticket, reply, view().get(), kSearchShopHudSeconds);
    if (!rows)
        return;
    auto stores = storeViewModels(*rows);
    if (firstPage) {
        if (stores.empty())
            KvrNestUtility::showTextHudInView(view().get(), true, kSearchShopNothingFoundText, kSearchShopHudSeconds);
        searchedDataSource_.clear();
        // Only a first page sets this flag, so an empty further page does not turn existing
        // results into "nothing found".
        noSearchResult_ = stores.empty();
    }
    for (auto& store : stores)
        searchedDataSource_.push_back(std::move(store));
    searchController().reloadResults();
}

void SearchShopViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, long httpStatus)
{
    KVR_LOGW("a page of the store search did not load: HTTP {}", httpStatus);
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        endFooterRefreshing();
    // The pager gets the ticket back on failure too, as it keeps the state of the load.
    pages_.pageFailed(ticket);
}

void SearchShopViewController::endFooterRefreshing()
{
    const auto& footer = searchController().searchResultsTableView()->refreshFooter();
    // The check lets every exit call this, including searches started from the keyboard while the
    // footer is idle.
    if (footer && footer->isRefreshing())
        footer->endRefreshing();
}

// ---- The tables ----

long SearchShopViewController::numberOfRows(ui::TableView& table, long)
{
    // The controller answers for more than the results table; any other table gets no rows.
    return isResults(table) ? static_cast<long>(searchedDataSource_.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SearchShopViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ForthwithPlaceholderTableViewCell>(
        table.dequeueReusableCell(ForthwithPlaceholderTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<ForthwithPlaceholderTableViewCell>();
    // at() throws for a row beyond the results, so a change of searchedDataSource_ must be
    // followed by a reload, as in pageArrived.
    cell->configWithReserveModel(*searchedDataSource_.at(static_cast<size_t>(path.row)));
    return cell;
}

std::optional<double> SearchShopViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return ForthwithPlaceholderTableViewCell::kRowHeight;
}

std::optional<double> SearchShopViewController::heightForHeader(ui::TableView&, long)
{
    // For double, min() is the smallest positive normal value, about 2.2e-308, so the header is
    // invisible without being 0. In UIKit a grouped table takes 0 as a wish for the default
    // height.
    return std::numeric_limits<double>::min();
}

void SearchShopViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Deselecting comes before the range check, so the highlight goes even when no screen opens.
    table.deselectRow(path, true);
    if (!isResults(table) || path.row < 0 || static_cast<size_t>(path.row) >= searchedDataSource_.size())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<OccupySeatViewController>(searchedDataSource_[static_cast<size_t>(path.row)]),
                                       true);
}

} // namespace kvr

/*
 * Runs a paged store list in one table. Pull and footer both end in getBuyerOrderList, which takes
 * a ticket from pages_ and sends the request; pageArrived gives the ticket back with the reply and
 * turns accepted rows into view models. The table callbacks read dataSource_, so a change to it
 * must be followed by reloadData.
 */
#include "ViewControllers/OftenStoreViewController/OftenStoreViewController.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "Views/ForthwithPlaceholderTableViewCell/ForthwithPlaceholderTableViewCell.h"
#include "Views/KvrPagedLoad/KvrPagedRequest.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kOftenStoreRefusedSeconds = 1;

} // namespace

OftenStoreViewController::OftenStoreViewController() : pages_(0, KvrPagedLoad::OnEmptyPage::Advance) {}

void OftenStoreViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::whiteColor());
    tableView_->showsVerticalScrollIndicator = false;
    // shared_from_this needs a shared_ptr that already owns the screen, so the view must not load
    // from inside the constructor.
    const auto self = std::static_pointer_cast<OftenStoreViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &OftenStoreViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &OftenStoreViewController::tableViewFooterRefresh)));
    pages_.attach(*tableView_);
    // Comes last because the refresh leads to getBuyerOrderList, which relies on pages_ being
    // attached to the finished table.
    tableView_->refreshHeader()->beginRefreshing();
}

void OftenStoreViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - top});
}

void OftenStoreViewController::getBuyerOrderList(bool firstPage)
{
    // A refresh yields a ticket each time, while beginMore may yield none, and then no request is
    // sent.
    const auto next = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next)
        return;
    StoreListFilter often;
    often.type = "often";
    startPagedRequest(*storeListRequest(often, next->page), *next, this, &OftenStoreViewController::pageArrived,
                      &OftenStoreViewController::pages_);
}

void OftenStoreViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    // Without rows to take, the list and the table stay as they were.
    const auto rows = pages_.takePage(ticket, reply, view().get(), kOftenStoreRefusedSeconds);
    if (!rows)
        return;
    // Old rows are dropped here and not when the pull starts, so they stay on screen while the
    // request runs.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    for (auto& store : storeViewModels(*rows))
        dataSource_.push_back(std::move(store));
    tableView_->reloadData();
}

long OftenStoreViewController::numberOfRows(ui::TableView& table, long)
{
    // The placeholder picture is updated as a side effect of the table asking for its row count,
    // so reloadData is enough to refresh it.
    const auto count = static_cast<long>(dataSource_.size());
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, "jishizhanzuo", count);
    return count;
}

std::shared_ptr<ui::TableViewCell> OftenStoreViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ForthwithPlaceholderTableViewCell>(
        table.dequeueReusableCell(ForthwithPlaceholderTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<ForthwithPlaceholderTableViewCell>();
    cell->configWithReserveModel(*dataSource_.at(static_cast<std::size_t>(path.row)));
    table.separatorColor = ui::Color::white(0.898);
    return cell;
}

std::optional<double> OftenStoreViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return dataSource_.empty() ? 0 : ForthwithPlaceholderTableViewCell::kRowHeight;
}

void OftenStoreViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Guards against a tap on a row the list no longer has: with 3 stores, row 3 is ignored.
    if (static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<OccupySeatViewController>(dataSource_[static_cast<std::size_t>(path.row)]), true);
}

} // namespace kvr

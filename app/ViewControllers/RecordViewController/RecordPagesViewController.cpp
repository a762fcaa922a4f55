/*
 * Runs a paged table whose content a subclass supplies. loadPage takes a ticket from pages_, lets
 * pageRequest build the request and sends the ticket along to the reply; pageReplied then hands
 * accepted rows to takeRows and reloads, and the table reads them back through rowCount and
 * fillCell. The rows themselves live in the subclass, while the paging state stays here in pages_.
 */
#include "ViewControllers/RecordViewController/RecordPagesViewController.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/RechargeRecordTableViewCell/RechargeRecordTableViewCell.h"

#include "foundation/Log.h"
#include "net/Request.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {

void RecordPagesViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    std::weak_ptr<RecordPagesViewController> self = std::static_pointer_cast<RecordPagesViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->registerCellClass<RechargeRecordTableViewCell>(RechargeRecordTableViewCell::kReuseIdentifier);
    view()->addSubview(tableView_);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &RecordPagesViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &RecordPagesViewController::tableViewFooterRefresh)));
    // No load starts here. The subclass begins the first refresh after calling this method, as
    // RecordViewController does.
    pages_.attach(*tableView_);
}

// ---- Pages ----

void RecordPagesViewController::tableViewHeaderRefresh() { loadPage(true); }

void RecordPagesViewController::tableViewFooterRefresh() { loadPage(false); }

void RecordPagesViewController::restartFromFirstPage()
{
    // Invalidating comes first, so that a reply still under way no longer counts when the header
    // asks for a new ticket. The table must exist by now, so this may be called only after
    // viewDidLoad.
    pages_.invalidate();
    if (const auto& header = tableView_->refreshHeader())
        header->beginRefreshing();
}

void RecordPagesViewController::loadPage(bool refresh)
{
    const auto next = refresh ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next)
        return; // no further page while the first one reloads
    const auto ticket = *next;
    // A reply is unpacked into a KvrResult before it is passed on; a failure passes on just its
    // HTTP status for the log. The ticket goes with both.
    pageRequest(std::to_string(ticket.page))
        ->start([replied = ui::weakCall(this, &RecordPagesViewController::pageReplied),
                 ticket](const std::shared_ptr<net::Request>& done) { replied(ticket, KvrResult::of(*done)); },
                [failed = ui::weakCall(this, &RecordPagesViewController::pageFailed),
                 ticket](const std::shared_ptr<net::Request>& done) { failed(ticket, done->responseStatusCode()); });
}

void RecordPagesViewController::pageReplied(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    // takePage also receives the view and the display time it needs for the message of a refused
    // page. When it returns nothing, neither the rows nor the table change.
    const auto rows = pages_.takePage(ticket, reply, view().get(), kRefusedSeconds);
    if (!rows)
        return;
    // The subclass must hold the new rows before reloadData, because the table then asks for
    // rowCount again.
    takeRows(*rows, ticket.kind == KvrPagedLoad::Kind::Refresh);
    tableView_->reloadData();
}

void RecordPagesViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, int status)
{
    KVR_LOGW("a page of records did not load: HTTP {}", status);
    pages_.pageFailed(ticket);
}

// ---- The table ----

long RecordPagesViewController::numberOfRows(ui::TableView& table, long)
{
    const auto count = static_cast<long>(rowCount());
    // The picture is updated whenever the table asks for its row count, so a reload is what brings
    // it up or takes it away.
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, kEmptyImage, count);
    return count;
}

std::shared_ptr<ui::TableViewCell> RecordPagesViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<RechargeRecordTableViewCell>(
        table.dequeueReusableCell(RechargeRecordTableViewCell::kReuseIdentifier, path));
    cell->separatorInset = {};
    // fillCell expects a configured cell, so config() runs first, on reused cells as well as new
    // ones.
    cell->config();
    fillCell(*cell, static_cast<size_t>(path.row));
    return cell;
}

std::optional<double> RecordPagesViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return rowCount() == 0 ? 0 : kRecordRowHeight;
}

std::optional<double> RecordPagesViewController::heightForHeader(ui::TableView&, long)
{
    // This is the smallest normal positive double, about 2.2e-308, and not a negative number. It
    // gives the header no visible height yet stays above 0, which a grouped table in UIKit takes
    // as a request for the default height.
    return std::numeric_limits<double>::min();
}

void RecordPagesViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) { table.deselectRow(path, true); }

} // namespace kvr

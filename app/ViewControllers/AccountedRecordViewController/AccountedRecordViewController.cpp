/*
 * Turns pulls and end-of-list scrolls into paged requests, and the replies into table rows. Both
 * refresh actions go through getBuyerOrderList, which takes a ticket from pages_ and sends it
 * along with the request; pageArrived then hands the ticket back to pages_ with the outcome. The
 * rows in dataSource_ change only after pages_ has accepted that ticket. viewDidLoad has to attach
 * the table to pages_ before it starts the header, because the header's refresh is the first load.
 */
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/StoreRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordTableViewCell.h"
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"
#include "Views/KvrPagedLoad/KvrPagedRequest.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <string>

namespace kvr {
namespace {

constexpr char kRecordsPageSize[] = "20";

/// The records of a "GetReserveList" page: "result"."reserve_list" when it is a list, else none.
nlohmann::json recordsOfPage(const nlohmann::json& result)
{
    // The object test comes first because value() throws on JSON that is not an object. A
    // "reserve_list" that is present but null passes through value() unchanged, and the array test
    // below turns it into an empty list.
    const auto list = result.is_object() ? result.value("reserve_list", nlohmann::json()) : nlohmann::json();
    return list.is_array() ? list : nlohmann::json::array();
}

} // namespace

AccountedRecordViewController::AccountedRecordViewController() : pages_(0, KvrPagedLoad::OnEmptyPage::Advance) {}

void AccountedRecordViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("Accounted for a record"));
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::whiteColor());
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    // shared_from_this() needs a shared_ptr that already owns the screen, so this setup cannot
    // move into the constructor.
    const auto self = std::static_pointer_cast<AccountedRecordViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &AccountedRecordViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &AccountedRecordViewController::tableViewFooterRefresh)));
    pages_.attach(*tableView_);
    tableView_->refreshHeader()->beginRefreshing();
}

void AccountedRecordViewController::getClientRefreshData()
{
    // A push can come before the view has loaded, when there is no table yet. Nothing is lost
    // then, as viewDidLoad starts a refresh itself.
    if (tableView_)
        tableView_->refreshHeader()->beginRefreshing();
}

void AccountedRecordViewController::getBuyerOrderList(bool firstPage)
{
    // A refresh yields a ticket in every case, while beginMore() may yield none, and then no
    // request is sent. Wrapping the first in std::optional gives both branches one type.
    const auto next = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next)
        return;
    auto request = std::make_shared<GetReserveListRequest>(MySelfSingleton::sharedInstance().token(), std::to_string(next->page),
                                                           kRecordsPageSize);
    startPagedRequest(*request, *next, this, &AccountedRecordViewController::pageArrived, &AccountedRecordViewController::pages_);
}

void AccountedRecordViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        pages_.pageFailed(ticket);
        return;
    }
    // Parsed before pages_ is asked, since it must be told whether the page was empty.
    const auto records = KvrModelMapper::modelsFromJson<Reserve>(recordsOfPage(reply.result));
    if (!pages_.pageArrived(ticket, records.empty()))
        return;
    // The old rows stay on screen until the new first page is accepted. With 40 rows shown, a
    // refresh bringing 20 leaves 20, while a further page of 20 makes 60.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    for (const auto& record : records)
        dataSource_.push_back(std::make_shared<ReserveViewModel>(record));
    tableView_->reloadData();
}

std::shared_ptr<ui::TableViewCell> AccountedRecordViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<AccountedRecordTableViewCell>(table.dequeueReusableCell(AccountedRecordTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<AccountedRecordTableViewCell>();
    cell->configWithReserveViewModel(*dataSource_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> AccountedRecordViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return AccountedRecordTableViewCell::kRowHeight;
}

void AccountedRecordViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // A negative row becomes a huge number in the cast, so the size test turns it away too.
    if (dataSource_.empty() || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    // Held weakly, so the detail screen that keeps this callback does not keep the list alive;
    // once the list is gone the call does nothing.
    const auto refresh = [weak = weak_from_this()] {
        if (auto screen = std::static_pointer_cast<AccountedRecordViewController>(weak.lock()))
            screen->getClientRefreshData();
    };
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<PlaceDetailedViewController>(dataSource_[static_cast<std::size_t>(path.row)], refresh, refresh), true);
}

} // namespace kvr

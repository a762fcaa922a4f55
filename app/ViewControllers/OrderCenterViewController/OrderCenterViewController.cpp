// The buyer's order centre: its views, the archive, the paged loads and the table.
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/OrderViews/OrderCenterTableViewCell.h"
#include "Views/OrderViews/OrderListTable.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr const char* kOrderListArchive = ".orderListArchiver";
constexpr double kOrderCentreRefusedSeconds = 1;
constexpr double kOrderCentreSectionGap = 8;
// For double, min() is the smallest positive normal value, about 2.2e-308, not the most negative
// one: a height that is invisible yet not exactly 0.
const double kOrderCentreNoHeight = std::numeric_limits<double>::min();

} // namespace

OrderCenterViewController::OrderCenterViewController() = default;

OrderCenterViewController::~OrderCenterViewController() = default;

// Works once a shared_ptr owns the screen; calling it from the constructor would throw
// bad_weak_ptr.
std::shared_ptr<OrderCenterViewController> OrderCenterViewController::self()
{
    return std::static_pointer_cast<OrderCenterViewController>(shared_from_this());
}

std::filesystem::path OrderCenterViewController::archivePath() { return ns::DataRoot::documents() / kOrderListArchive; }

// ---- Load ----

void OrderCenterViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    buildViews();
    setTitle(localizedString("Invite Record"));
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kBuyerOrder);
    navigationItem().setRightBarButtonItem(
        orderlist::filterItem(orderState_, ui::weakAction(this, &OrderCenterViewController::filterButtonAction)));
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &OrderCenterViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &OrderCenterViewController::tableViewFooterRefresh)));
    pages_.attach(*tableView_);
    // Runs before refresh() so that the saved rows fill the table while the first page is on its
    // way; that page then replaces them in takePage.
    restoreArchive();
    orderRedEnvelope_ = OrderRedEnvelopeHost::create();
    refresh();
}

void OrderCenterViewController::buildViews() { tableView_ = orderlist::installOrderTable(*this); }

void OrderCenterViewController::restoreArchive()
{
    // With an error code, a failed check returns false instead of throwing and is handled like an
    // absent file.
    std::error_code error;
    if (!std::filesystem::exists(archivePath(), error)) {
        KVR_LOGI("no order list archived yet");
        return;
    }
    auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Row>>(archivePath());
    if (!rows)
        return; // damaged or not a list: logged by the archiver
    // cellForRow and heightForRow use rows without a null check, so null entries must go before
    // the list is taken over.
    std::erase(*rows, nullptr);
    dataSource_ = std::move(*rows);
    tableView_->reloadData();
}

void OrderCenterViewController::archive() const
{
    // Writes the whole list, not just the latest page. A failure is logged and leaves the rows in
    // memory untouched.
    if (ns::KeyedArchiver::archiveRootObject(dataSource_, archivePath()))
        KVR_LOGI("Order List archivered in path : {}", archivePath().string());
    else
        KVR_LOGE("Order List archivered failed , please find out what is wrong!");
}

// ---- Loads ----

void OrderCenterViewController::refresh()
{
    // No request is made here: the header's action leads to tableViewHeaderRefresh, which takes
    // the ticket. Without a header nothing loads.
    if (const auto& header = tableView_->refreshHeader())
        header->beginRefreshing();
}

void OrderCenterViewController::tableViewHeaderRefresh() { getBuyerOrderList(pages_.beginRefresh()); }

void OrderCenterViewController::tableViewFooterRefresh()
{
    // No ticket means no further page may be asked for now, and the call ends without a request.
    if (const auto ticket = pages_.beginMore())
        getBuyerOrderList(*ticket);
}

void OrderCenterViewController::getBuyerOrderList(const KvrPagedLoad::Ticket& ticket)
{
    auto request = std::make_shared<GetBuyerOrderListRequest>(MySelfSingleton::sharedInstance().token(),
                                                              orderlist::orderStatusValue(orderState_), std::to_string(ticket.page),
                                                              std::to_string(kPageSize));
    // The request may finish after the screen is gone, so both callbacks hold it weakly and drop a
    // late result. They also carry the ticket, which lets pages_ tell which load the result
    // belongs to.
    const std::weak_ptr<OrderCenterViewController> weak = self();
    request->start(
        [weak, ticket](const std::shared_ptr<net::Request>& finished) {
            if (const auto screen = weak.lock())
                screen->takePage(ticket, KvrResult::of(*finished));
        },
        [weak, ticket](const std::shared_ptr<net::Request>&) {
            if (const auto screen = weak.lock())
                screen->pages_.pageFailed(ticket);
        });
}

// Settles the ticket with pages_ first and touches the rows afterwards. A refused reply ends
// through pageFailed; a successful one must be accepted by pageArrived before rows change, the
// archive is written and the table reloads.
void OrderCenterViewController::takePage(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        // Read before pageFailed, which may change what isCurrent answers. The message is shown
        // for the current load; a replaced one is refused silently.
        const bool current = pages_.isCurrent(ticket);
        pages_.pageFailed(ticket);
        if (current)
            KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderCentreRefusedSeconds);
        return;
    }
    // value() throws on anything but an object, hence the check. A missing or non-array
    // "order_list" ends up as an empty page, not as a failure.
    const auto list = reply.result.is_object() ? reply.result.value("order_list", nlohmann::json()) : nlohmann::json();
    const auto orders = list.is_array() ? KvrModelMapper::modelsFromJson<PlayOrder>(list) : std::vector<std::shared_ptr<PlayOrder>>();
    if (!pages_.pageArrived(ticket, orders.empty()))
        return; // a refresh or a filter change replaced this load
    // A refresh starts the list anew, while any other page goes behind the rows already there: 20
    // rows and a page of 20 give 40.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    for (const auto& order : orders)
        dataSource_.push_back(std::make_shared<PlayOrderViewModel>(order, true));
    archive();
    tableView_->reloadData();
}

// ---- The table ----

long OrderCenterViewController::numberOfSections(ui::TableView& table)
{
    // Each order is a section holding one row, so callbacks index dataSource_ by path.section: the
    // third card is section 2, row 0.
    const auto count = static_cast<long>(dataSource_.size());
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, kEmptyImage, count);
    return count;
}

std::shared_ptr<ui::TableViewCell> OrderCenterViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<OrderCenterTableViewCell>(table.dequeueReusableCell(OrderCenterTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<OrderCenterTableViewCell>();
    const auto row = dataSource_.at(static_cast<size_t>(path.section));
    cell->configWithPlayOrderViewModel(row);
    const std::weak_ptr<OrderCenterViewController> weak = self();
    // Turns a member function into a button callback for this card. The callback shares ownership
    // of the row, so it still acts on the same order after the list is reloaded, and holds the
    // screen weakly, since the screen owns the table and a strong reference could form a cycle.
    const auto onRow = [weak, row](void (OrderCenterViewController::*action)(const Row&)) {
        return [weak, row, action] {
            if (const auto screen = weak.lock())
                ((*screen).*action)(row);
        };
    };
    // The blocks are set on each pass because a reused cell would otherwise act on the order it
    // showed before.
    cell->setShensuOrderActionBlock(onRow(&OrderCenterViewController::shensuOrder));
    cell->setAgainOrderActionBlock(onRow(&OrderCenterViewController::againOrder));
    cell->setFinishOrderActionBlock(onRow(&OrderCenterViewController::finishOrder));
    cell->setRateOrderActionBlock(onRow(&OrderCenterViewController::rateOrder));
    return cell;
}

std::optional<double> OrderCenterViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& row = *dataSource_.at(static_cast<size_t>(path.section));
    const bool free = row.playOrder && row.playOrder->is_free == "1";
    // The condition groups as (god named and not free) ? price height : plain height. A named god
    // with is_free "1" gets the plain height, and with "0" the price height; a row without a
    // playOrder counts as not free.
    return !row.godName.value_or("").empty() && !free ? row.orderCenerPriceTableViewCellHeight
                                                       : row.orderCenerTableViewCellHeight;
}

std::optional<double> OrderCenterViewController::heightForHeader(ui::TableView&, long)
{
    return dataSource_.empty() ? kOrderCentreNoHeight : kOrderCentreSectionGap;
}

std::optional<double> OrderCenterViewController::heightForFooter(ui::TableView&, long) { return kOrderCentreNoHeight; }

} // namespace kvr

// The god's received orders: views, paged loads, the table, the row buttons and the taps.
#include "ViewControllers/GodOrderListViewController/GodOrderListViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/OrderViews/OrderCenterTableViewCell.h"
#include "Views/OrderViews/OrderListTable.h"

#include "foundation/TextValue.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

constexpr double kGodListRefusedSeconds = 1;
constexpr double kGodListDecisionSeconds = 0.5;
constexpr double kGodListSectionGap = 8;
// The smallest positive normal double: no visible space, yet still greater than zero.
const double kGodListNoHeight = std::numeric_limits<double>::min();

int godListNumber(const std::optional<std::string>& text) { return ns::TextValue::intValue(text.value_or("")); }

} // namespace

// shared_from_this needs an owning shared_ptr, so this must not be called from the constructor.
std::shared_ptr<GodOrderListViewController> GodOrderListViewController::self()
{
    return std::static_pointer_cast<GodOrderListViewController>(shared_from_this());
}

// ---- Load ----

void GodOrderListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Order History"));
    // The views come first: tableView_ is empty until buildViews has run, and the lines below hang
    // the refresh header, the footer and the pager on it.
    buildViews();
    navigationItem().setRightBarButtonItem(
        orderlist::filterItem(orderState_, ui::weakAction(this, &GodOrderListViewController::filterBarButtonItemAction)));
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &GodOrderListViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &GodOrderListViewController::tableViewFooterRefresh)));
    pages_.attach(*tableView_);
    // The first load goes through the refresh header, so it has to follow the header's
    // installation.
    refresh();
}

void GodOrderListViewController::buildViews() { tableView_ = orderlist::installOrderTable(*this); }

void GodOrderListViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The remembered row is taken and cleared in one step, so one tap leads to one redraw on
    // return. The first appearance finds nothing and stops.
    const auto selected = std::exchange(selectedIndex_, std::nullopt);
    if (!selected)
        return;
    // Only a row on screen needs the redraw; another one is configured by cellForRow when it
    // scrolls into view. An index the table no longer has is not among the visible ones either.
    const auto visible = tableView_->indexPathsForVisibleRows();
    if (std::find(visible.begin(), visible.end(), *selected) == visible.end())
        return;
    tableView_->beginUpdates();
    tableView_->reloadRows({*selected}, ui::TableViewRowAnimation::None);
    tableView_->endUpdates();
}

// ---- Loads ----

void GodOrderListViewController::refresh()
{
    // This only starts the header, whose target tableViewHeaderRefresh then asks for the first
    // page. Without a header nothing is loaded.
    if (const auto& header = tableView_->refreshHeader())
        header->beginRefreshing();
}

void GodOrderListViewController::tableViewHeaderRefresh() { getSellerOrderListShouldHeaderRefresh(true); }

void GodOrderListViewController::tableViewFooterRefresh() { getSellerOrderListShouldHeaderRefresh(false); }

void GodOrderListViewController::getSellerOrderListShouldHeaderRefresh(bool headerRefresh)
{
    // A refresh gets a ticket every time, while a load-more may get none; the wrapping in optional
    // gives both arms one type. The ticket travels with the request, so pages_ can tell which load
    // a reply or failure belongs to.
    const auto next = headerRefresh ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next)
        return; // no further page while the first one reloads
    const auto ticket = *next;
    auto request = std::make_shared<GetSellerOrderListRequest>(MySelfSingleton::sharedInstance().token(), std::to_string(ticket.page),
                                                               std::to_string(kPageSize), orderlist::orderStatusValue(orderState_));
    // The list's loads keep the screen until their replies ran.
    request->start(
        [screen = self(), ticket](const std::shared_ptr<net::Request>& finished) { screen->takePage(ticket, KvrResult::of(*finished)); },
        [screen = self(), ticket](const std::shared_ptr<net::Request>&) { screen->pages_.pageFailed(ticket); });
}

void GodOrderListViewController::takePage(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    // Only a successful first page clears the god order notification; a load-more leaves it alone.
    if (reply.succeeded() && ticket.kind == KvrPagedLoad::Kind::Refresh)
        NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kGodOrder);
    // pages_ decides whether the reply counts. When it hands back no page, the rows already listed
    // stay as they are.
    const auto page = pages_.takePage(ticket, reply, view().get(), kGodListRefusedSeconds);
    if (!page)
        return;
    // The old rows are dropped only now that their replacement is here, so they stay visible
    // during a reload and survive a failed one. A load-more keeps them and appends.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    // Every page makes new view models, so after a refresh the same order is a different object.
    // The buttons set up in cellForRow rely on this when they compare pointers.
    for (const auto& order : KvrModelMapper::modelsFromJson<PlayOrder>(*page))
        dataSource_.push_back(std::make_shared<GodPlayOrderViewModel>(order, false));
    tableView_->reloadData();
}

// ---- The filter ----

void GodOrderListViewController::filterBarButtonItemAction()
{
    orderlist::showFilterSheet(ui::weakCall(this, &GodOrderListViewController::chooseFilter));
}

void GodOrderListViewController::chooseFilter(unsigned orderState)
{
    // The new state must be stored before the refresh, because the request reads orderState_ when
    // it is built. The bar item is rebuilt to match it.
    orderState_ = orderState;
    navigationItem().setRightBarButtonItem(
        orderlist::filterItem(orderState_, ui::weakAction(this, &GodOrderListViewController::filterBarButtonItemAction)));
    // The loads of the former filter no longer count.
    pages_.invalidate();
    refresh();
}

// ---- The table ----

long GodOrderListViewController::numberOfSections(ui::TableView& table)
{
    // Each order is a section of its own, so path.section is the index into dataSource_ throughout
    // the table methods. The count also goes to the placeholder helper, where 0 means an empty
    // list.
    const auto count = static_cast<long>(dataSource_.size());
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, kEmptyImage, count);
    return count;
}

std::shared_ptr<ui::TableViewCell> GodOrderListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<OrderCenterTableViewCell>(table.dequeueReusableCell(OrderCenterTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<OrderCenterTableViewCell>();
    const auto row = dataSource_.at(static_cast<size_t>(path.section));
    cell->configWithGodPlayOrderViewModel(row);
    // Each button acts on the order its card shows now, and only when it sits in that card while
    // the order is still listed.
    const std::weak_ptr<GodOrderListViewController> weak = self();
    // The card stores the blocks made below, so a strong pointer to it inside them would form a
    // cycle and keep it alive. The order itself is held strongly.
    const std::weak_ptr<OrderCenterTableViewCell> weakCell = cell;
    // Wraps a row action in the checks a tap must pass first. A reused card gets new blocks each
    // time it is configured, so its buttons follow the order it now shows.
    const auto onRow = [weak, weakCell, row](std::function<void(GodOrderListViewController&)> action) {
        return [weak, weakCell, row, action](ui::Button& button) {
            const auto screen = weak.lock();
            const auto card = weakCell.lock();
            if (!screen || !card || !button.isDescendantOf(card.get()))
                return;
            // Compares pointers, not order ids: once a refresh has replaced the view models, a
            // button still bound to an old one does nothing until its card is configured again.
            if (std::find(screen->dataSource_.begin(), screen->dataSource_.end(), row) == screen->dataSource_.end())
                return;
            // The actions take no order as argument; they read it from this field, so it has to be
            // set before the call.
            screen->godPlayOrderViewModel_ = row;
            action(*screen);
        };
    };
    // "0" refuses the order and "1" accepts it. The same text is later sent with the request.
    cell->setRejectOrderActionBlock(onRow([](GodOrderListViewController& screen) { screen.makeSureAction("0"); }));
    cell->setConfirmOrderActionBlock(onRow([](GodOrderListViewController& screen) { screen.makeSureAction("1"); }));
    cell->setGodRateBuyerActionBlock(onRow([](GodOrderListViewController& screen) { screen.godRateBuyerAction(); }));
    return cell;
}

std::optional<double> GodOrderListViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& row = *dataSource_.at(static_cast<size_t>(path.section));
    const int status = godListNumber(row.status);
    // The taller card needs a buyer's name, an order that is not free and a status outside these
    // four. With a name and is_free "0", status 3 gets the price height and status 4 the plain
    // one.
    const bool closed = status == 0 || status == 4 || status == 5 || status == 8;
    const bool income = !row.userName.value_or("").empty() && row.playOrder()->is_free != "1" && !closed;
    return income ? row.godOrderDetailPriceCellHeight : row.godOrderDetailCellHeight;
}

std::optional<double> GodOrderListViewController::heightForHeader(ui::TableView&, long)
{
    return dataSource_.empty() ? kGodListNoHeight : kGodListSectionGap;
}

std::optional<double> GodOrderListViewController::heightForFooter(ui::TableView&, long) { return kGodListNoHeight; }

void GodOrderListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // An index outside the list is ignored before it can be remembered.
    if (path.section < 0 || static_cast<size_t>(path.section) >= dataSource_.size())
        return;
    // Kept for viewDidAppear, which redraws this row when the user comes back.
    selectedIndex_ = path;
    const auto& row = dataSource_[static_cast<size_t>(path.section)];
    const int status = godListNumber(row->status);
    // The order of the tests matters, as the second one accepts every status 3. An unrated 3 opens
    // the rating, a rated 3 the play details; a 4 joins the latter only if its earlier status was
    // kVoided, and the rest open the order detail.
    if (status == 3 && !row->godIsRate())
        openRating(row);
    else if (status == 3 || (status == 4 && row->pre_status == PlayOrderPreStatus::kVoided))
        openPlayDetails(row);
    else
        openOrderDetail(row);
    table.deselectRow(path, true);
}

// ---- What a card opens ----

void GodOrderListViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    // Without a navigation controller the new screen is dropped and nothing opens.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void GodOrderListViewController::openRating(const Row& row)
{
    auto rating = std::make_shared<GodRateBuyerViewController>(row, false);
    const auto refreshList = ui::weakAction(this, &GodOrderListViewController::refresh);
    // Both arguments are ignored: whatever the rating screen reports, the list is loaded again.
    rating->setDone([refreshList](bool, const std::shared_ptr<GodPlayOrderViewModel>&) { refreshList(); });
    push(rating);
}

void GodOrderListViewController::openPlayDetails(const Row& row)
{
    auto details = std::make_shared<GodPlayDetailsViewController>(row);
    details->setDone([refreshList = ui::weakAction(this, &GodOrderListViewController::refresh)](const std::string& word) {
        // Other words leave the list as it is.
        if (word == "orderRate")
            refreshList();
    });
    push(details);
}

void GodOrderListViewController::openOrderDetail(const Row& row)
{
    // This screen gets only the order's id, unlike the other two, which share the row's view
    // model. A missing id is passed as empty text.
    auto detail = std::make_shared<UnfinishedGodOrderDetailViewController>(row->id.value_or(""));
    const auto refreshList = ui::weakAction(this, &GodOrderListViewController::refresh);
    detail->setJieDanBlock(refreshList);
    detail->setRejectOrderBlock(refreshList);
    // Accepting and rejecting have their own blocks above; these three words cover the other
    // outcomes that call for a reload.
    detail->setDone([refreshList](const std::string& word) {
        if (word == "orderRate" || word == "orderComplete" || word == "orderCancel")
            refreshList();
    });
    push(detail);
}

// ---- A card's buttons ----

void GodOrderListViewController::godRateBuyerAction()
{
    if (godPlayOrderViewModel_)
        openRating(godPlayOrderViewModel_);
}

void GodOrderListViewController::makeSureAction(const std::string& agree)
{
    // The order is copied here because the answer comes later, and by then a tap on another card
    // may have changed the field.
    const auto row = godPlayOrderViewModel_;
    if (!row)
        return;
    if (agree == "1") {
        auto alert = std::make_shared<ui::AlertView>("提示", kAcceptQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                     std::vector<std::string>{"确定"});
        const std::weak_ptr<GodOrderListViewController> weak = self();
        blockalert::showAlertViewWithBlock(*alert, [weak, row](long buttonIndex) {
            // The cancel button is index 0 and "确定" is 1, so only an explicit yes sends the
            // acceptance, which carries no reason.
            if (const auto screen = weak.lock(); screen && buttonIndex == 1)
                screen->approvePlayOrder(row->id, "1", std::nullopt);
        });
        return;
    }
    // A refusal needs a reason, so nothing is sent until the reason screen calls back with one.
    auto reasons = std::make_shared<GodCancelOrderViewController>(row);
    const std::weak_ptr<GodOrderListViewController> weak = self();
    reasons->setCancelOrderReasonActionBlock([weak, row](const std::string& reason) {
        if (const auto screen = weak.lock())
            screen->approvePlayOrder(row->id, "0", reason);
    });
    push(reasons);
}

void GodOrderListViewController::approvePlayOrder(const std::optional<std::string>& orderId, const std::string& agree,
                                                  const std::optional<std::string>& reason)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<ApprovePlayOrderRequest>(MySelfSingleton::sharedInstance().token(), orderId, agree, reason);
    // Unlike the page loads, this request does not keep the screen alive; if the screen is gone,
    // its reply is ignored.
    const std::weak_ptr<GodOrderListViewController> weak = self();
    request->start(
        [weak, agree](const std::shared_ptr<net::Request>& finished) {
            if (const auto screen = weak.lock()) {
                // The spinner is removed before approvalArrived shows its notice, which hiding all
                // HUDs would otherwise remove as well.
                ui::ProgressHUD::hideAllForView(*screen->view(), true);
                screen->approvalArrived(agree, KvrResult::of(*finished));
            }
        },
        [weak](const std::shared_ptr<net::Request>&) {
            // A failed request only takes the spinner down. The order stays listed and its buttons
            // can be used again.
            if (const auto screen = weak.lock())
                ui::ProgressHUD::hideAllForView(*screen->view(), true);
        });
}

void GodOrderListViewController::approvalArrived(const std::string& agree, const KvrResult& reply)
{
    // A refused decision shows the reply's message and leaves the list alone, since no order has
    // changed.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kGodListDecisionSeconds);
        return;
    }
    // The reload is handed to the notice as its callback instead of being started here. Any value
    // of agree other than "1" gets the refusal text, matching the branch in makeSureAction.
    KvrNestUtility::showTextHudInView(view().get(), true, agree == "1" ? kAcceptedNotice : kRefusedNotice, kGodListDecisionSeconds,
                                      ui::weakAction(this, &GodOrderListViewController::refresh));
}

} // namespace kvr

/*
 * Keeps a paged list of published orders, adds live ones from notices and lets the god grab an
 * order from its row or its detail page. dataSource_ is the shared state: pages, notices and grab
 * answers change it or the orders in it, then reload a row or the table. Until a first page has
 * been accepted it is unset, and notices are dropped. Page requests carry a ticket from pages_,
 * which ties an answer to its load. Beside the list, a timer moves the rings of visible rows, and
 * a guide is laid over the window once.
 */
#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"
#include "ViewControllers/CompeteOrderDetailViewController/CompeteOrderDetailViewController.h"
#include "ViewControllers/CompeteOrderSettingsViewController/CompeteOrderSettingsViewController.h"
#include "ViewControllers/CompeteOrderViewController/CompeteOrderGrab.h"
#include "Views/CompeteOrderTableViewCell/CompeteOrderTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

#include <algorithm>

namespace kvr {
namespace {

/// The dictionary a notice carries; none (and a log line) for anything else.
const nlohmann::json* competeNoticeObject(const ns::Notification& notification)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so a notice
    // with other content ends in the log line below.
    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
    if (object && object->is_object())
        return object;
    KVR_LOGW("{} without a dictionary dropped", notification.name);
    return nullptr;
}

} // namespace

CompeteOrderViewController::CompeteOrderViewController()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    automaticallyAdjustsScrollViewInsets = false;
}

// The guide hangs in the window and not in this controller's view, so it could stay on display
// after the screen is gone if it were not removed here.
CompeteOrderViewController::~CompeteOrderViewController() { removeGuide(); }

double CompeteOrderViewController::rowHeight(const std::string& createTime, const std::string& lastDateString)
{
    // Without a time above there is no batch to belong to: the first row passes an empty string
    // and gets the full height.
    const bool sameBatch = !lastDateString.empty() && kvrtimeformat::isInThreeMinutes(createTime, lastDateString);
    return sameBatch ? kSameBatchRowHeight : kRowHeight;
}

// Load.

void CompeteOrderViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // The order matters: initUI creates the table and attaches it to pages_, and loadData then
    // begins a refresh on pages_.
    initUI();
    loadData();

    if (const auto& god = MySelfSingleton::sharedInstance().god_model(); god && !god->is_silence)
        god->is_silence = "0";

    auto& notices = ns::NotificationCenter::defaultCenter();
    liveOrderObserver_ = notices.addObserver(MainTabBarController::kGrabOrderNotice, ui::weakCall(this, &CompeteOrderViewController::ridIroModel));
    expiryObserver_ = notices.addObserver("notify_request_exprised", ui::weakCall(this, &CompeteOrderViewController::buyerCancelOrderAction));

    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(godWorkBarButtonItem()));
    isIncrease_ = true;
}

void CompeteOrderViewController::initUI()
{
    setTitle("我要抢单");
    view()->setBackgroundColor(ui::Color::white(0.973));
    std::weak_ptr<CompeteOrderViewController> self = std::static_pointer_cast<CompeteOrderViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {view()->bounds().width(), 0.5}}));
    tableView_->registerCellClass<CompeteOrderTableViewCell>(CompeteOrderTableViewCell::kReuseIdentifier);
    view()->addSubview(tableView_);

    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &CompeteOrderViewController::tableViewHeaderRefresh));
    auto footer = spinnerOnlyFooter(ui::weakCall(this, &CompeteOrderViewController::tableViewFooterRefresh));
    tableView_->setRefreshFooter(footer);
    pages_.attach(*tableView_);
}

ui::ButtonPtr CompeteOrderViewController::godWorkBarButtonItem()
{
    auto button = std::make_shared<ui::Button>(ui::Rect{{0, 0}, {40, 30}});
    button->setImage(ui::Image::named("compete_setting"));
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &CompeteOrderViewController::clickGodWorkButton));
    return button;
}

void CompeteOrderViewController::clickGodWorkButton()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<CompeteOrderSettingsViewController>(), true);
}

void CompeteOrderViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    showGuideOnce();
    // A new pulse at every appearance; the one it replaces stops as it goes.
    timerSource_ = gcd::Timer::create(0, kPulseInterval, ui::weakCall(this, &CompeteOrderViewController::updateCellProgress));
    timerSource_->resume();
}

void CompeteOrderViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    removeGuide();
}

// Pages.

void CompeteOrderViewController::tableViewHeaderRefresh()
{
    loadData();
    // The header is released as soon as the request has been started and does not wait for the
    // page, which comes later through pageArrived. The footer works the same way.
    tableViewHeaderEndRefreshing();
}

void CompeteOrderViewController::tableViewFooterRefresh()
{
    nextPage();
    tableViewFooterEndRefreshing();
}

void CompeteOrderViewController::loadData() { godGetRequestListRequest(pages_.beginRefresh()); }

void CompeteOrderViewController::nextPage()
{
    // No ticket means that pages_ grants no further page at this moment, and then no request is
    // sent.
    if (const auto ticket = pages_.beginMore())
        godGetRequestListRequest(*ticket);
}

void CompeteOrderViewController::tableViewHeaderEndRefreshing()
{
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

void CompeteOrderViewController::tableViewFooterEndRefreshing()
{
    if (const auto& footer = tableView_->refreshFooter(); footer && footer->isRefreshing())
        footer->endRefreshing();
}

void CompeteOrderViewController::tableViewReloadData() { tableView_->reloadData(); }

void CompeteOrderViewController::godGetRequestListRequest(const KvrPagedLoad::Ticket& ticket)
{
    auto& session = MySelfSingleton::sharedInstance();
    const auto& god = session.god_model();
    auto request = std::make_shared<GodGetRequestListRequest>(session.token(), god ? god->god_id : std::nullopt, ticket.page, kPageSize);
    const auto arrived = ui::weakCall(this, &CompeteOrderViewController::pageArrived);
    const auto failed = ui::weakCall(this, &CompeteOrderViewController::pageFailed);
    // Each handler keeps its own copy of the ticket, which later tells pageArrived whether the
    // answer replaces the list or extends it.
    request->start([arrived, ticket](const std::shared_ptr<net::Request>& done) { arrived(ticket, done); },
                   [failed, ticket](const std::shared_ptr<net::Request>& done) { failed(ticket, done); });
}

void CompeteOrderViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // An empty result means there is no page to show for this answer, and the rows then stay as
    // they are.
    const auto page = pages_.takePage(ticket, KvrResult::of(*request), view().get(), 0.5);
    if (!page)
        return;
    const auto& result = *page;
    if (ticket.kind == KvrPagedLoad::Kind::Refresh) {
        makeReadSession();
        dataSource_ = Orders(); // the first page replaces every row, so nothing of it is listed yet
        // ordersOfPage leaves out orders that are already listed. With A and B on display and a
        // first page of A, B, C, it would return just C if the list had not been emptied first.
        dataSource_ = ordersOfPage(result);
    } else if (dataSource_) {
        // Repeats are gone before the append: with A and B listed, a page of B, C, C adds a single
        // C.
        for (auto& order : ordersOfPage(result))
            dataSource_->push_back(std::move(order));
    }
    tableViewReloadData();
}

void CompeteOrderViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    pages_.pageFailed(ticket);
    KVR_LOGW("GodGetRequestList failed: HTTP {}", request->responseStatusCode());
}

CompeteOrderViewController::Orders CompeteOrderViewController::ordersOfPage(const nlohmann::json& result) const
{
    // The count serves the log line alone: 10 elements with 8 objects among them report 2 skipped.
    // It cannot exceed the size, so the unsigned subtraction does not wrap.
    const auto dictionaries = std::count_if(result.begin(), result.end(), [](const nlohmann::json& element) { return element.is_object(); });
    if (dictionaries != static_cast<std::ptrdiff_t>(result.size()))
        KVR_LOGW("GodGetRequestList: {} elements that are no dictionary skipped", result.size() - static_cast<std::size_t>(dictionaries));
    const auto categories = MySelfSingleton::sharedInstance().cat_list().value_or(GodCategories{});
    Orders orders;
    for (auto& order : KvrModelMapper::modelsFromJson<CompeteOrder>(result)) {
        // An order counts as a repeat when its id is in the list or was taken earlier from this
        // page. Orders without an id cannot be told apart this way, so each of them is kept.
        const bool twice = isListed(*order) || std::any_of(orders.begin(), orders.end(), [&](const auto& taken) {
            return !order->play_order_id.value_or("").empty() && taken->play_order_id == order->play_order_id;
        });
        if (twice)
            continue;
        completeListedCompeteOrder(*order, categories);
        orders.push_back(std::move(order));
    }
    return orders;
}

void CompeteOrderViewController::makeReadSession()
{
    svc::im::ChatClient::sharedClient().conversationManager().markAllMessagesReadInSession(
        {KvrServiceAccounts::accountId(KvrSystemAccount::GrabOrderNotice), svc::im::SessionType::P2P});
}

// Notices.

void CompeteOrderViewController::ridIroModel(const ns::Notification& notification)
{
    // Before the first page there is no list to add to, so a live order that arrives then is
    // dropped.
    const auto* object = competeNoticeObject(notification);
    if (!object || !dataSource_)
        return;
    auto order = KvrModelMapper::modelFromJson<CompeteOrder>(*object);
    if (isListed(*order))
        return;
    completeLiveCompeteOrder(*order, MySelfSingleton::sharedInstance().cat_list().value_or(GodCategories{}), AppDelegate::shared().locationCoordinate2D());
    // The new order goes on top, which gives the former first row a predecessor. Its height and
    // content depend on the time of the row above, so the whole table is reloaded and not one row.
    dataSource_->insert(dataSource_->begin(), std::move(order));
    tableViewReloadData();
}

void CompeteOrderViewController::buyerCancelOrderAction(const ns::Notification& notification)
{
    const auto* object = competeNoticeObject(notification);
    if (!object || !dataSource_)
        return;
    const auto requestId = KvrModelMapper::textForKey(*object, "request_id");
    // The test of requestId itself is needed: two empty optionals compare equal, so a notice
    // without "request_id" would otherwise match an order that has no id.
    const auto found = std::find_if(dataSource_->begin(), dataSource_->end(),
                                    [&](const auto& order) { return requestId && order->play_order_id == requestId; });
    if (found == dataSource_->end())
        return;
    (*found)->status = KvrModelMapper::textForKey(*object, "status").value_or("");
    (*found)->request_status = KvrModelMapper::textForKey(*object, "request_status").value_or("");
    // The creation time is unchanged, so the neighbouring rows keep their heights and one row is
    // enough. A status missing from the notice has become "" by now, not the former value.
    reloadRow(found->get());
}

// Grabbing and the detail.

void CompeteOrderViewController::grab(const std::shared_ptr<CompeteOrder>& order)
{
    const auto answered = ui::weakCall(this, &CompeteOrderViewController::grabAnswered);
    // The closure holds the order itself, so the answer still has its object when a refresh has
    // replaced the list meanwhile. No failure block is passed: a failed request just takes the
    // spinner away.
    CompeteOrderGrab::send(*this, *order, [answered, order](const KvrResult& reply) { answered(order, reply); }, nullptr);
}

void CompeteOrderViewController::grabAnswered(const std::shared_ptr<CompeteOrder>& order, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // An answer without a usable status leaves the order and its row untouched.
    if (const auto status = CompeteOrderGrab::grabbedStatus(reply)) {
        order->status = *status;
        reloadRow(order.get());
    }
}

void CompeteOrderViewController::openDetail(const std::shared_ptr<CompeteOrder>& order)
{
    // The detail page stores both blocks, and through this weak pointer they do not keep the
    // list's controller alive.
    const std::weak_ptr<CompeteOrderViewController> weak = std::static_pointer_cast<CompeteOrderViewController>(shared_from_this());
    auto detail = std::make_shared<CompeteOrderDetailViewController>(
        "抢单详情", order,
        [weak, order](const std::string& status) {
            if (const auto self = weak.lock()) {
                // This is the list's own object, shared with the detail page, so the reload is
                // enough to show the new status.
                order->status = status;
                self->tableViewReloadData();
            }
        },
        [weak] {
            // The refresh is started through the header, whose target is tableViewHeaderRefresh,
            // so the list is loaded again from its first page.
            if (const auto self = weak.lock())
                self->tableView_->refreshHeader()->beginRefreshing();
        });
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

std::optional<ui::IndexPath> CompeteOrderViewController::rowOf(const CompeteOrder* order) const
{
    if (!dataSource_)
        return std::nullopt;
    // Orders are compared by address and not by id, so one without an id is found too, and an
    // object that a refresh has replaced is not. The third order in the list gives section 0, row
    // 2.
    const auto found = std::find_if(dataSource_->begin(), dataSource_->end(), [&](const auto& listed) { return listed.get() == order; });
    if (found == dataSource_->end())
        return std::nullopt;
    return ui::IndexPath{0, static_cast<long>(found - dataSource_->begin())};
}

bool CompeteOrderViewController::isListed(const CompeteOrder& order) const
{
    // value_or returns a temporary string, and binding it to a const reference keeps it alive to
    // the end of the function. An empty id matches nothing, so such an order counts as not listed.
    const auto& id = order.play_order_id.value_or("");
    return dataSource_ && !id.empty()
        && std::any_of(dataSource_->begin(), dataSource_->end(), [&](const auto& listed) { return listed->play_order_id == id; });
}

void CompeteOrderViewController::reloadRow(const CompeteOrder* order)
{
    // An order may have left the list while its request was open; then there is no path and
    // nothing to reload.
    if (const auto path = rowOf(order))
        tableView_->reloadRows({*path}, ui::TableViewRowAnimation::None);
}

// The pulse.

void CompeteOrderViewController::updateCellProgress()
{
    // The count runs up and down between the ends and turns one pulse after passing one. Supposing
    // a maximum of 100 and a step of 10, it goes 90, 100, 110, 100, 90; the clamp shows 110 as
    // 100, so the ring rests at the end for three pulses. At the bottom, -10 is shown as 0 in the
    // same way.
    if (count_ > static_cast<int>(CompeteOrderTableViewCell::kProgressMaximum))
        isIncrease_ = false;
    else if (count_ < 0)
        isIncrease_ = true;
    count_ += isIncrease_ ? kPulseStep : -kPulseStep;
    const double value = std::clamp(static_cast<double>(count_), 0.0, CompeteOrderTableViewCell::kProgressMaximum);
    for (const auto& visible : tableView_->visibleCells()) {
        const auto cell = std::dynamic_pointer_cast<CompeteOrderTableViewCell>(visible);
        if (!cell || !cell->isComplete())
            continue;
        const auto& ring = cell->competeProgressView();
        ui::Animations::animate(0.5, [ring, value] { ring->setValue(value, true); });
        // The ring is mirrored left to right while the value falls. Setting this on every pulse
        // also gives a ring that has just scrolled into view the right direction.
        ring->setTransform(isIncrease_ ? ui::Transform::identity() : ui::Transform::scale(-1, 1));
    }
}

// The guide.

void CompeteOrderViewController::showGuideOnce()
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // Leaving here, or below for want of a key window, does not set the flag, so the guide gets
    // another chance at the next appearance.
    if (ui::currentViewController() != this || defaults.boolForKey(kGuideShownKey))
        return;
    const auto window = ui::Application::shared().keyWindow();
    if (!window)
        return;
    auto& application = ui::Application::shared();
    application.beginIgnoringInteractionEvents();
    // The view is made on first need and kept, so removeGuide can find it later.
    if (!messageShieldGuideView_)
        messageShieldGuideView_ = std::make_shared<MessageShieldGuideView>(
            ui::Screen::main().bounds(), ui::weakAction(this, &CompeteOrderViewController::messageShieldGuideViewTapAction));
    window->addSubview(messageShieldGuideView_);
    // The flag is set after the guide has been added, so it records a guide that was really put
    // up.
    defaults.setBool(true, kGuideShownKey);
    application.endIgnoringInteractionEvents();
}

void CompeteOrderViewController::messageShieldGuideViewTapAction() { removeGuide(); }

void CompeteOrderViewController::removeGuide()
{
    // The tap, the screen's disappearance and the destructor all come here, in varying order; the
    // superview test makes a repeated call do nothing.
    if (messageShieldGuideView_ && messageShieldGuideView_->superview())
        messageShieldGuideView_->removeFromSuperview();
}

// The list.

long CompeteOrderViewController::numberOfRows(ui::TableView&, long)
{
    return dataSource_ ? static_cast<long>(dataSource_->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> CompeteOrderViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast relies on initUI having registered CompeteOrderTableViewCell under this identifier.
    auto cell = std::static_pointer_cast<CompeteOrderTableViewCell>(table.dequeueReusableCell(CompeteOrderTableViewCell::kReuseIdentifier, path));
    const auto row = static_cast<std::size_t>(path.row);
    const auto& order = (*dataSource_)[row];
    // The time of the row above goes along, empty for the first row. heightForRow passes the same
    // pair to rowHeight, and the two must stay alike for the content to fit its row.
    cell->configureWithCompeteOrder(*order, row == 0 ? std::string() : (*dataSource_)[row - 1]->create_time.value_or(""));
    // The cell outlives its row through reuse, so its tap block holds the order weakly: a tap on a
    // cell whose order has been dropped by a refresh does nothing.
    std::weak_ptr<CompeteOrder> weakOrder = order;
    const auto grabOrder = ui::weakCall(this, &CompeteOrderViewController::grab);
    cell->competeProgressViewTapBlock = [grabOrder, weakOrder] {
        if (const auto listed = weakOrder.lock())
            grabOrder(listed);
    };
    return cell;
}

std::optional<double> CompeteOrderViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // A row outside the list gets the full height instead of an access past the end.
    const auto row = static_cast<std::size_t>(path.row);
    if (!dataSource_ || row >= dataSource_->size())
        return kRowHeight;
    return rowHeight((*dataSource_)[row]->create_time.value_or(""), row == 0 ? std::string() : (*dataSource_)[row - 1]->create_time.value_or(""));
}

void CompeteOrderViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The bounds are checked again because the list can change between the display of a row and
    // the tap on it.
    if (dataSource_ && path.row >= 0 && static_cast<std::size_t>(path.row) < dataSource_->size())
        openDetail((*dataSource_)[static_cast<std::size_t>(path.row)]);
}

} // namespace kvr

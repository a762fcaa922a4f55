// The order-status channel: views, the archive, the fetch, the rows, the pulse and deleting.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/OrderModels.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"

#include "DateFormatterUtil.h"
#include "foundation/DateFormatter.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvr {
namespace {

constexpr double kOrderNoticesRefusedSeconds = 0.5;
// This is the smallest positive double, not a negative number. In UIKit a grouped table takes a
// height of zero as a wish for its default height, so a tiny positive one is used to close the
// gap.
const double kOrderNoticesNoHeight = std::numeric_limits<double>::min();

} // namespace

// Works only while a shared pointer owns the screen, so it cannot be called from the constructor.
std::shared_ptr<MessageOrderStatusViewController> MessageOrderStatusViewController::self()
{
    return std::static_pointer_cast<MessageOrderStatusViewController>(shared_from_this());
}

// Marks an order still waiting as overdue once its begin time has passed, and changes the listed
// notice itself, not a copy. Both times are cut to whole seconds: with a begin of 12:00:00,
// 12:00:00.9 is still in time and 12:00:01 is overdue. Orders in other states are left alone.
void MessageOrderStatusViewController::dealWithCreateOrder(KvrMessage& notice, ns::Date now)
{
    auto* order = notice.play_order_model.get();
    if (!order || order->status != PlayOrderStatus::kWaitingForGod)
        return;
    const auto begin = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(order->begin_time.value_or(""));
    // A missing or unreadable begin time counts as 1970, which makes the order overdue at once.
    const double beginSeconds = begin ? std::floor(begin->timeIntervalSince1970()) : 0;
    if (std::floor(now.timeIntervalSince1970()) > beginSeconds)
        order->status = PlayOrderStatus::kOverdue;
}

std::string MessageOrderStatusViewController::cursor() const
{
    // Before the first notice there is no time to send, so the request's own start value takes its
    // place.
    return notices_.newestUpdateTime.empty() ? GetIncNotifyRequest::kNoEarlierNotice : notices_.newestUpdateTime;
}

MessageOrderStatusArchive MessageOrderStatusViewController::archiveFile() const
{
    // Built for each use from the token held at that moment; the object carries nothing but the
    // path.
    return MessageOrderStatusArchive(MySelfSingleton::sharedInstance().token());
}

// ---- Load ----

void MessageOrderStatusViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Message.Order Status"));
    edgesForExtendedLayout = ui::RectEdge::None;
    automaticallyAdjustsScrollViewInsets = false;
    // The table comes first, since the long press and the refresh header are both attached to it.
    tableView_ = noticescreen::addNoticeTable(*this, noticescreen::ListLook::grouped);
    deletionPress_.attach(*tableView_, ui::weakCall(this, &MessageOrderStatusViewController::handleLongPressed));
    tableView_->setRefreshHeader(
        KvrRefreshHeader::headerWithRefreshingTarget(this, &MessageOrderStatusViewController::tableViewHeaderRefresh));
    // The archive is read before the first fetch takes its cursor.
    notices_ = archiveFile().load();
    tableView_->reloadData();
    // The first fetch goes through the header, so it shows the same spinner as a pull by the user.
    tableView_->refreshHeader()->beginRefreshing();
}

void MessageOrderStatusViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // noticesArrived reads this flag to decide whether it has to write the archive itself.
    shown_ = true;
    pulse_.start(ui::weakAction(this, &MessageOrderStatusViewController::updateCellProgress));
}

void MessageOrderStatusViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    shown_ = false;
    pulse_.stop(*tableView_);
    // Changes made while the screen was shown, deletions included, are written here in one go.
    archive();
}

void MessageOrderStatusViewController::archive() const { archiveFile().archive(notices_); }

// ---- Fetching ----

void MessageOrderStatusViewController::tableViewHeaderRefresh() { getIncNotifyRequest(); }

void MessageOrderStatusViewController::getIncNotifyRequest()
{
    // The cursor is read when the request is made, so each fetch asks from the newest time known
    // by then. A failed request only ends the spinner and leaves the list and the cursor as they
    // were.
    auto request = std::make_shared<GetIncNotifyRequest>(MySelfSingleton::sharedInstance().token(), cursor(), "order");
    // The reply is taken also after the user left (and then written down): the request keeps the
    // screen until then.
    request->start([screen = self()](const std::shared_ptr<net::Request>& finished) { screen->noticesArrived(KvrResult::of(*finished)); },
                   [screen = self()](const std::shared_ptr<net::Request>&) { screen->tableView_->refreshHeader()->endRefreshing(); });
}

void MessageOrderStatusViewController::noticesArrived(const KvrResult& reply)
{
    // Comes before the check, so a refused reply ends the spinner too.
    tableView_->refreshHeader()->endRefreshing();
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderNoticesRefusedSeconds);
        return;
    }
    makeReadOrDeleteSession();
    // A result that is not an array counts as no notices, and the list stays as it is.
    takeNotices(reply.result.is_array() ? KvrModelMapper::modelsFromJson<KvrMessage>(reply.result) : std::vector<Notice>());
    tableView_->reloadData();
    // While the screen is shown, viewWillDisappear will do the writing. After that nothing else
    // would, and the notices just received would be lost with the screen.
    if (!shown_)
        archive();
}

// Puts the received notices on top in the order they came. With A and B listed, a reply of a new
// copy of B followed by C gives B, C, A.
void MessageOrderStatusViewController::takeNotices(std::vector<Notice> received)
{
    auto& list = notices_.list;
    for (const auto& notice : received) {
        // The cursor only moves forward, whatever the order of the reply, and a notice with no
        // readable time leaves it unchanged.
        notices_.newestUpdateTime = MessageOrderStatusArchive::newerTime(notices_.newestUpdateTime, notice->update_time.value_or(""));
        // A notice sent again replaces its earlier copy.
        if (notice->id)
            std::erase_if(list, [&](const Notice& listed) { return listed->id == notice->id; });
    }
    list.insert(list.begin(), received.begin(), received.end());
}

void MessageOrderStatusViewController::makeReadOrDeleteSession()
{
    noticescreen::markAccountRead(KvrSystemAccount::OrderStatus);
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> MessageOrderStatusViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // at() throws for a row outside the list, so the table has to be reloaded whenever the list
    // changes its length.
    const auto notice = notices_.list.at(static_cast<size_t>(path.row));
    const auto layout = ordernotice::layoutOf(*notice);
    if (layout == ordernotice::Layout::plain) {
        auto cell = std::dynamic_pointer_cast<KvrCommonTableViewCell>(table.dequeueReusableCell(KvrCommonTableViewCell::kReuseIdentifier));
        if (!cell)
            cell = std::make_shared<KvrCommonTableViewCell>();
        cell->configWithViewModel(std::make_shared<KvrMessageViewModel>(notice));
        return cell;
    }
    // The state is brought up to date each time the row is built, before the row's action is
    // worked out from the notice. The layout stays the one found above.
    if (layout == ordernotice::Layout::newOrder)
        dealWithCreateOrder(*notice, ns::Date::now());
    return orderNoticeRow(table, notice, layout, ordernotice::rowActionOf(*notice));
}

std::optional<double> MessageOrderStatusViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& notice = notices_.list.at(static_cast<size_t>(path.row));
    // A plain row is a text card as high as its text; only an order's card carries the order's box.
    if (ordernotice::layoutOf(*notice) == ordernotice::Layout::plain)
        return KvrMessageViewModel(notice).feedCellHeight;
    return KvrPlayOrderCreateTableViewCell::rowHeight(notice->context.value_or(""));
}

std::optional<double> MessageOrderStatusViewController::heightForHeader(ui::TableView&, long) { return kOrderNoticesNoHeight; }

std::optional<double> MessageOrderStatusViewController::heightForFooter(ui::TableView&, long) { return kOrderNoticesNoHeight; }

// Finds the row by pointer, not by id. A notice that was deleted or replaced by a newer copy in
// the meantime is not found, and no row is reloaded.
void MessageOrderStatusViewController::reloadNotice(const Notice& notice)
{
    const auto& list = notices_.list;
    const auto found = std::find(list.begin(), list.end(), notice);
    if (found != list.end())
        tableView_->reloadRows({{0, static_cast<long>(found - list.begin())}}, ui::TableViewRowAnimation::None);
}

void MessageOrderStatusViewController::reloadAllNotices() { tableView_->reloadData(); }

void MessageOrderStatusViewController::updateCellProgress() { pulse_.step(*tableView_); }

// ---- Deleting ----

void MessageOrderStatusViewController::handleLongPressed(ui::GestureRecognizer& recognizer)
{
    // The block runs later, when the deletion is chosen, and uses the list as it is then. It holds
    // the screen weakly, as a shared pointer kept inside deletionPress_ would make the screen own
    // itself.
    deletionPress_.pressed(recognizer, *tableView_, notices_.list, [weak = std::weak_ptr<MessageOrderStatusViewController>(self())] {
        if (const auto screen = weak.lock())
            screen->deletionPress_.deletePressed(*screen->tableView_, screen->notices_.list);
    });
}

} // namespace kvr

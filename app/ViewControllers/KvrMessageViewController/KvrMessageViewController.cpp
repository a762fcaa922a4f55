// The combined notice screen: views, the archive, the fetch, the rows, the pulse and deleting.
#include "ViewControllers/KvrMessageViewController/KvrMessageViewController.h"
#include "ViewControllers/KvrMessageViewController/CombinedNoticeKinds.h"

#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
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

#include "foundation/DateFormatter.h"
#include "foundation/UserDefaults.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <cmath>

namespace kvr {
namespace {

constexpr double kCombinedNoticesRefusedSeconds = 0.5;
constexpr double kCombinedNoticesFooterHeight = 10;

} // namespace

std::shared_ptr<KvrMessageViewController> KvrMessageViewController::self()
{
    // Works only while a shared_ptr owns the screen, so it can't be called from the constructor.
    return std::static_pointer_cast<KvrMessageViewController>(shared_from_this());
}

std::filesystem::path KvrMessageViewController::archivePath()
{
    return noticescreen::userArchivePath(kArchivePrefix);
}

std::string KvrMessageViewController::cursorKey() { return KvrUserKeys::forUser(kCursorKey, MySelfSingleton::sharedInstance().token()); }

std::string KvrMessageViewController::cursor() const
{
    // The stored cursor counts only while there are rows. If the archive gave none,
    // kNoEarlierNotice is sent instead, because asking from the stored time would leave out the
    // notices that are no longer held.
    if (const auto stored = ns::UserDefaults::standardUserDefaults().stringForKey(cursorKey_))
        return dataSource_.empty() ? GetIncNotifyRequest::kNoEarlierNotice : *stored;
    // With rows but no stored cursor, the front row's time stands in for it.
    if (!dataSource_.empty() && dataSource_.front()->update_time)
        return *dataSource_.front()->update_time;
    return GetIncNotifyRequest::kNoEarlierNotice;
}

// Marks a still waiting order as overdue once its begin time has passed. The change is made in the
// order that the list itself holds, so later rows and the archive see it too. Orders in another
// status, or without a readable begin time, stay as they are.
void KvrMessageViewController::dealWithCreatOrder(KvrMessage& notice, ns::Date now)
{
    auto* order = notice.play_order_model.get();
    if (!order || order->status != PlayOrderStatus::kWaitingForGod)
        return;
    const auto begin = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(order->begin_time.value_or(""));
    // Both times are cut to whole seconds: an order beginning at 12:00:00 is still waiting at
    // 12:00:00.9 and overdue from 12:00:01.
    if (begin && std::trunc(begin->timeIntervalSince1970()) < std::trunc(now.timeIntervalSince1970()))
        order->status = PlayOrderStatus::kOverdue;
}

// ---- Load ----

void KvrMessageViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // The list starts below the navigation bar, as the other notice lists do, so the refresh
    // header never shows through the bar.
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = noticescreen::addNoticeTable(*this, noticescreen::ListLook::plain);
    deletionPress_.attach(*tableView_, ui::weakCall(this, &KvrMessageViewController::handleLongPressed));
    tableView_->setTableFooterView(
        std::make_shared<ui::View>(ui::Rect{{0, 0}, {ui::Screen::main().bounds().width(), kCombinedNoticesFooterHeight}}));
    setTitle(localizedString("message.kvrmessage"));
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &KvrMessageViewController::tableViewHeaderRefresh));
    // The list and its cursor are the user's who opened the screen, and go back there.
    archivePath_ = archivePath();
    // The key and the archived rows must be in place before the refresh below starts, since
    // cursor() reads both to decide where the fetch begins.
    cursorKey_ = cursorKey();
    if (auto kept = noticescreen::archivedRows<Notice>(archivePath_)) {
        dataSource_ = std::move(*kept);
        tableView_->reloadData();
    }
    if (!isDataLoaded_)
        tableView_->refreshHeader()->beginRefreshing();
}

void KvrMessageViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    shown_ = true;
    // The order opened last may have changed on its screens.
    if (const auto opened = std::exchange(selectedNotice_, nullptr))
        reloadNotice(opened);
    pulse_.start(ui::weakAction(this, &KvrMessageViewController::updateCellProgress));
}

void KvrMessageViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    // From here on a late reply has to write the archive itself, see noticesArrived.
    shown_ = false;
    pulse_.stop(*tableView_);
    archive();
}

void KvrMessageViewController::archive() const { noticescreen::archiveRows(dataSource_, archivePath_, "Message Combined Notice", kArchivePrefix); }

// ---- Fetching ----

void KvrMessageViewController::tableViewHeaderRefresh()
{
    auto request = std::make_shared<GetIncNotifyRequest>(MySelfSingleton::sharedInstance().token(), cursor(), "");
    // A reply after the user left is still taken and written down: the request keeps the screen.
    request->start([screen = self()](const std::shared_ptr<net::Request>& finished) { screen->noticesArrived(KvrResult::of(*finished)); },
                   [screen = self()](const std::shared_ptr<net::Request>&) {
                       // A failed request leaves the rows and the stored cursor alone, so the next
                       // refresh asks from the same point.
                       screen->isDataLoaded_ = false;
                       screen->tableView_->refreshHeader()->endRefreshing();
                   });
}

void KvrMessageViewController::noticesArrived(const KvrResult& reply)
{
    // A refused reply shows the server's message and returns before the cursor, the rows or the
    // read mark are touched.
    if (!reply.succeeded()) {
        tableView_->refreshHeader()->endRefreshing();
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kCombinedNoticesRefusedSeconds);
        return;
    }
    makeReadOrDeleteSession();
    isDataLoaded_ = true;
    const auto page = reply.result.is_array() ? KvrModelMapper::modelsFromJson<KvrMessage>(reply.result) : std::vector<Notice>();
    // An empty page must skip this block: front() needs an element, and the old cursor stays
    // valid.
    if (!page.empty()) {
        noticescreen::mergeNotices(dataSource_, page);
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // The first notice of the page sets the point from which the next fetch asks.
        defaults.setObject(page.front()->update_time.value_or(""), cursorKey_);
        defaults.synchronize();
    }
    tableView_->reloadData();
    tableView_->refreshHeader()->endRefreshing();
    // viewDidDisappear has already archived the older rows. Without this second write the cursor
    // would have moved past notices that the archive lacks, and the next visit would not fetch
    // them again.
    if (!shown_)
        archive();
}

void KvrMessageViewController::makeReadOrDeleteSession()
{
    noticescreen::markAccountRead(KvrSystemAccount::CombinedNotice);
}

// ---- Rows ----

double KvrMessageViewController::messageHeightForMessageModel(const Notice& notice)
{
    if (!notice)
        return 0;
    if (combinednotice::orderRowOf(*notice))
        return KvrPlayOrderCreateTableViewCell::rowHeight(notice->context.value_or(""));
    if (const auto height = systemNoticeHeight(notice))
        return *height;
    return KvrMessageViewModel(notice).feedCellHeight;
}

std::optional<double> KvrMessageViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // at() throws when the row is past the end, so the table has to be reloaded whenever
    // dataSource_ changes length.
    return messageHeightForMessageModel(dataSource_.at(static_cast<std::size_t>(path.row)));
}

std::shared_ptr<ui::TableViewCell> KvrMessageViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto notice = dataSource_.at(static_cast<std::size_t>(path.row));
    if (const auto orderRow = combinednotice::orderRowOf(*notice)) {
        // Done before the row is built, so that the row already shows the overdue status. It runs
        // each time such a row is made, which lets an order expire while the list is scrolled.
        if (orderRow->layout == ordernotice::Layout::newOrder)
            dealWithCreatOrder(*notice, ns::Date::now());
        return orderNoticeRow(table, notice, orderRow->layout, orderRow->action);
    }
    if (auto row = systemNoticeRow(table, notice))
        return row;
    // The cast gives null both when no cell is waiting for reuse and when it is of another type;
    // either way a new one is made.
    auto cell = std::dynamic_pointer_cast<KvrCommonTableViewCell>(table.dequeueReusableCell(KvrCommonTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<KvrCommonTableViewCell>();
    cell->configWithViewModel(std::make_shared<KvrMessageViewModel>(notice));
    return cell;
}

void KvrMessageViewController::reloadNotice(const Notice& notice)
{
    // Compares pointers, not contents. A notice that was deleted, or whose object was replaced
    // since it was opened, is not found and nothing is reloaded.
    const auto found = std::find(dataSource_.begin(), dataSource_.end(), notice);
    if (found != dataSource_.end())
        tableView_->reloadRows({{0, static_cast<long>(found - dataSource_.begin())}}, ui::TableViewRowAnimation::None);
}

void KvrMessageViewController::reloadAllNotices() { tableView_->reloadData(); }

// ---- The pulse ----

void KvrMessageViewController::updateCellProgress() { pulse_.step(*tableView_); }

// ---- Deleting ----

void KvrMessageViewController::handleLongPressed(ui::GestureRecognizer& recognizer)
{
    // The closure holds the screen weakly, unlike the fetch, because deletionPress_ belongs to the
    // screen and a delete has no use once it is gone. The rows are read from the screen when
    // delete is pressed, so changes made since the long press are seen.
    deletionPress_.pressed(recognizer, *tableView_, dataSource_, [weak = std::weak_ptr<KvrMessageViewController>(self())] {
        if (const auto screen = weak.lock())
            screen->deletionPress_.deletePressed(*screen->tableView_, screen->dataSource_);
    });
}

} // namespace kvr

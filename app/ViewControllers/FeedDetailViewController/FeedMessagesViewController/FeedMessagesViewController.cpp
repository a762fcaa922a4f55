/*
 * Loads the messages page by page, shows them in a table and opens the feed behind a tapped row.
 * Each page request carries a ticket from pages_, and its answer or failure is handed back with
 * that ticket, so the bookkeeping can tell which load it belongs to. Accepted rows are wrapped in
 * view models and appended to dataSource_, which the table callbacks read. Network callbacks hold
 * the screen weakly and do nothing once it is gone.
 */
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesTableViewCell.h"

#include "foundation/DateFormatter.h"
#include "foundation/Log.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kFeedMessagesPageSeconds = 0.25;
constexpr double kFeedMessagesFeedSeconds = 0.5;

// The server is sent the end time as text with seconds, in the same pattern in which the row model
// reads a message's create_time.
std::string feedMessagesEndTime(ns::Date date) { return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(date); }

} // namespace

void FeedMessagesViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("消息");
    // Needs the screen to be owned by a shared_ptr already, since shared_from_this throws
    // otherwise.
    const auto self = std::static_pointer_cast<FeedMessagesViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    auto footer = ui::RefreshControl::footer(ui::weakAction(this, &FeedMessagesViewController::tableViewFooterRefresh));
    footer->setTitle("查看历史消息", ui::RefreshControl::State::Idle);
    footer->setTitle("加载中", ui::RefreshControl::State::Refreshing);
    footer->stateLabel()->setFont(ui::Font::systemFont(12));
    // A tap on the footer's text asks for the history as well.
    footer->stateLabel()->setUserInteractionEnabled(true);
    // The footer's label owns this recognizer, so a strong footer in the block would form a cycle
    // and never be freed. The isRefreshing check keeps repeated taps from starting the refresh
    // again during a load.
    footer->stateLabel()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakFooter = std::weak_ptr(footer)](ui::GestureRecognizer&) {
        if (const auto shown = weakFooter.lock(); shown && !shown->isRefreshing())
            shown->beginRefreshing();
    }));
    tableView_->setRefreshFooter(footer);
    view()->addSubview(tableView_);
    // The bookkeeping gets its table before the first ticket is drawn below.
    pages_.attach(*tableView_);
    // Only this first request uses the end time and type given by the opener; each later page asks
    // for all messages up to the current moment.
    requestPage(pages_.beginRefresh(), type_, endTime_);
}

void FeedMessagesViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // The table fills the view under the navigation bar, whose room is in its insets.
    tableView_->setFrame(view()->bounds());
}

void FeedMessagesViewController::tableViewFooterRefresh()
{
    // Runs at most once, because type_ never returns to kRepliesType. A screen opened on all
    // messages skips it and simply continues with the next page.
    if (type_ == kRepliesType) {
        // From now on every message, from the first page.
        type_ = kAllMessagesType;
        // The replies' paging ends here, so that a page requested under the old type is not mixed
        // into the full list.
        pages_.invalidate();
        // The position is set to one before the first page, so the next one asked for is the
        // first: with pages counted from 0, resuming after -1 asks for page 0.
        pages_.resumeAfter(pages_.firstPage() - 1);
        dataSource_.clear();
        // Reloaded right after the clearing, so the table doesn't go on counting rows that
        // dataSource_ no longer has.
        tableView_->reloadData();
    }
    const auto ticket = pages_.beginMore();
    // Without a ticket there is no page to ask for, so no request goes out.
    if (!ticket)
        return;
    requestPage(*ticket, kAllMessagesType, ns::Date::now());
}

// Sends one page request and routes both outcomes by ticket: an answer to pageArrived, a failure
// straight to pages_. The ticket is copied into the callbacks, as the caller's may be gone when
// they run.
void FeedMessagesViewController::requestPage(const KvrPagedLoad::Ticket& ticket, int type, ns::Date endTime)
{
    auto request = std::make_shared<GetFeedMessagesRequest>(token_, std::to_string(ticket.page), kPageSize, std::to_string(type),
                                                            feedMessagesEndTime(endTime));
    const std::weak_ptr<FeedMessagesViewController> weak = std::static_pointer_cast<FeedMessagesViewController>(shared_from_this());
    request->start(
        [weak, ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto screen = weak.lock())
                screen->pageArrived(ticket, done);
        },
        [weak, ticket](const std::shared_ptr<net::Request>&) {
            if (const auto screen = weak.lock())
                screen->pages_.pageFailed(ticket);
        });
}

void FeedMessagesViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Yields rows only for a page the bookkeeping accepts. Otherwise the method stops here,
    // leaving the list and the stored reply notices untouched.
    const auto page = pages_.takePage(ticket, KvrResult::of(*request), view().get(), kFeedMessagesPageSeconds);
    if (!page)
        return;
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedReplied);
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedRepliedAvatar);
    // Rows are added at the end in the order received; nothing is sorted or checked for
    // duplicates.
    for (const auto& message : KvrModelMapper::modelsFromJson<FeedMessage>(*page))
        dataSource_.push_back(std::make_shared<FeedMessageViewModel>(message));
    tableView_->reloadData();
}

// The rows.

std::shared_ptr<ui::TableViewCell> FeedMessagesViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<FeedMessagesTableViewCell>(table.dequeueReusableCell(FeedMessagesTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<FeedMessagesTableViewCell>(ui::TableViewCellStyle::Default, FeedMessagesTableViewCell::kReuseIdentifier);
    // The cast turns a negative row into a huge number, so this one comparison rejects both ends
    // of the range.
    if (const auto row = static_cast<std::size_t>(path.row); row < dataSource_.size())
        cell->configWithFeedMessageViewModel(*dataSource_[row]);
    return cell;
}

std::optional<double> FeedMessagesViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto row = static_cast<std::size_t>(path.row);
    // A row beyond the data gets height 0 instead of an out-of-range read.
    return row < dataSource_.size() ? dataSource_[row]->cellHeight : 0.0;
}

void FeedMessagesViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= dataSource_.size())
        return;
    // Uses the signed-in user's token, whereas the pages are requested with the token given to the
    // constructor.
    auto request = std::make_shared<GetDongTailDetailRequest>(MySelfSingleton::sharedInstance().token(),
                                                              dataSource_[row]->feedMessage->dongtai_id);
    const std::weak_ptr<FeedMessagesViewController> weak = std::static_pointer_cast<FeedMessagesViewController>(shared_from_this());
    request->start(
        [weak, path](const std::shared_ptr<net::Request>& done) {
            if (const auto screen = weak.lock())
                screen->feedArrived(done, path);
        },
        [](const std::shared_ptr<net::Request>&) {});
}

// Three outcomes: a refusal shows the server's message for half a second, an answer that doesn't
// map to a feed is only logged, and a feed opens its detail screen.
void FeedMessagesViewController::feedArrived(const std::shared_ptr<net::Request>& request, ui::IndexPath path)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kFeedMessagesFeedSeconds);
        return;
    }
    const auto feed = KvrModelMapper::modelFromJson<Feed>(reply.result);
    if (!feed) {
        KVR_LOGW("a feed of the messages answered without a feed: {}", reply.result.type_name());
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<FeedDetailViewController>(std::make_shared<FeedsListViewModel>(feed), path), true);
}

} // namespace kvr

/*
 * Shows one page of feeds in a pager and keeps its rows and scroll position across visits. On load
 * it restores the record for its kind of list, and decides whether a refresh is due once an owner
 * adopts it. The list sends no load requests itself: refresh and load-more take a ticket from
 * `pages_` and pass it to the `FeedsListOwner` parent, which also receives row, avatar, comment,
 * love and reward taps. Following an author and sending a comment are handled here, through
 * `sendUnderSpinner`. The comment bar and its mask live on the application's window, not in the
 * list's own view.
 */
#include "ViewControllers/FeedsListViewController/FeedsListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/KeyedArchiver.h"
#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Added to the model's height in `heightForRow`; the cell adds the same 57 when it places its
// bottom strip, so the two must change together.
constexpr double kFeedsListRowFixedHeight = 57;
constexpr double kFeedsListHudSeconds = 0.5;
constexpr double kFeedsListMaskAlpha = 0.7;

using WeakFeedsList = std::weak_ptr<FeedsListViewController>;

/// The settings record, its archive and its first-load flag for one kind of list.
struct FeedsListRecord {
    static FeedListSettings read(unsigned type)
    {
        const auto& cache = KvrNestCacheManager::defaultManager();
        // Kinds other than Near and Favourite share the "all" record. The three switches in this
        // struct must map a kind alike, or a list would read one record and write another.
        switch (type) {
        case FeedsListViewController::Near:
            return cache.getFeedListNearSettings();
        case FeedsListViewController::Favourite:
            return cache.getFeedListFavouriteSettings();
        default:
            return cache.getFeedListAllSettings();
        }
    }

    static void write(unsigned type, const FeedListSettings& settings)
    {
        const auto& cache = KvrNestCacheManager::defaultManager();
        switch (type) {
        case FeedsListViewController::Near:
            cache.archiveFeedListNearSettings({settings});
            break;
        case FeedsListViewController::Favourite:
            cache.archiveFeedListFavouriteSettings({settings});
            break;
        default:
            cache.archiveFeedListAllSettings({settings});
        }
    }

    // Returns a pointer to a member, so the caller can both read and clear the flag in its own
    // settings copy, as in `flags.*firstLoadFlag(type)`.
    static bool ViewControllerFirstLoadSettings::*firstLoadFlag(unsigned type)
    {
        switch (type) {
        case FeedsListViewController::Near:
            return &ViewControllerFirstLoadSettings::feedListNearFirstLoad;
        case FeedsListViewController::Favourite:
            return &ViewControllerFirstLoadSettings::feedListFavouriteFirstLoad;
        default:
            return &ViewControllerFirstLoadSettings::feedListAllFirstLoad;
        }
    }
};

} // namespace

FeedsListViewController::FeedsListViewController(std::string pagerTabStripTitle, unsigned index)
    : pagerTabStripTitle_(std::move(pagerTabStripTitle)), index_(index)
{
}

// Null until the pager has adopted the page, or when the parent is no `FeedsListOwner`. Callers
// must test it, and then test the block they want to run.
FeedsListOwner* FeedsListViewController::owner() const { return dynamic_cast<FeedsListOwner*>(parentViewController()); }

// A negative index from the paging state is reported as 0.
int FeedsListViewController::pageIndex() const { return std::max(0, pages_.pageIndex()); }

ui::View* FeedsListViewController::hudView() { return view().get(); }

const std::shared_ptr<ui::TableView>& FeedsListViewController::tableView()
{
    // Made on first use, so the table can be asked for before the view has loaded. The cell class
    // is registered here because `cellForRow` casts the dequeued cell without a check.
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        tableView_->registerCellClass<FeedsListTableViewCell>(FeedsListTableViewCell::kFeedsListCellId);
    }
    return tableView_;
}

// The view.

void FeedsListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    const auto& table = tableView();
    table->setFrame(view()->bounds());
    table->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    const auto self = std::static_pointer_cast<FeedsListViewController>(shared_from_this());
    table->setDataSource(self);
    table->setDelegate(self);
    table->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &FeedsListViewController::tableViewHeaderRefresh));
    // The weak call keeps the footer, which the table holds, from keeping this list alive.
    table->setRefreshFooter(spinnerOnlyFooter(ui::weakCall(this, &FeedsListViewController::tableViewFooterRefresh)));
    // An empty footer view is the usual UIKit way to stop a plain table from drawing separators
    // for rows it doesn't have.
    table->setTableFooterView(std::make_shared<ui::View>());
    table->separatorColor = ui::Color::white(0.973);
    table->setBackgroundColor(ui::Color::white(0.973));
    table->showsVerticalScrollIndicator = false;
    view()->addSubview(table);
    pages_.attach(*table);

    // The application's window; a screen shown on its own (the shell's showcase) has the key window.
    if (const auto window = AppDelegate::shared().window() ? AppDelegate::shared().window() : ui::Application::shared().keyWindow()) {
        // Held weakly, so later uses must lock it and give up when the window has gone.
        window_ = window;
        // The bar hangs on the shared window and can outlast the list that put it there. The tag
        // lets the next list find and remove it.
        if (const auto left = window->viewWithTag(kCommentBarTag))
            left->removeFromSuperview();
    }
    // The list's kind must be set before the view loads, because it selects the record that is
    // read here.
    readRecord();
    // Read once per loaded view; rows configured later use this value even if the setting has
    // changed.
    isRewardHidden_ = KvrNestCacheManager::defaultManager().getApplicationSettings().is_hidden_account == "1";
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, ui::weakCall(this, &FeedsListViewController::keyboardChanged));
}

void FeedsListViewController::readRecord()
{
    const auto record = FeedsListRecord::read(feedsListType_);
    std::vector<FeedsListRow> rows;
    // If the kept rows can't be decoded, the list keeps the rows it has.
    if (ns::ArchiveCoding<std::vector<FeedsListRow>>::decode(record.dataSource, rows)) {
        // A row kept without its feed is of no use.
        std::erase_if(rows, [](const FeedsListRow& row) { return !row || !row->feed; });
        dataSource_ = std::move(rows);
    }
    // Comes before the offset is restored below, since the table needs its rows in place to have
    // somewhere to scroll to.
    tableView_->reloadData();

    auto& cache = KvrNestCacheManager::defaultManager();
    auto flags = cache.getViewControllerFirstLoadSettings();
    bool& firstLoad = flags.*FeedsListRecord::firstLoadFlag(feedsListType_);
    const bool noticed = NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedCreated) > 0 ||
        NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedFavourite) > 0;
    // The first load always refreshes. After that a notice of new or favourite feeds does so only
    // if the list was left at the very top: left at y = 0 it refreshes, left at y = 300 it goes
    // back to 300 and the notice waits.
    if (firstLoad || (noticed && record.contentOffset.y == 0))
        loadWhenOwned_ = true;
    else
        tableView_->setContentOffset({record.contentOffset.x, record.contentOffset.y}, false);
    // `firstLoad` refers into the local `flags`, so the change counts only once `flags` is
    // archived on the next line.
    firstLoad = false;
    cache.archiveViewControllerFirstLoadSettings(flags);
}

void FeedsListViewController::didMoveToParentViewController(ui::ViewController* parent)
{
    ui::ViewController::didMoveToParentViewController(parent);
    // The pager loads a page's view before it adopts it: the first page waits for the owner.
    if (loadWhenOwned_ && owner()) {
        // Cleared before the refresh starts, so that moving to a parent again doesn't start
        // another.
        loadWhenOwned_ = false;
        tableView_->refreshHeader()->beginRefreshing();
    }
}

void FeedsListViewController::writeRecord() const
{
    FeedListSettings record;
    // Rows that can't be encoded are stored as an empty array, so the next visit starts with no
    // rows.
    record.dataSource = ns::ArchiveCoding<std::vector<FeedsListRow>>::encode(dataSource_).value_or(nlohmann::json::array());
    const auto offset = tableView_->contentOffset();
    record.contentOffset = {offset.x, offset.y};
    FeedsListRecord::write(feedsListType_, record);
}

void FeedsListViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Closes a keyboard left open by another screen on the same window.
    if (const auto window = window_.lock())
        window->endEditing(true);
}

void FeedsListViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Observed only between appearing and disappearing, so a page of the pager that is out of view
    // doesn't react to another page's keyboard.
    keyboardObserver_->startObserving();
}

void FeedsListViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
    // Written each time the list goes out of view, so the record holds the rows and the offset as
    // the user left them.
    writeRecord();
}

// Loading, through the owner.

void FeedsListViewController::tableViewHeaderRefresh()
{
    // 0 marks a refresh and 1, set in the footer's handler, marks loading more.
    tableViewRefreshType_ = 0;
    startLoad(pages_.beginRefresh());
}

void FeedsListViewController::tableViewFooterRefresh()
{
    // No ticket means that the paging state refuses another page now; the refresh type then stays
    // as it was.
    const auto ticket = pages_.beginMore();
    if (!ticket)
        return;
    tableViewRefreshType_ = 1;
    startLoad(*ticket);
}

void FeedsListViewController::startLoad(KvrPagedLoad::Ticket ticket)
{
    const auto* parent = owner();
    if (!parent || !parent->feedsListTableViewRefreshBlock) {
        // With no one to load the page, the ticket is reported as failed at once. Every ticket is
        // either handed to the owner or ended here, so none is left pending.
        pages_.pageFailed(ticket);
        return;
    }
    parent->feedsListTableViewRefreshBlock(std::static_pointer_cast<FeedsListViewController>(shared_from_this()), ticket);
}

bool FeedsListViewController::scrollViewShouldScrollToTop(ui::ScrollView&)
{
    // A tap that scrolls to the top also refreshes, and tells the owner the same as a scroll back
    // up does.
    tableView_->refreshHeader()->beginRefreshing();
    if (const auto* parent = owner(); parent && parent->feedsListTableViewScrollHandleBlock)
        parent->feedsListTableViewScrollHandleBlock(false);
    return true;
}

// The table.

std::shared_ptr<ui::TableViewCell> FeedsListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<FeedsListTableViewCell>(table.dequeueReusableCell(FeedsListTableViewCell::kFeedsListCellId, path));
    // `at` throws on a row the data doesn't have, so the table must be reloaded whenever
    // `dataSource_` shrinks.
    const auto& row = dataSource_.at(static_cast<std::size_t>(path.row));
    cell->configWithViewModel(*row, isRewardHidden_, row->isRewardEnable, false);
    const WeakFeedsList self = std::static_pointer_cast<FeedsListViewController>(shared_from_this());
    // The cell is reused, so all its actions are set again for this row. These three get just the
    // tapped button and work out its row at the time of the tap.
    cell->setActionButtonActions(ui::weakCall(this, &FeedsListViewController::commentButtonAction),
                                 ui::weakCall(this, &FeedsListViewController::rewardButtonAction),
                                 ui::weakCall(this, &FeedsListViewController::loveButtonAction));
    // The avatar's block remembers the row itself, not its place. If the rows have been replaced
    // since, the tap does nothing and can't open another author.
    const std::weak_ptr<FeedsListViewModel> weakRow = row;
    cell->userAvatarImageViewTapActionBlock = [self, weakRow] {
        const auto list = self.lock();
        const auto tapped = weakRow.lock();
        if (!list || !tapped)
            return;
        if (const auto* parent = list->owner(); parent && parent->userAvatarImageViewTapActionBlock)
            parent->userAvatarImageViewTapActionBlock(tapped);
    };
    // This block and the next keep the place, and the methods they call check it against the
    // current rows.
    cell->commentActionBlock = [self, path] {
        if (const auto list = self.lock())
            list->openCommentBar(path);
    };
    cell->followActionBlock = [self, path] {
        if (const auto list = self.lock())
            list->followAuthor(path);
    };
    // Clears the left inset that the cell's constructor made as wide as the screen.
    cell->separatorInset = {};
    return cell;
}

std::optional<double> FeedsListViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto row = static_cast<std::size_t>(path.row);
    // A path beyond the data gets height 0, where `cellForRow` would throw.
    return row < dataSource_.size() ? dataSource_[row]->feedCellHeight + kFeedsListRowFixedHeight : 0;
}

void FeedsListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    if (static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    // Installed before the owner hears of the selection, so the reports are in place when it opens
    // the feed.
    installFollowReports(path);
    if (const auto* parent = owner(); parent && parent->feedsListTableViewDidSelectBlock)
        parent->feedsListTableViewDidSelectBlock(table, dataSource_, path);
}

void FeedsListViewController::installFollowReports(ui::IndexPath path)
{
    auto* parent = owner();
    if (!parent)
        return;
    const WeakFeedsList self = std::static_pointer_cast<FeedsListViewController>(shared_from_this());
    const std::weak_ptr<FeedsListViewModel> weakRow = dataSource_[static_cast<std::size_t>(path.row)];
    // The report holds list and row weakly because it is stored in the owner, which may outlast
    // both. If either is gone the report is dropped.
    const auto report = [self, weakRow, path](bool followed) {
        const auto list = self.lock();
        const auto row = weakRow.lock();
        if (!list || !row)
            return;
        list->changeFollowStatus(followed, row);
        // A row that is scrolled out of view has no cell, and the cast then gives null. Its model
        // has been updated, so the button comes out right when the row is next configured.
        if (const auto cell = std::dynamic_pointer_cast<FeedsListTableViewCell>(list->tableView_->cellForRow(path)))
            cell->followButton()->setHidden(followed);
    };
    // The owner has a single pair of these blocks, so each selection replaces the last one's and
    // reports go to the row opened most recently.
    parent->followTaSuccessBlock = [report] { report(true); };
    parent->unfollowTaSuccessBlock = [report] { report(false); };
}

void FeedsListViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    // Where the drag began. A table pulled below its top has a negative offset, which counts as 0.
    lastContentOffset_ = std::max(0.0, scrollView.contentOffset().y);
}

void FeedsListViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const auto footer = tableView_->refreshFooter();
    // The owner isn't told of scrolling while more rows are being loaded.
    if (footer && footer->isRefreshing())
        return;
    const auto* parent = owner();
    if (!parent || !parent->feedsListTableViewScrollHandleBlock)
        return;
    const double offset = scrollView.contentOffset().y;
    // Measured from the start of the drag, not from the last event. The owner therefore gets the
    // same value again and again while the offset stays beyond the distance, and must put up with
    // repeats. Within the distance it hears nothing.
    if (offset - lastContentOffset_ > kScrollHandleDistance)
        parent->feedsListTableViewScrollHandleBlock(true);
    else if (lastContentOffset_ - offset > kScrollHandleDistance)
        parent->feedsListTableViewScrollHandleBlock(false);
}

// Row buttons.

bool FeedsListViewController::mainTabBarControllerShowLoginViewController()
{
    // True means that the user is a visitor and the login is being shown; callers then drop the
    // action.
    return MainTabBarController::showLoginForVisitor(*this);
}

std::optional<ui::IndexPath> FeedsListViewController::rowOfButton(const ui::Button& button)
{
    if (mainTabBarControllerShowLoginViewController())
        return std::nullopt;
    // Cells are reused and carry no row number, so the row is found from the button's centre in
    // the table's coordinates. No row there, or one beyond the data, gives no path. Callers may
    // therefore index `dataSource_` with the result unchecked.
    const auto path = tableView_->indexPathForRowAtPoint(button.convertPoint({button.bounds().midX(), button.bounds().midY()}, tableView_.get()));
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= dataSource_.size())
        return std::nullopt;
    return path;
}

void FeedsListViewController::commentButtonAction(ui::Button& button)
{
    const auto path = rowOfButton(button);
    if (!path)
        return;
    if (const auto* parent = owner(); parent && parent->commentButtonActionBlock)
        parent->commentButtonActionBlock(dataSource_[static_cast<std::size_t>(path->row)], *path);
}

void FeedsListViewController::rewardButtonAction(ui::Button& button)
{
    const auto path = rowOfButton(button);
    if (!path)
        return;
    const auto& row = dataSource_[static_cast<std::size_t>(path->row)];
    // A reward for one's own feed ends here, before the owner is asked.
    if (row->feed->user_token == MySelfSingleton::sharedInstance().user_token())
        return;
    if (const auto* parent = owner(); parent && parent->rewardButtonActionBlock)
        parent->rewardButtonActionBlock(row, *tableView_, *path);
}

void FeedsListViewController::loveButtonAction(ui::Button& button)
{
    const auto path = rowOfButton(button);
    if (!path)
        return;
    // A copy of the shared pointer, so the row outlives the call even if the owner's block
    // replaces the rows.
    const auto row = dataSource_[static_cast<std::size_t>(path->row)];
    if (const auto* parent = owner(); parent && parent->loveButtonActionBlock)
        parent->loveButtonActionBlock(row->feed->id.value_or(""), button, row, *tableView_);
}

void FeedsListViewController::changeFollowStatus(bool followed, const FeedsListRow& row)
{
    // The given row is updated directly, because it may no longer be in `dataSource_`. The loop
    // then brings the author's other feeds into line and passes over this row, so it isn't changed
    // twice. Every row needs a feed here, as none is checked; `readRecord` drops kept rows without
    // one.
    row->changeIsFollowed(followed);
    const auto author = row->feed->user_token;
    for (const auto& other : dataSource_)
        if (other != row && other->feed->user_token == author)
            other->changeIsFollowed(followed);
}

// Following a row's author.

void FeedsListViewController::followAuthor(ui::IndexPath path)
{
    if (mainTabBarControllerShowLoginViewController() || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    const auto row = dataSource_[static_cast<std::size_t>(path.row)];
    // The row is captured strongly, so it is still there for `followAccepted` if the list reloads
    // before the reply.
    sendUnderSpinner(std::make_shared<FollowUserRequest>(MySelfSingleton::sharedInstance().token(), row->feed->user_token),
                     [row, path](FeedsListViewController& list, const KvrResult&) { list.followAccepted(row, path); });
}

void FeedsListViewController::sendUnderSpinner(const std::shared_ptr<net::Request>& request, Accepted accepted)
{
    // Shows the spinner over the list until an answer or a failure takes it away. `accepted` runs
    // just for a successful reply and a list that still exists; another reply shows its own
    // message, and no reply at all just ends the spinner.
    KvrNestUtility::showHudWithTextInView(hudView(), true, "");
    const WeakFeedsList self = std::static_pointer_cast<FeedsListViewController>(shared_from_this());
    request->start(
        [self, accepted](const std::shared_ptr<net::Request>& done) {
            const auto list = self.lock();
            if (!list)
                return;
            // Hidden before the reply is handled, so that a failure message isn't mixed up with
            // the spinner.
            KvrNestUtility::hideHudInView(list->hudView());
            const auto reply = KvrResult::of(*done);
            if (reply.succeeded())
                accepted(*list, reply);
            else
                KvrNestUtility::showTextHudInView(list->hudView(), true, reply.msg, kFeedsListHudSeconds);
        },
        [self](const std::shared_ptr<net::Request>&) {
            if (const auto list = self.lock())
                KvrNestUtility::hideHudInView(list->hudView());
        });
}

void FeedsListViewController::followAccepted(const FeedsListRow& row, ui::IndexPath path)
{
    // The models come first; the visible cell is then changed in place, without reloading its row.
    changeFollowStatus(true, row);
    if (const auto cell = std::dynamic_pointer_cast<FeedsListTableViewCell>(tableView_->cellForRow(path)))
        cell->followButton()->setHidden(true);
}

// The comment bar.

const std::shared_ptr<KvrCommentInputBar>& FeedsListViewController::inputBar()
{
    if (!inputBar_) {
        const auto screen = ui::Screen::main().bounds();
        // Starts just below the screen's bottom edge; `keyboardChanged` lifts it into view.
        inputBar_ = KvrCommentInputBar::initWithFrame({0, screen.height(), screen.width(), KvrCommentInputBar::kDefaultHeight});
        inputBar_->setTag(kCommentBarTag);
        inputBar_->inputCommentTextView()->setPlaceholder(localizedString("对这张图说点什么"));
        const WeakFeedsList self = std::static_pointer_cast<FeedsListViewController>(shared_from_this());
        // The bar belongs to the list, so its block holds the list weakly to avoid a cycle. The
        // text passed in is ignored, as `sendButtonAction` reads the text view itself.
        inputBar_->sendBlock = [self](const std::string&) {
            if (const auto list = self.lock())
                list->sendButtonAction();
        };
    }
    return inputBar_;
}

const std::shared_ptr<ui::View>& FeedsListViewController::maskView()
{
    if (!maskView_) {
        maskView_ = std::make_shared<ui::View>(ui::Screen::main().bounds());
        maskView_->setBackgroundColor(ui::Color::blackColor());
        maskView_->setAlpha(kFeedsListMaskAlpha);
        // Tapping outside the bar closes it. The recognizer belongs to a view that the list owns,
        // so it too holds the list weakly.
        maskView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [self = WeakFeedsList(std::static_pointer_cast<FeedsListViewController>(shared_from_this()))](ui::GestureRecognizer&) {
                if (const auto list = self.lock())
                    list->removeMask();
            }));
    }
    return maskView_;
}

void FeedsListViewController::openCommentBar(ui::IndexPath path)
{
    if (mainTabBarControllerShowLoginViewController() || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    const auto window = window_.lock();
    if (!window)
        return;
    // Remembered for `sendButtonAction`, which has no other way to know which feed the comment is
    // for. Opening the bar on another row replaces both values.
    currentCommentFeedsIndexPath_ = path;
    currentCommentFeedsListViewModel_ = dataSource_[static_cast<std::size_t>(path.row)];
    const auto& bar = inputBar();
    if (bar->window() != window.get())
        window->addSubview(bar);
    // A mask added now lies over the bar, so the bar has to be brought back to the front. If both
    // are already on the window, nothing moves.
    if (maskView()->window() != window.get()) {
        window->addSubview(maskView_);
        window->bringSubviewToFront(bar.get());
    }
    // Comes last: it raises the keyboard, and `keyboardChanged` ignores a bar that isn't on the
    // window yet.
    bar->inputCommentTextView()->becomeFirstResponder();
}

void FeedsListViewController::removeMask()
{
    // The members are tested directly, because calling `maskView()` or `inputBar()` would create
    // what is to be removed.
    if (maskView_)
        maskView_->removeFromSuperview();
    if (inputBar_) {
        // Focus is given up while the bar is still on the window, since `keyboardChanged` clears
        // and lowers it only there.
        inputBar_->inputCommentTextView()->resignFirstResponder();
        inputBar_->removeFromSuperview();
    }
}

void FeedsListViewController::keyboardChanged(const KeyboardObserver::Change& change)
{
    const auto window = window_.lock();
    // A keyboard opened for something else is ignored unless this list's own bar is on the window.
    if (!inputBar_ || !window || inputBar_->window() != window.get())
        return;
    const auto bounds = window->bounds();
    const double height = inputBar_->frame().height();
    if (change.showing) {
        // The bar sits right on top of the keyboard. In a window 667 high, with a keyboard of 216
        // and a bar of 50, its top is at 401; once the keyboard goes, it moves to 667, just out of
        // view.
        inputBar_->setFrame({0, bounds.height() - ui::Keyboard::height() - height, bounds.width(), height});
    } else {
        // The bar keeps nothing once the keyboard goes (kept as the client always did).
        inputBar_->inputCommentTextView()->setText("");
        inputBar_->setFrame({0, bounds.height(), bounds.width(), height});
    }
    window->layoutIfNeeded();
}

void FeedsListViewController::sendButtonAction()
{
    // Blank text is turned away by the trimmed check, but what is sent is the text as typed.
    const auto text = inputBar()->inputCommentTextView()->text();
    const auto row = currentCommentFeedsListViewModel_;
    const auto path = currentCommentFeedsIndexPath_;
    if (zv::trim(text).empty() || !row || !path)
        return;
    // Row and path are captured as they are now, so the reply goes to this feed even if the bar
    // has been opened on another one meanwhile.
    sendUnderSpinner(std::make_shared<CommentFeedRequest>(MySelfSingleton::sharedInstance().token(), row->feed->id, std::string(), text),
                     [row, path = *path](FeedsListViewController& list, const KvrResult& reply) { list.commentAccepted(reply, row, path); });
}

void FeedsListViewController::commentAccepted(const KvrResult& reply, const FeedsListRow& row, ui::IndexPath path)
{
    // A result that doesn't map gives an empty comment, and the height recount is then passed
    // null.
    const auto comment = KvrModelMapper::modelFromJson<FeedListComment>(reply.result);
    row->addComment(comment);
    // The recount must come before the reload below, because the table and the cell both take
    // their heights from the model.
    row->reCountCommentsHeight(comment ? std::make_shared<CommentInFeedListViewModel>(comment) : nullptr);
    row->addCommentCount();
    // The list may have been refreshed while the request ran, so the row is redrawn only if the
    // same model is still at that place.
    if (static_cast<std::size_t>(path.row) < dataSource_.size() && dataSource_[static_cast<std::size_t>(path.row)] == row)
        tableView_->reloadRows({path}, ui::TableViewRowAnimation::None);
    removeMask();
}

} // namespace kvr

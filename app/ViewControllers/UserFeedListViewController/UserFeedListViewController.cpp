/*
 * Loads feeds page by page and lays them out as table sections. Loading starts in viewDidLoad
 * through the refresh header; header and footer both end in getUserFeedsList, which takes a ticket
 * from pages_, sends the request and hands ticket and reply to pageArrived or pageFailed.
 * pageArrived turns the page into view models in dataSource_, and a section number is the index
 * under which row, band and height find their feed through feedAt. Scrolling works apart from
 * this: the offset at the start of a drag decides when the bars change.
 */
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "Vender/KvrAssetsPicker/SLAssetList.h"
#include "ViewControllers/FeedsListViewController/FeedListBars.h"
#include "ViewControllers/FeedsListViewController/FeedsListTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kUserFeedListHudSeconds = 0.5;
constexpr double kUserFeedListBandTextInset = 14;
/// A row without the author's line, the strip between rows and the comment preview is 8 pt lower
/// than the model's height without the preview.
constexpr double kUserFeedListRowHeightAdjustment = -8;

// Sized to its text here, because viewForHeader reads the label's frame size to place it.
ui::LabelPtr userFeedListBandLabel(const std::string& text)
{
    auto label = ui::Label::make(ui::Font::systemFont(12), ui::Color::white(0.608));
    label->setText(text);
    label->sizeToFit();
    return label;
}

} // namespace

UserFeedListViewController::UserFeedListViewController(bool isFromAboutMe) : UserFeedListViewController(isFromAboutMe, nullptr) {}

UserFeedListViewController::UserFeedListViewController(std::shared_ptr<UserDetail> userDetail)
    : UserFeedListViewController(false, std::move(userDetail))
{
}

UserFeedListViewController::UserFeedListViewController(bool isFromAboutMe, std::shared_ptr<UserDetail> userDetail)
    : isFromAboutMe_(isFromAboutMe), userDetail_(std::move(userDetail))
{
    // The list starts below the bars, so its first band shows in full while the first page loads.
    edgesForExtendedLayout = ui::RectEdge::None;
}

bool UserFeedListViewController::isOwnList() const
{
    // The two ways in differ in the request: a list from the Me tab sends no user token, while the
    // viewer's own record still sends its token. A record without a token does not count as the
    // viewer's.
    return isFromAboutMe_ || (userDetail_ && userDetail_->token && *userDetail_->token == MySelfSingleton::sharedInstance().user_token());
}

const std::shared_ptr<ui::TableView>& UserFeedListViewController::tableView()
{
    // Made on first use, so the accessor also works before the view loads. shared_from_this needs
    // a controller already held by a shared_ptr, so this must not be called from the constructor.
    // The table gets weak references only, as the controller owns the table.
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        tableView_->showsVerticalScrollIndicator = false;
        const auto self = std::static_pointer_cast<UserFeedListViewController>(shared_from_this());
        tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    }
    return tableView_;
}

std::shared_ptr<FeedsListViewModel> UserFeedListViewController::feedAt(long section) const
{
    // With three feeds, sections 0 to 2 give a model, and 3 or -1 gives null, which callers must
    // check.
    if (section < 0 || static_cast<std::size_t>(section) >= dataSource_.size())
        return nullptr;
    return dataSource_[static_cast<std::size_t>(section)];
}

// ---- Load ----

void UserFeedListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    const auto& table = tableView();
    table->setFrame(view()->bounds());
    table->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    table->separatorColor = ui::Color::white(0.898);
    view()->addSubview(table);

    isRewardHidden_ = KvrNestCacheManager::defaultManager().getApplicationSettings().is_hidden_account == "1";
    feedCreatedObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        kFeedCreatedNotification, [self = ui::weakAction(this, &UserFeedListViewController::newFeedCreated)](const ns::Notification&) { self(); });

    table->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &UserFeedListViewController::tableViewHeaderRefresh));
    table->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &UserFeedListViewController::tableViewFooterRefresh)));
    table->setTableFooterView(std::make_shared<ui::View>());
    pages_.attach(*table);

    setUpTitle();
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
    // The first page is loaded by the header's own action, so the header has to be set before this
    // line.
    table->refreshHeader()->beginRefreshing();
    fetchQiNiuToken();
}

void UserFeedListViewController::setUpTitle()
{
    if (isOwnList()) {
        setTitle("我的动态");
        navigationItem().setRightBarButtonItem(
            ui::BarButtonItem::withImage(ui::Image::named("gengduo.png"), ui::weakAction(this, &UserFeedListViewController::showMenuPopOver)));
        return;
    }
    // A non-empty alias wins over the nickname: with an empty alias and the nickname "Ann" the
    // title is "Ann的动态". With neither, only the suffix remains.
    const auto alias = userDetail_ && userDetail_->token ? KvrNestUtility::getAliasNameByUserToken(*userDetail_->token) : std::nullopt;
    const auto name = alias && !alias->empty() ? *alias : userDetail_ ? userDetail_->nickname.value_or("") : std::string();
    setTitle(name + "的动态");
}

void UserFeedListViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (menuPopover_)
        menuPopover_->dismissMenuPopover();
    KvrNestUtility::sendInfinityLoveRequest();
    // Scrolling may have hidden the bars, and the navigation bar is shared with the other screens
    // of the stack, so it is brought back before this page goes.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    // prefersStatusBarHidden returns this flag, so it has to change before the update is
    // requested.
    statusBarHidden_ = false;
    setNeedsStatusBarAppearanceUpdate();
}

// ---- Pages ----

void UserFeedListViewController::tableViewHeaderRefresh() { getUserFeedsList(true); }

void UserFeedListViewController::tableViewFooterRefresh() { getUserFeedsList(false); }

void UserFeedListViewController::newFeedCreated()
{
    if (tableView_ && tableView_->refreshHeader())
        tableView_->refreshHeader()->beginRefreshing();
}

void UserFeedListViewController::getUserFeedsList(bool reload)
{
    // A refresh gets a ticket each time, but beginMore may give none, and then no request is sent.
    const auto ticket = reload ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    // The own list names no user: the server answers with the viewer's own feeds.
    const auto userToken = isFromAboutMe_ || !userDetail_ ? std::nullopt : userDetail_->token;
    auto request = std::make_shared<GetUserFeedListRequest>(MySelfSingleton::sharedInstance().token(), userToken, ticket->page);
    const auto arrived = ui::weakCall(this, &UserFeedListViewController::pageArrived);
    const auto failed = ui::weakCall(this, &UserFeedListViewController::pageFailed);
    // Each callback keeps its own copy of the ticket, so the reply is matched to the load that
    // asked for it even if another has begun since.
    request->start([arrived, ticket = *ticket](const std::shared_ptr<net::Request>& done) { arrived(ticket, done); },
                   [failed, ticket = *ticket](const std::shared_ptr<net::Request>& done) { failed(ticket, done); });
}

void UserFeedListViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Without a page the rows on screen stay as they are.
    const auto page = pages_.takePage(ticket, KvrResult::of(*request), view().get(), kUserFeedListHudSeconds);
    if (!page)
        return;
    // Only a refresh empties the list; a further page is appended. After 20 feeds, the next page's
    // first feed becomes section 20.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    for (auto& feed : KvrModelMapper::modelsFromJson<Feed>(*page))
        dataSource_.push_back(std::make_shared<FeedsListViewModel>(std::move(feed)));
    // The section count comes from dataSource_, so the table must reload after each change to it.
    tableView_->reloadData();
}

void UserFeedListViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    KVR_LOGW("GetUserDongTaiList failed with HTTP status {}", request->responseStatusCode());
    pages_.pageFailed(ticket);
}

// ---- The table ----

long UserFeedListViewController::numberOfSections(ui::TableView& table)
{
    const auto count = static_cast<long>(dataSource_.size());
    // The table asks for this count on every reload, which keeps the empty-list picture in step
    // with the rows.
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, kEmptyImageName, count);
    return count;
}

std::shared_ptr<ui::TableViewCell> UserFeedListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null both when no cell is waiting and when the waiting one is of another
    // type; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<FeedsListTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<FeedsListTableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    if (const auto feed = feedAt(path.section)) {
        cell->configWithViewModel(*feed, isRewardHidden_, feed->isRewardEnable, true);
        // The actions receive the tapped button and no section, so a reused cell cannot act on the
        // feed it showed before.
        cell->setActionButtonActions(ui::weakCall(this, &UserFeedListViewController::commentButtonAction),
                                     ui::weakCall(this, &UserFeedListViewController::rewardButtonAction),
                                     ui::weakCall(this, &UserFeedListViewController::loveButtonAction));
    }
    return cell;
}

std::optional<double> UserFeedListViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto feed = feedAt(path.section);
    // A model height of 300 gives a row of 292; a section without a feed gives 0.
    return feed ? feed->feedCellHeightWithoutComments() + kUserFeedListRowHeightAdjustment : 0;
}

std::optional<double> UserFeedListViewController::heightForHeader(ui::TableView&, long)
{
    return dataSource_.empty() ? 0 : kTimeBandHeight;
}

std::shared_ptr<ui::View> UserFeedListViewController::viewForHeader(ui::TableView&, long section)
{
    const auto feed = feedAt(section);
    if (!feed)
        return nullptr;
    // The band is laid out from the right edge, so the time must be placed before the distance,
    // which reads its position. At width 320, with a time 60 wide and a distance 40 wide, the time
    // starts at 320 - 14 - 60 = 246 and the distance at 246 - 1 - 40 = 205. A label 14 high sits
    // at (22 - 14) / 2 = 4.
    const double width = ui::Screen::main().bounds().width();
    auto band = std::make_shared<ui::View>(ui::Rect{0, 0, width, kTimeBandHeight});
    band->setBackgroundColor(ui::Color::white(0.973));
    const auto time = userFeedListBandLabel("|" + feed->timeText);
    const auto distance = userFeedListBandLabel(feed->distanceText);
    const auto timeSize = time->frame().size;
    const auto distanceSize = distance->frame().size;
    time->setFrame({width - kUserFeedListBandTextInset - timeSize.width, (kTimeBandHeight - timeSize.height) / 2, timeSize.width,
                    timeSize.height});
    distance->setFrame({time->frame().x() - 1 - distanceSize.width, (kTimeBandHeight - distanceSize.height) / 2, distanceSize.width,
                        distanceSize.height});
    band->addSubview(time);
    band->addSubview(distance);
    return band;
}

void UserFeedListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    openFeed(path.section, false);
}

// ---- Scrolling and the bars ----

void UserFeedListViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    // While the list is pulled below its top the offset is negative. A drag begun at -30 counts
    // from 0, so the bars hide past 50 and not already past 20.
    lastContentOffset_ = std::max(0.0, scrollView.contentOffset().y);
    view()->endEditing(true);
}

void UserFeedListViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const auto& header = scrollView.refreshHeader();
    const auto& footer = scrollView.refreshFooter();
    // During a refresh the offset can move without the user's drag, so the bars are left alone.
    if ((header && header->isRefreshing()) || (footer && footer->isRefreshing()))
        return;
    const double y = scrollView.contentOffset().y;
    // Measured from where the drag began, not from the last event: from 200, the bars show below
    // 150 and hide above 250. In between, and at exactly 150 or 250, nothing changes. Past a
    // limit, each further event makes the same call again.
    if (lastContentOffset_ > y + kBarsScrollDistance)
        feedlistbars::setBarsHidden(*this, statusBarHidden_, false);
    else if (lastContentOffset_ < y - kBarsScrollDistance)
        feedlistbars::setBarsHidden(*this, statusBarHidden_, true);
}

bool UserFeedListViewController::scrollViewShouldScrollToTop(ui::ScrollView& scrollView)
{
    // The refresh comes on top of the scroll: returning true still lets the list go to its top.
    if (scrollView.refreshHeader())
        scrollView.refreshHeader()->beginRefreshing();
    return true;
}


} // namespace kvr

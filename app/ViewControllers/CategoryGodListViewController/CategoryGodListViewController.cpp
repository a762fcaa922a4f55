/*
 * Shows one tab of gods in a collection view, filled first from a cache file and then page by page
 * from the server. A header or footer pull takes a ticket from pages_ and sends a request with it;
 * pageArrived then replaces or extends categoryGodViewModelList_, writes the cache and reloads the
 * view. The view's callbacks turn an index path into a CategoryGodListItem through itemAt, so cell
 * class, size and tap handling follow the same rules of list type, filter and row count. setupUI
 * has to run before the cache is read or a refresh begins, because both use collectionView_
 * directly.
 */
#include "ViewControllers/CategoryGodListViewController/CategoryGodListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Vender/Category/UIKit/UICollectionView/UICollectionView+DataEmpty.h"
#include "ViewControllers/CategoryGodListViewController/CategoryGodListCells.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/Animations.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <algorithm>
#include <array>

namespace kvr {
namespace {

// Heights of the full-width rows: 86 for a single god, 130 for the row of recommended gods. Board
// tiles take their size from the screen width instead.
constexpr double kGodListRowHeight = 86;
constexpr double kGodListCommandRowHeight = 130;
constexpr double kGodListHighlightSeconds = 0.1;
/// The cache file's prefix by list type.
constexpr std::array<const char*, 3> kGodListCachePrefix{"Intelligence", "Normal", "Newbie"};
/// "gender" by filter: all, men, women.
constexpr std::array<const char*, 3> kGodListGender{"", "1", "0"};

// Items are measured against the main screen, not against the collection view's current frame.
double godListWidth() { return ui::Screen::main().bounds().width(); }

// Both CategoryGodListItem::of and count ask this, so the extra blank item is counted exactly
// where the tile rules can place it.
bool isGodListBoard(int godListType, int godFilterType) { return (godListType == 1 || godListType == 2) && godFilterType == 0; }

} // namespace

// The items.

CategoryGodListItem CategoryGodListItem::of(int godListType, int godFilterType, size_t rowCount, size_t item,
                                            bool isCommandList, double screenWidth)
{
    // The tests run from the most specific to the most general. Tiles go by position alone, so a
    // recommended entry in the first three places of a board becomes a tile and not a command row.
    const bool board = isGodListBoard(godListType, godFilterType);
    CategoryGodListItem made;
    made.place = static_cast<long>(item) + 1;
    made.isBillboard = board;
    // Two half tiles and the 6 point gap between items fill the width: on a 375 wide screen each
    // is 184.5 by 190.5, and 184.5 + 6 + 184.5 = 375.
    const ui::Size halfTile{screenWidth / 2 - 3, screenWidth / 2 + 3};
    if (board && item == 0) {
        made.cell = Cell::First;
        made.size = {screenWidth - 12, screenWidth - 12};
    } else if (board && item == 1) {
        made.cell = Cell::Second;
        made.size = halfTile;
    } else if (board && item == 2) {
        // With two gods, item 2 has no row behind it and becomes the blank tile beside the second
        // god. With three or more it is a real god.
        made.cell = rowCount == 2 ? Cell::BlankThird : Cell::Third;
        made.size = halfTile;
    } else if (godListType == 0 && godFilterType == 0 && item <= 2) {
        // The first three items of the unfiltered smart list stay common rows without a place
        // number, whatever isCommandList says, because this branch comes before the command test.
        made.isBillboard = false;
        made.size = {screenWidth, kGodListRowHeight};
    } else if (isCommandList) {
        made.cell = Cell::Command;
        made.size = {screenWidth, kGodListCommandRowHeight};
    } else {
        made.size = {screenWidth, kGodListRowHeight};
    }
    return made;
}

size_t CategoryGodListItem::count(int godListType, int godFilterType, size_t rowCount)
{
    // A board of 2 rows counts 3 items; boards of 0, 1 or 3 rows count as many items as rows, as
    // does any list that is not a board.
    return rowCount + (rowCount == 2 && isGodListBoard(godListType, godFilterType) ? 1 : 0);
}

// State.

CategoryGodListViewController::CategoryGodListViewController(std::string pagerTabStripTitle, int godListType,
                                                             std::string parentCategoryID, std::string subCategoryID)
    : title_(std::move(pagerTabStripTitle)),
      godListType_(godListType),
      parentCategoryID_(std::move(parentCategoryID)),
      subCategoryID_(std::move(subCategoryID))
{
}

void CategoryGodListViewController::setGodFilterType(int godFilterType)
{
    // Setting the same filter again must not drop a load that is still valid. A real change starts
    // no load itself; the caller asks for the refresh.
    if (godFilterType == godFilterType_)
        return;
    godFilterType_ = godFilterType;
    pages_.invalidate(); // pages under the old filter would add gods of the wrong gender
}

int CategoryGodListViewController::pageIndex() const { return std::max(0, pages_.pageIndex()); }

std::optional<std::filesystem::path> CategoryGodListViewController::cachePath() const
{
    // The list type indexes the prefix table, so anything outside 0 to 2 gets no path, and
    // getCache and saveCache then do nothing.
    if (godListType_ < 0 || static_cast<size_t>(godListType_) >= kGodListCachePrefix.size())
        return std::nullopt;
    // The parent id names the file when there is one, else the sub-category id. List type 1 with
    // an empty parent and sub-category "12" uses the prefix "Normal" with "12".
    const auto& id = parentCategoryID_.empty() ? subCategoryID_ : parentCategoryID_;
    return KvrNestCacheManager::categoryGodListCachePath(kGodListCachePrefix[static_cast<size_t>(godListType_)], id);
}

// Builds the view on first use and hands back the same one afterwards. It needs shared_from_this,
// so the controller must already be owned by a shared_ptr; calling this from the constructor would
// fail.
const std::shared_ptr<ui::CollectionView>& CategoryGodListViewController::collectionView()
{
    if (collectionView_)
        return collectionView_;
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Vertical;
    collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
    collectionView_->showsVerticalScrollIndicator = false;
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->setBackgroundColor(ui::Color::white(0.973));
    const auto self = std::static_pointer_cast<CategoryGodListViewController>(shared_from_this());
    // The controller owns the collection view, so the view gets weak references back; strong ones
    // would keep both alive for good.
    collectionView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
    // cellForItem casts dequeued cells statically, so the class registered for each identifier has
    // to match the class it casts to there.
    collectionView_->registerCellClass<CategoryGodListFirstCollectionViewCell>(kFirstCellID);
    collectionView_->registerCellClass<CategoryGodListSecondCollectionViewCell>(kSecondCellID);
    collectionView_->registerCellClass<CategoryGodListThirdCollectionViewCell>(kThirdCellID);
    collectionView_->registerCellClass<CategoryGodListCommonCollectionViewCell>(kCommonCellID);
    collectionView_->registerCellClass<CommandGodCollectionViewCell>(kCommandCellID);
    return collectionView_;
}

const std::shared_ptr<RemindNoMoreView>& CategoryGodListViewController::remindNoMoreView()
{
    // Starts hidden. pageArrived reveals it once a further page turns out to be empty.
    if (!remindNoMoreView_) {
        remindNoMoreView_ = RemindNoMoreView::initWithFrame({0, 0, godListWidth(), 40});
        remindNoMoreView_->setHidden(true);
    }
    return remindNoMoreView_;
}

// Load.

void CategoryGodListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setupUI();
    // The kept rows go in before the refresh starts, so there is something to look at while the
    // first page loads. dataHasLoad_ stays false until a page arrives, which holds back the
    // empty-list picture even when the cache had no rows.
    getCache();
    dataHasLoad_ = false;
    collectionView_->refreshHeader()->beginRefreshing();
}

void CategoryGodListViewController::setupUI()
{
    view()->setBackgroundColor(ui::Color::white(0.973));
    const auto& collection = collectionView();
    collection->setFrame(view()->bounds());
    collection->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    view()->addSubview(collection);
    collection->setRefreshHeader(
        KvrRefreshHeader::headerWithRefreshingTarget(this, &CategoryGodListViewController::collectionViewHeaderRefresh));
    // The footer belongs to a view this controller owns, hence the weak call back to it.
    auto footer = spinnerOnlyFooter(ui::weakCall(this, &CategoryGodListViewController::collectionViewFooterRefresh));
    footer->addSubview(remindNoMoreView());
    remindNoMoreView_->confighWithOnlyText(" 没有更多啦~");
    collection->setRefreshFooter(footer);
    // Attached last, when the collection already has both its header and its footer.
    pages_.attach(*collection);
}

void CategoryGodListViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // The flag is not cleared here but in merge, so if the load fails or brings no god, the next
    // appearance tries again.
    if (shouldRefresh_)
        currentViewControllerBeginRefresh();
}

void CategoryGodListViewController::currentViewControllerBeginRefresh()
{
    // Looks at the member rather than calling collectionView(), which would build the view too
    // early.
    if (!collectionView_ || !collectionView_->refreshHeader())
        return; // the first appearance refreshes anyway
    const auto& header = collectionView_->refreshHeader();
    if (header->isRefreshing())
        header->endRefreshing(); // a refresh under an older filter gives way
    header->beginRefreshing();
}

// Loads.

void CategoryGodListViewController::collectionViewHeaderRefresh()
{
    remindNoMoreView()->setHidden(true);
    fetchCategoryGodList(true);
}

void CategoryGodListViewController::collectionViewFooterRefresh()
{
    remindNoMoreView()->setHidden(true);
    fetchCategoryGodList(false);
}

void CategoryGodListViewController::fetchCategoryGodList(bool isRefresh)
{
    // A refresh gets a ticket in every case, while a request for more may be turned down; then
    // nothing is sent.
    const auto ticket = isRefresh ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    // Keeps the index inside the three-entry gender table: a filter of 5 would be sent as 2, that
    // is "0".
    const auto filter = static_cast<size_t>(std::clamp(godFilterType_, 0, 2));
    const auto& delegate = AppDelegate::shared();
    auto request = std::make_shared<GetCategoryGodListRequest>(
        MySelfSingleton::sharedInstance().token(), delegate.displayCity(), parentCategoryID_, subCategoryID_,
        static_cast<size_t>(godListType_), delegate.gpsCity(), static_cast<size_t>(ticket->page), kGodListGender[filter]);
    // The request keeps the tab until its reply has run, so a page that arrives after the pager let
    // the tab go is still merged and cached.
    const auto self = std::static_pointer_cast<CategoryGodListViewController>(shared_from_this());
    // Both handlers carry a copy of the ticket, so pages_ can tell which load ended even if a
    // newer one has begun since.
    request->start([self, ticket = *ticket](const std::shared_ptr<net::Request>& done) { self->pageArrived(ticket, done); },
                   [self, ticket = *ticket](const std::shared_ptr<net::Request>&) { self->pages_.pageFailed(ticket); });
}

// Replies.

void CategoryGodListViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Yields nothing for a reply that brings no usable page, such as one that was superseded; the
    // rows, the cache and the flags then stay as they were.
    const auto page = pages_.takePage(ticket, KvrResult::of(*request), view().get(), 0.5);
    if (!page)
        return;
    const auto& gods = *page;
    const bool isRefresh = ticket.kind == KvrPagedLoad::Kind::Refresh;
    // The old rows go only now that their replacement is here, so a failed refresh leaves the list
    // readable.
    if (isRefresh)
        categoryGodViewModelList_.clear();
    merge(gods);
    saveCache();
    // Set before reloadData, because numberOfItems reads it to decide about the empty-list
    // picture.
    dataHasLoad_ = true;
    if (!categoryGodViewModelList_.empty())
        remindNoMoreView()->setHidden(isRefresh || !gods.empty());
    collectionView_->reloadData();
}

void CategoryGodListViewController::merge(const nlohmann::json& gods)
{
    const bool hasOrderCountUnit = godListType_ == 1;
    for (auto& god : KvrModelMapper::modelsFromJson<CategoryGod>(gods)) {
        // Inside the loop on purpose: a page without gods leaves the wish to refresh standing,
        // while a god that is already listed still clears it.
        shouldRefresh_ = false;
        const auto& token = god->token;
        // Gods without a token cannot be compared and are appended each time. The search also
        // covers rows added earlier in this loop, so a token repeated within one page is listed
        // once.
        const bool listed = token && !token->empty() &&
                            std::any_of(categoryGodViewModelList_.begin(), categoryGodViewModelList_.end(),
                                        [&](const Row& row) { return row->categoryGod && row->categoryGod->token == token; });
        if (!listed)
            categoryGodViewModelList_.push_back(std::make_shared<CategoryGodViewModel>(std::move(god), hasOrderCountUnit));
    }
}

// The cache.

void CategoryGodListViewController::getCache()
{
    const auto path = cachePath();
    if (!path)
        return;
    const auto cache = KvrNestCacheManager::defaultManager().getCategoryGodListCacheByPath(*path);
    // Decoded into a local, so an unreadable cache leaves the list untouched.
    std::vector<Row> rows;
    if (!ns::ArchiveCoding<std::vector<Row>>::decode(cache.categoryGodViewModelList, rows)) {
        KVR_LOGW("god list cache {} unreadable, starting empty", path->filename().string());
        return;
    }
    // Other methods dereference rows without a null check, so null entries must not get into the
    // list.
    std::erase(rows, nullptr);
    categoryGodViewModelList_ = std::move(rows);
    collectionView_->reloadData();
}

void CategoryGodListViewController::saveCache() const
{
    const auto path = cachePath();
    if (!path)
        return;
    auto& manager = KvrNestCacheManager::defaultManager();
    // The stored record is read first and only its row list replaced. The whole merged list is
    // written, not just the latest page; if it cannot be encoded, an empty array takes its place.
    auto cache = manager.getCategoryGodListCacheByPath(*path);
    cache.updateCategoryGodViewModelList(
        ns::ArchiveCoding<std::vector<Row>>::encode(categoryGodViewModelList_).value_or(nlohmann::json::array()));
    if (!manager.archiveCategoryGodListCache(cache, *path))
        KVR_LOGE("god list cache {} not written", path->filename().string());
}

// The list.

CategoryGodListItem CategoryGodListViewController::itemAt(ui::IndexPath path) const
{
    // A negative row counts as 0. The bounds test comes before the lookup because the blank tile's
    // index equals the row count: item 2 of a board of two has no row to inspect.
    const auto item = static_cast<size_t>(std::max(0L, path.row));
    const bool command = item < categoryGodViewModelList_.size() && categoryGodViewModelList_[item]->categoryGod &&
                         categoryGodViewModelList_[item]->categoryGod->god_id == kCommandListGodID;
    return CategoryGodListItem::of(godListType_, godFilterType_, categoryGodViewModelList_.size(), item, command, godListWidth());
}

long CategoryGodListViewController::numberOfItems(ui::CollectionView& collection, long)
{
    // The picture depends on the number of gods, not of items, and waits for the first page to
    // arrive.
    if (dataHasLoad_)
        dataempty::collectionViewDisplayPlaceholdImageViewWithImageName(collection, "godListEmpty",
                                                                        static_cast<long>(categoryGodViewModelList_.size()));
    return static_cast<long>(CategoryGodListItem::count(godListType_, godFilterType_, categoryGodViewModelList_.size()));
}

std::shared_ptr<ui::CollectionViewCell> CategoryGodListViewController::cellForItem(ui::CollectionView& collection, ui::IndexPath path)
{
    const auto item = itemAt(path);
    // Has to return before the row lookup below: the blank tile has no row, and at() would throw
    // for it.
    if (item.cell == CategoryGodListItem::Cell::BlankThird) {
        auto blank = std::static_pointer_cast<CategoryGodListThirdCollectionViewCell>(collection.dequeueReusableCell(kThirdCellID, path));
        blank->configToBlankItem();
        return blank;
    }
    const auto& row = *categoryGodViewModelList_.at(static_cast<size_t>(path.row));
    // The class is a template argument of the lambda that cannot be deduced, hence the explicit
    // operator() calls below.
    const auto configured = [&]<class Cell>(const char* identifier) {
        auto cell = std::static_pointer_cast<Cell>(collection.dequeueReusableCell(identifier, path));
        cell->configWithCategoryGodViewModel(row, item.place, item.isBillboard);
        return std::shared_ptr<ui::CollectionViewCell>(cell);
    };
    switch (item.cell) {
    case CategoryGodListItem::Cell::First:
        return configured.operator()<CategoryGodListFirstCollectionViewCell>(kFirstCellID);
    case CategoryGodListItem::Cell::Second:
        return configured.operator()<CategoryGodListSecondCollectionViewCell>(kSecondCellID);
    case CategoryGodListItem::Cell::Third:
        return configured.operator()<CategoryGodListThirdCollectionViewCell>(kThirdCellID);
    case CategoryGodListItem::Cell::Command: {
        auto strip = std::static_pointer_cast<CommandGodCollectionViewCell>(collection.dequeueReusableCell(kCommandCellID, path));
        // The strip sits in a view owned by this controller, so its handler holds a weak reference
        // and does nothing once the controller is gone.
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        strip->commandGodCellSelected = [weak](const CommandGod& god) {
            if (const auto self = weak.lock())
                static_cast<CategoryGodListViewController&>(*self).openProfile(god.god_token.value_or(""), true);
        };
        strip->configureWithCategoryCommandList(row.commandGods());
        return strip;
    }
    case CategoryGodListItem::Cell::BlankThird:
    case CategoryGodListItem::Cell::Common:
        break;
    }
    return configured.operator()<CategoryGodListCommonCollectionViewCell>(kCommonCellID);
}

// Asks the same itemAt as cellForItem, so size and cell class cannot disagree.
std::optional<ui::Size> CategoryGodListViewController::sizeForItem(ui::CollectionView&, ui::IndexPath path) { return itemAt(path).size; }

std::optional<ui::EdgeInsets> CategoryGodListViewController::insetForSection(ui::CollectionView&, long)
{
    return ui::EdgeInsets{6, 0, 0, 0};
}

void CategoryGodListViewController::didSelectItem(ui::CollectionView& collection, ui::IndexPath path)
{
    // Comes before any return, so recommended rows and the blank tile do not stay selected either.
    // Taps inside a recommended row are answered by the strip's own handler.
    collection.deselectItem(path, true);
    const auto item = itemAt(path);
    if (item.cell == CategoryGodListItem::Cell::Command || item.cell == CategoryGodListItem::Cell::BlankThird ||
        static_cast<size_t>(path.row) >= categoryGodViewModelList_.size())
        return;
    const auto& god = categoryGodViewModelList_[static_cast<size_t>(path.row)]->categoryGod;
    openProfile(god ? god->token.value_or("") : std::string(), false);
}

void CategoryGodListViewController::openProfile(const std::string& token, bool hidesBottomBar)
{
    auto profile = std::make_shared<UserProfileDetailViewController>(token);
    profile->hidesBottomBarWhenPushed = hidesBottomBar;
    // The pager's stack: a tab has no stack of its own.
    if (auto* navigation = navigationController())
        navigation->pushViewController(profile, true);
}

bool CategoryGodListViewController::shouldHighlightItem(ui::CollectionView&, ui::IndexPath path)
{
    return itemAt(path).cell != CategoryGodListItem::Cell::BlankThird;
}

void CategoryGodListViewController::didHighlightItem(ui::CollectionView& collection, ui::IndexPath path)
{
    // There may be no cell for the path, for example when it has scrolled away. The animation
    // holds the cell itself, which keeps it alive until the block has run.
    if (const auto cell = collection.cellForItem(path))
        ui::Animations::animate(kGodListHighlightSeconds, 0, ui::AnimationOption::AllowUserInteraction,
                                [cell] { cell->contentView()->setBackgroundColor(ui::Color::rgb(232, 232, 232)); });
}

void CategoryGodListViewController::didUnhighlightItem(ui::CollectionView& collection, ui::IndexPath path)
{
    // Undoes didHighlightItem: the grey goes back to white over the same 0.1 seconds.
    if (const auto cell = collection.cellForItem(path))
        ui::Animations::animate(kGodListHighlightSeconds, 0, ui::AnimationOption::AllowUserInteraction,
                                [cell] { cell->contentView()->setBackgroundColor(ui::Color::whiteColor()); });
}

} // namespace kvr

/*
 * Shows a managed store's playing and placeholder records as two tabs and loads their pages for
 * them. The pager keeps the store and one page counter per tab, while each tab hands its table and
 * row list to a refresh block, which sends the request and fills the rows. Choosing another store
 * replaces the shared store, resets both counters and rebuilds the tabs.
 */
#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"

#include "Models/HttpRequest/StoreRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderRecordViewController.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewController.h"
#include "ViewControllers/SwitchStoreViewController/SwitchStoreViewController.h"
#include "Views/KvrPagedLoad/KvrPagedRequest.h"
#include "Views/StorePagerTabLook/StorePagerTabLook.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kManagerRefusedSeconds = 0.5;
constexpr double kManagerTabInsets = 35 * 2;
constexpr double kManagerTabGap = 10;

template <typename Tab>
ui::ViewControllerPtr managerTab(const char* titleKey)
{
    auto tab = std::make_shared<Tab>();
    tab->pagerTabStripTitle = localizedString(titleKey);
    return tab;
}

} // namespace

// A null store becomes an empty one and takeStore refuses null, so store_ can be dereferenced
// without a check.
IMManagerZpViewController::IMManagerZpViewController(std::shared_ptr<Store> store)
    : store_(store ? std::move(store) : std::make_shared<Store>())
{
}

std::vector<ui::ViewControllerPtr> IMManagerZpViewController::childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&)
{
    return {managerTab<PlayingRecordsViewController>("PlayingRecords"), managerTab<PlaceholderRecordViewController>("PlaceholdRecord")};
}

void IMManagerZpViewController::viewDidLoad()
{
    // The cell class and both blocks are in place before the base class loads, since it may
    // already build the bar and the tabs there.
    buttonBarView()->registerCellClass<ZpButtonBarViewCell>("Cell");
    playingRecordsTableViewRefreshBlock =
        refreshBlock<GetStorePlayOrderListRequest, PlayOrder, PlayingRecordsViewModel>(&IMManagerZpViewController::playingPages_);
    placeholderTableViewRefreshBlock =
        refreshBlock<GetStoreReserveOrderListRequest, Placeholder, PlaceholderViewModel>(&IMManagerZpViewController::placeholderPages_);
    ZpButtonBarPagerTabStripViewController::viewDidLoad();
    setTitle(localizedString("I am a manager"));
    // The switch button appears only when there are at least two stores to choose between.
    if (MySelfSingleton::sharedInstance().store_list().size() >= 2)
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
            localizedString("Switch"), ui::weakAction(this, &IMManagerZpViewController::switchStoreBarButtonItemAction)));
    StorePagerTabLook::apply(*this);
}

void IMManagerZpViewController::viewDidLayoutSubviews()
{
    ZpButtonBarPagerTabStripViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    buttonBarView()->setFrame({0, top, bounds.width(), kBarHeight});
    // The height is clamped at zero, because a view shorter than the top guide plus the bar would
    // otherwise give a negative one.
    containerView()->setFrame({0, top + kBarHeight, bounds.width(), std::max(0.0, bounds.height() - top - kBarHeight)});
}

std::optional<ui::Size> IMManagerZpViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    // Two equal tabs share what the insets and the gap leave: on a 320-point screen (320 - 70 -
    // 10) / 2 = 120 each.
    return ui::Size{(ui::Screen::main().bounds().width() - kManagerTabInsets - kManagerTabGap) / 2, kBarHeight};
}

// Makes one tab's loading block. The member pointer names the counter it works on, so both tabs
// share this code without sharing page state.
template <typename Request, typename Record, typename RowModel>
ManagedStoreRefreshBlock<RowModel> IMManagerZpViewController::refreshBlock(KvrPagedLoad IMManagerZpViewController::*pages)
{
    using Rows = std::vector<std::shared_ptr<RowModel>>;
    // The pager stores the block in itself, so a strong capture would keep it alive for good.
    const std::weak_ptr<IMManagerZpViewController> weak = std::static_pointer_cast<IMManagerZpViewController>(shared_from_this());
    return [weak, pages](const std::shared_ptr<ui::TableView>& table, bool loadMore, const std::shared_ptr<Rows>& rows) {
        const auto pager = weak.lock();
        if (!pager || !table || !rows)
            return;
        auto& load = (*pager).*pages;
        load.attach(*table);
        // A refresh always yields a ticket, but beginMore may yield none, and then no request is
        // sent.
        const auto next = loadMore ? load.beginMore() : std::optional(load.beginRefresh());
        if (!next)
            return;
        // The store is read at each call, so the same block serves the new store after a switch.
        auto request = std::make_shared<Request>(MySelfSingleton::sharedInstance().token(), pager->store_->store_id.value_or(""),
                                                 std::to_string(next->page), kPageSize);
        // The table and rows are held until the request is done, while the pager is held weakly
        // and looked up again when the answer comes.
        const auto arrived = [weak, pages, table, rows](const KvrPagedLoad::Ticket& ticket, const KvrResult& reply) {
            const auto alive = weak.lock();
            if (!alive)
                return;
            const auto page = ((*alive).*pages).takePage(ticket, reply, alive->view().get(), kManagerRefusedSeconds);
            if (!page)
                return;
            // Rows are cleared only once a refresh page has been accepted, so a failed refresh
            // leaves the list as it was. With 40 rows shown, a refresh page of 20 leaves 20, and a
            // further page of 20 makes 60.
            if (ticket.kind == KvrPagedLoad::Kind::Refresh)
                rows->clear();
            for (const auto& record : KvrModelMapper::modelsFromJson<Record>(*page))
                rows->push_back(std::make_shared<RowModel>(record));
            table->reloadData();
        };
        const auto failed = [weak, pages](const KvrPagedLoad::Ticket& ticket, long httpStatus) {
            KVR_LOGE("a page of the managed store's records did not load: HTTP {}", httpStatus);
            // The failure is logged even when the pager is gone; only the ticket's end needs it
            // alive.
            if (const auto alive = weak.lock())
                ((*alive).*pages).pageFailed(ticket);
        };
        startPagedRequest(*request, *next, arrived, failed);
    };
}

// ---- Switching the store ----

void IMManagerZpViewController::switchStoreBarButtonItemAction()
{
    auto switchStore = std::make_shared<SwitchStoreViewController>(store_);
    switchStore->selectedStore = [weak = std::weak_ptr<IMManagerZpViewController>(
                                      std::static_pointer_cast<IMManagerZpViewController>(shared_from_this()))](std::shared_ptr<Store> store) {
        if (const auto pager = weak.lock())
            pager->takeStore(std::move(store));
    };
    if (auto* navigation = navigationController())
        navigation->pushViewController(switchStore, true);
}

// A null store changes nothing. Otherwise the store is set before the tabs are rebuilt, so their
// requests carry the new id.
void IMManagerZpViewController::takeStore(std::shared_ptr<Store> store)
{
    if (!store)
        return;
    store_ = std::move(store);
    // The new store's pages count from the start; replies for the replaced tabs are dropped.
    for (auto* pages : {&playingPages_, &placeholderPages_}) {
        pages->invalidate();
        // Resuming after the page before the first makes the first page the next one: if
        // firstPage() is 1, this passes 0.
        pages->resumeAfter(pages->firstPage() - 1);
    }
    // Must follow the resets, or requests begun by the new tabs would be invalidated along with
    // the old ones.
    reloadPagerTabStripView();
}

} // namespace kvr

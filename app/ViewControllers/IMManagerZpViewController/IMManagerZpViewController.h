#pragma once
// The store manager's pager: one store the user manages at a time, its play orders and its seat
// reservations in two tabs. The pager loads both tabs, twenty records a page, through one refresh
// block per tab; each tab keeps its own page index. A refresh replaces the rows when its first page
// arrives (a refused or failed one keeps them), a failed or empty further page is asked again, a
// refused page shows the service's message for half a second, and replies that a newer load or a
// store switch replaced are dropped. With two or more stores "Switch" picks another store, which
// rebuilds both tabs on the tab shown.
#include "Models/StoreModels.h"
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"
#include "ViewControllers/IMManagerZpViewController/ManagedStoreTabViewController.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderViewModel.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include <memory>
#include <vector>

namespace kvr {

class IMManagerZpViewController : public ZpButtonBarPagerTabStripViewController {
public:
    static constexpr const char* kPageSize = "20";

    /// `initWithStore:`
    explicit IMManagerZpViewController(std::shared_ptr<Store> store);

    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, long) override { return 10; }
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, long) override { return ui::EdgeInsets{0, 35, 0, 35}; }

    /// The "Switch" button: the user's stores, the current one ticked.
    void switchStoreBarButtonItemAction();
    /// Makes `store` current and rebuilds both tabs.
    void takeStore(std::shared_ptr<Store> store);

    const std::shared_ptr<Store>& store() const { return store_; }
    /// The last page that arrived in each tab (0 before any).
    int playingRecordsPageIndex() const { return std::max(0, playingPages_.pageIndex()); }
    int placeholderRecordsPageIndex() const { return std::max(0, placeholderPages_.pageIndex()); }

    ManagedStoreRefreshBlock<PlayingRecordsViewModel> playingRecordsTableViewRefreshBlock;
    ManagedStoreRefreshBlock<PlaceholderViewModel> placeholderTableViewRefreshBlock;

private:
    template <typename Request, typename Record, typename RowModel>
    ManagedStoreRefreshBlock<RowModel> refreshBlock(KvrPagedLoad IMManagerZpViewController::*pages);

    std::shared_ptr<Store> store_;
    KvrPagedLoad playingPages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    KvrPagedLoad placeholderPages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
};

} // namespace kvr

#pragma once
// One tab of a category's god pager: the gods of one list type (0 the smart list, 1 the ranking
// list of a sub-category, 2 the newcomers) for a parent and a sub-category id, filtered by gender
// (0 all, 1 men, 2 women). The tab shows the rows it kept from last time at once, then loads page
// by page ("GetCategoryGodList"). Unfiltered, the ranking and newcomer lists are a board: a large
// tile for the first god, two half tiles for the next, then rows with their places; a server entry
// "command_list_item" stands for a row of recommended gods. A god opens the god's profile.
//
// Loads go through the paged-load bookkeeping: a refresh or a filter change supersedes the loads
// before it, whose replies only end their control, and the page index moves only when a page
// arrives. A god whose token is listed already is not listed again.
#include "Models/CategoryGodViewModel.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "ui/CollectionView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

/// What one item of a god list shows, where, and with which place number.
struct CategoryGodListItem {
    enum class Cell { First, Second, Third, BlankThird, Common, Command };

    Cell cell = Cell::Common;
    ui::Size size;
    /// The place number: item + 1 (the recommended row counts).
    long place = 0;
    /// The place number is shown.
    bool isBillboard = false;

    /// The item `item` of a list of type `godListType` under the filter `godFilterType` holding
    /// `rowCount` gods, the item's god being a recommended-gods entry or not, on a screen `screenWidth`
    /// wide.
    static CategoryGodListItem of(int godListType, int godFilterType, size_t rowCount, size_t item, bool isCommandList,
                                  double screenWidth);
    /// The items of such a list: the rows, plus the blank third tile of a board of two.
    static size_t count(int godListType, int godFilterType, size_t rowCount);
};

class CategoryGodListViewController : public ui::ViewController,
                                      public ZpPagerTabStripChildItem,
                                      public ui::CollectionViewDataSource,
                                      public ui::CollectionViewDelegate {
public:
    using Row = std::shared_ptr<CategoryGodViewModel>;
    static constexpr const char* kFirstCellID = "CategoryGodListFirstCollectionViewCellID";
    static constexpr const char* kSecondCellID = "CategoryGodListSecondCollectionViewCellID";
    static constexpr const char* kThirdCellID = "CategoryGodListThirdCollectionViewCellID";
    static constexpr const char* kCommonCellID = "CategoryGodListCommonCollectionViewCellID";
    static constexpr const char* kCommandCellID = "CommandGodCollectionViewCellID";
    static constexpr const char* kCommandListGodID = "command_list_item";

    /// `initWithPagerTabStripTitle:godListType:parentCategoryID:subCategoryID:`
    CategoryGodListViewController(std::string pagerTabStripTitle, int godListType, std::string parentCategoryID,
                                  std::string subCategoryID);

    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return title_; }

    /// A changed filter supersedes the loads under the old one.
    void setGodFilterType(int godFilterType);
    int godFilterType() const { return godFilterType_; }
    /// true: the list reloads from its first page the next time it is about to appear; cleared by a
    /// page that brings a god.
    void setShouldRefreshAfterChangeFilterType(bool refresh) { shouldRefresh_ = refresh; }
    bool shouldRefreshAfterChangeFilterType() const { return shouldRefresh_; }
    /// Begins the list's pull-to-refresh at once.
    void currentViewControllerBeginRefresh();

    const std::string& pagerTabStripTitle() const { return title_; }
    int godListType() const { return godListType_; }
    const std::string& parentCategoryID() const { return parentCategoryID_; }
    const std::string& subCategoryID() const { return subCategoryID_; }
    /// The last page that arrived (0 before any).
    int pageIndex() const;
    const std::vector<Row>& categoryGodViewModelList() const { return categoryGodViewModelList_; }
    bool dataHasLoad() const { return dataHasLoad_; }
    const std::shared_ptr<ui::CollectionView>& collectionView();
    const std::shared_ptr<RemindNoMoreView>& remindNoMoreView();
    /// The tab's cache file: none without a category id or for an id that is no plain file name.
    std::optional<std::filesystem::path> cachePath() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void collectionViewHeaderRefresh();
    void collectionViewFooterRefresh();
    /// Loads the first page (true) or the next one.
    void fetchCategoryGodList(bool isRefresh);

    long numberOfItems(ui::CollectionView& collection, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& collection, ui::IndexPath path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView& collection, ui::IndexPath path) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, long) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, long) override { return 0.0; }
    std::optional<double> minimumInteritemSpacingForSection(ui::CollectionView&, long) override { return 6.0; }
    void didSelectItem(ui::CollectionView& collection, ui::IndexPath path) override;
    bool shouldHighlightItem(ui::CollectionView& collection, ui::IndexPath path) override;
    void didHighlightItem(ui::CollectionView& collection, ui::IndexPath path) override;
    void didUnhighlightItem(ui::CollectionView& collection, ui::IndexPath path) override;

private:
    void setupUI();
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    /// Appends the gods not listed yet, each where it first appeared.
    void merge(const nlohmann::json& gods);
    void getCache();
    void saveCache() const;
    CategoryGodListItem itemAt(ui::IndexPath path) const;
    void openProfile(const std::string& token, bool hidesBottomBar);

    std::string title_;
    int godListType_;
    std::string parentCategoryID_;
    std::string subCategoryID_;
    int godFilterType_ = 0;
    bool shouldRefresh_ = false;
    bool dataHasLoad_ = false;
    std::vector<Row> categoryGodViewModelList_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<RemindNoMoreView> remindNoMoreView_;
};

} // namespace kvr

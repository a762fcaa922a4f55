#pragma once
// One tab of a category's god pager: the gods of one list type (0 the smart list, 1 the ranking
// list of a sub-category, 2 the newcomers) for a parent and a sub-category id, filtered by gender
// (0 all, 1 men, 2 women). So far it keeps its settings and the refreshes it was asked for; the
// list itself comes with its own screen work.
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"

#include "ui/ViewController.h"

#include <string>

namespace kvr {

class CategoryGodListViewController : public ui::ViewController, public ZpPagerTabStripChildItem {
public:
    /// `initWithPagerTabStripTitle:godListType:parentCategoryID:subCategoryID:`
    CategoryGodListViewController(std::string pagerTabStripTitle, int godListType, std::string parentCategoryID,
                                  std::string subCategoryID);

    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return title_; }

    void setGodFilterType(int godFilterType) { godFilterType_ = godFilterType; }
    int godFilterType() const { return godFilterType_; }
    /// true: the list reloads from its first page the next time it is about to appear.
    void setShouldRefreshAfterChangeFilterType(bool refresh) { shouldRefresh_ = refresh; }
    bool shouldRefreshAfterChangeFilterType() const { return shouldRefresh_; }
    /// Begins the list's pull-to-refresh at once.
    void currentViewControllerBeginRefresh();

    const std::string& pagerTabStripTitle() const { return title_; }
    int godListType() const { return godListType_; }
    const std::string& parentCategoryID() const { return parentCategoryID_; }
    const std::string& subCategoryID() const { return subCategoryID_; }
    /// The refreshes begun so far.
    int refreshCount() const { return refreshCount_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::string title_;
    int godListType_;
    std::string parentCategoryID_;
    std::string subCategoryID_;
    int godFilterType_ = 0;
    bool shouldRefresh_ = false;
    int refreshCount_ = 0;
};

} // namespace kvr

#include "ViewControllers/CategoryGodListViewController/CategoryGodListViewController.h"

namespace kvr {

CategoryGodListViewController::CategoryGodListViewController(std::string pagerTabStripTitle, int godListType,
                                                             std::string parentCategoryID, std::string subCategoryID)
    : title_(std::move(pagerTabStripTitle)),
      godListType_(godListType),
      parentCategoryID_(std::move(parentCategoryID)),
      subCategoryID_(std::move(subCategoryID))
{
}

void CategoryGodListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
}

void CategoryGodListViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (shouldRefresh_)
        currentViewControllerBeginRefresh();
}

void CategoryGodListViewController::currentViewControllerBeginRefresh()
{
    shouldRefresh_ = false; // this refresh takes the pending one
    ++refreshCount_;
}

} // namespace kvr

#include "ViewControllers/GodCategoryDetailViewController/GodCategoryDetailViewController.h"

namespace kvr {

void GodCategoryDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    if (categoryDetailViewModel_)
        setTitle(categoryDetailViewModel_->cat_name);
}

} // namespace kvr

#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"

namespace kvr {

void IMManagerZpViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(store_ && store_->store_name ? *store_->store_name : "店长管理");
}

} // namespace kvr

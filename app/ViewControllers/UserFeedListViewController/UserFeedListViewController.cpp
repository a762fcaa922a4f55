#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"

namespace kvr {

void UserFeedListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("我的动态");
}

} // namespace kvr

#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

namespace kvr {

void UserProfileDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("个人资料");
}

} // namespace kvr

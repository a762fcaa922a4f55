#include "ViewControllers/VipCardViewController/VipCardViewController.h"

namespace kvr {

void VipCardViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("会员卡");
}

} // namespace kvr

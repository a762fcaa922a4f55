#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"

namespace kvr {

void ModifyVipViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("绑定会员卡");
}

} // namespace kvr

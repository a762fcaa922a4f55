#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderViewController.h"

namespace kvr {

void OneYuanCompeteOrderViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("一元抢单");
}

} // namespace kvr

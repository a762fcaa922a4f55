#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"

namespace kvr {

void OrderCenterViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("订单中心");
}

} // namespace kvr

#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"

namespace kvr {

void MessageOrderStatusViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("订单状态");
}

} // namespace kvr

#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"

namespace kvr {

void CompeteOrderViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("抢单");
}

} // namespace kvr

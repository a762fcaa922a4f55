#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"

namespace kvr {

void PaySuccessViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("支付成功");
}

} // namespace kvr

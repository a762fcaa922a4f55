#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"

namespace kvr {

void MyWalletViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("我的钱包");
}

} // namespace kvr

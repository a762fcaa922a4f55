#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"

#include <utility>

namespace kvr {

void MyWalletViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("我的钱包");
}

void MyWalletViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (auto jump = std::exchange(jumpToAuthorViewControllerBlock_, nullptr))
        jump();
}

} // namespace kvr

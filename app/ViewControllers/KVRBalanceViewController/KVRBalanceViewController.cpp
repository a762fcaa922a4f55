#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"

namespace kvr {

void KVRBalanceViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("余额账户");
}

} // namespace kvr

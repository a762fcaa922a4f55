#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"

namespace kvr {

void IWantMapViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("我要下单");
}

} // namespace kvr

#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"

namespace kvr {

void AboutMeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    navigationItem().setTitle("我的");
}

} // namespace kvr

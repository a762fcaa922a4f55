#include "ViewControllers/HomePageViewController/HomePageViewController.h"

namespace kvr {

void HomePageViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    navigationItem().setTitle("首页");
}

} // namespace kvr

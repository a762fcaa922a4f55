#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"

#include "MainTabBarController.h"

namespace kvr {

void AboutMeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    navigationItem().setTitle("我的");
}

void AboutMeViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (auto* tabBar = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabBar->updateTabBarBadgeValue();
}

} // namespace kvr

#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"

#include "MainTabBarController.h"

#include <utility>

namespace kvr {

void AboutMeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    navigationItem().setTitle("我的");
}

void AboutMeViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (auto jump = std::exchange(jumpToSettingViewControllerBlock_, nullptr))
        jump();
}

void AboutMeViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (auto* tabBar = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabBar->updateTabBarBadgeValue();
}

} // namespace kvr

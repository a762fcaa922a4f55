#include "ViewControllers/ExplorationViewController/ExplorationViewController.h"

#include "MainTabBarController.h"

namespace kvr {

void ExplorationViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (auto* tabBar = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabBar->updateTabBarBadgeValue();
}

} // namespace kvr

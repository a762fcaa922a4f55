#include "ViewControllers/HomePageViewController/HomePageViewController.h"

#include "AppDelegate.h"
#include "Models/Records/KvrRecordStore.h"
#include "ui/BarButtonItem.h"

namespace kvr {

void HomePageViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    navigationItem().setTitle("首页");
    auto& delegate = AppDelegate::shared();
    delegate.locationManager().requestWhenInUseAuthorization();
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    delegate.setGpsCityChangedBlock([weakSelf](const std::string& city) {
        if (auto self = weakSelf.lock())
            static_cast<HomePageViewController&>(*self).browsedCityChanged(city);
    });
}

void HomePageViewController::browsedCityChanged(const std::string& city)
{
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(city, nullptr));
    KvrRecordStore::saveDisplayCity(city);
}

} // namespace kvr

#include "Navigation/OrderLinks.h"

#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/NavigationController.h"

namespace kvr::OrderLinks {

void pushGodProfile(ui::ViewController& from, const PlayOrderViewModel& model)
{
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(model.godToken), true);
}

void pushPlaceMap(ui::ViewController& from, const OrderViewFacts& model)
{
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::make_shared<SimpleMapViewController>(SimpleMapTypePlace, model.playPoiName,
                                                                                  model.playPoiAddress, model.lat.value_or(""),
                                                                                  model.lng.value_or("")),
                                       true);
}

} // namespace kvr::OrderLinks

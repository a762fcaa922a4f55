#include "Navigation/OrderLinks.h"

#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/NavigationController.h"

namespace kvr::OrderLinks {

void pushGodProfile(ui::ViewController& from, const PlayOrderViewModel& model) { pushUserProfile(from, model.godToken); }

void pushUserProfile(ui::ViewController& from, const std::optional<std::string>& token)
{
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(token), true);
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

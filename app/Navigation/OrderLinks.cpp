/*
 * Leads from an order to its people and its place: the push functions add a profile or map to the
 * calling screen's stack, and do nothing when it has none, while the other two turn an order model
 * into the partner that the chat-opening functions take.
 */
#include "Navigation/OrderLinks.h"

#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/NavigationController.h"

namespace kvr::OrderLinks {

void pushProfile(ui::ViewController& from, std::optional<std::string> userToken)
{
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(std::move(userToken)), true);
}

// An unset token is passed on unset, not as empty text.
void pushGodProfile(ui::ViewController& from, const PlayOrderViewModel& model) { pushProfile(from, model.godToken); }

void pushPlaceMap(ui::ViewController& from, const OrderViewFacts& model)
{
    // Missing coordinates reach the map as empty text.
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::make_shared<SimpleMapViewController>(SimpleMapTypePlace, model.playPoiName,
                                                                                  model.playPoiAddress, model.lat.value_or(""),
                                                                                  model.lng.value_or("")),
                                       true);
}

ChatOpening::ChatPartner godOf(const PlayOrderViewModel* model)
{
    // No model gives a partner whose three texts are empty, the same result as a model with every
    // field unset.
    if (!model)
        return {};
    return {model->godToken.value_or(""), model->godName.value_or(""), model->godAvatar.value_or("")};
}

ChatOpening::ChatPartner buyerOf(const GodPlayOrderViewModel* model)
{
    if (!model)
        return {};
    return {model->userToken.value_or(""), model->userName.value_or(""), model->userAvatar.value_or("")};
}

} // namespace kvr::OrderLinks

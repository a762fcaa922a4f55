#include "shell/RatingScreens.h"

#include "Models/KvrModelMapper.h"
#include "Models/UserIdentityModel.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "Views/OrderViews/GodPlayOrderDetailRatingTableViewCell.h"
#include "Views/OrderViews/PlayOrderDetailRatingTableViewCell.h"

namespace kvr::shell {
namespace {

/// The fixture as a play order, as "GetPlayOrderDetail" answers it.
std::shared_ptr<PlayOrder> ratedPlayOrder(const nlohmann::json& fixture)
{
    return KvrModelMapper::modelFromJson<PlayOrder>(fixture.is_object() ? fixture : nlohmann::json::object());
}

/// {"orderId": "5030"} loads the order by its id, as a chat opens it; an order as "GetPlayOrderDetail"
/// answers it is shown at once.
std::shared_ptr<ui::ViewController> godRatingScreen(const nlohmann::json& fixture)
{
    std::shared_ptr<GodRateBuyerViewController> rating;
    if (fixture.is_object() && fixture.contains("orderId") && fixture["orderId"].is_string()) {
        const auto identity = KvrModelMapper::modelFromJson<UserIdentityModel>({{"order", {{"order_id", fixture["orderId"]}}}});
        rating = std::make_shared<GodRateBuyerViewController>(MessageOrderViewModel(identity));
    } else {
        rating = std::make_shared<GodRateBuyerViewController>(std::make_shared<GodPlayOrderViewModel>(ratedPlayOrder(fixture), true));
    }
    rating->hidesBottomBarWhenPushed = true;
    return rating;
}

} // namespace

void registerRatingScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    // Also opened by the god's order list, the god's order details and the order-status channel.
    screens.add("GodRateBuyerViewController", godRatingScreen);
    // A rated order as "GetPlayOrderDetail" answers it.
    views.add("PlayOrderDetailRatingTableViewCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<PlayOrderDetailRatingTableViewCell>();
        cell->setFrame({0, 0, 0, 110});
        cell->configWithPlayOrderViewModel(PlayOrderViewModel(ratedPlayOrder(fixture), true, true));
        return cell;
    });
    views.add("GodPlayOrderDetailRatingTableViewCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<GodPlayOrderDetailRatingTableViewCell>();
        cell->setFrame({0, 0, 0, 110});
        cell->configWithGodPlayOrderViewModel(GodPlayOrderViewModel(ratedPlayOrder(fixture), true));
        return cell;
    });
}

} // namespace kvr::shell

#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"

#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Models/KvrModelMapper.h"

namespace kvr {

std::shared_ptr<InviteTAViewController> InviteTAViewController::initWithUserToken(std::string godToken, std::string categoryID,
                                                                                 std::string poiName, std::string poiAddress,
                                                                                 std::string poiLatitude, std::string poiLongitude)
{
    auto screen = std::make_shared<InviteTAViewController>(std::move(godToken));
    screen->categoryID = std::move(categoryID);
    screen->poiName = std::move(poiName);
    screen->poiAddress = std::move(poiAddress);
    screen->poiLatitude = std::move(poiLatitude);
    screen->poiLongitude = std::move(poiLongitude);
    return screen;
}

void InviteTAViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    if (title().empty())
        setTitle("邀请TA");
}

void InviteTAViewController::alipaySuccess()
{
    std::optional<std::string> orderId;
    if (rechargeArgument.is_object() && rechargeArgument.contains("play_order_id"))
        orderId = KvrModelMapper::textOfScalar(rechargeArgument["play_order_id"]);
    UnfinishedOrderDetailViewController::pushPaidOrder(*this, orderId.value_or(""), "createOrder");
}

} // namespace kvr

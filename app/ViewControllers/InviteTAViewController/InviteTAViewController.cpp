#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"

#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Models/KvrModelMapper.h"

namespace kvr {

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

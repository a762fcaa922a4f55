#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "ui/NavigationController.h"

namespace kvr {

UnfinishedOrderDetailViewController::UnfinishedOrderDetailViewController(std::string orderId, std::string type)
    : orderId_(std::move(orderId)), type_(std::move(type))
{
}

void UnfinishedOrderDetailViewController::pushPaidOrder(ui::ViewController& from, std::string orderId, std::string type)
{
    auto* navigation = from.navigationController();
    if (!navigation)
        return;
    auto detail = std::make_shared<UnfinishedOrderDetailViewController>(std::move(orderId), std::move(type));
    detail->isFromPlaceOrder = true;
    navigation->pushViewController(detail, true);
}

void UnfinishedOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("订单详情");
}

} // namespace kvr

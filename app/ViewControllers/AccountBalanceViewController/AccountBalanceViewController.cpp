#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"

#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"
#include "ui/NavigationController.h"

namespace kvr {

AccountBalanceViewController::AccountBalanceViewController(nlohmann::json order, std::string price, std::string type)
    : order_(std::move(order)), price_(std::move(price)), type_(std::move(type))
{
}

void AccountBalanceViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("充值");
}

void AccountBalanceViewController::alipaySuccess()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto success = std::make_shared<PaySuccessViewController>();
    success->payMoney = money;
    success->isFromCustomerConfirmResponse = isFromCustomerConfirmResponse;
    success->customerConfirmResponseArg = customerConfirmResponseArg;
    navigation->pushViewController(success, true);
}

} // namespace kvr

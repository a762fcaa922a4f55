#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"

#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ui/NavigationController.h"

namespace kvr {

void OrderKvrEventViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle("活动报名");
}

void OrderKvrEventViewController::alipaySuccess()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<KvrEventOrderDetailViewController>(orderID), true);
}

} // namespace kvr

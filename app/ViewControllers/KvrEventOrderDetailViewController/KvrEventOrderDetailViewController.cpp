#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"

#include "Navigation/GodNavigationController.h"
#include "ui/BarButtonItem.h"

namespace kvr {

void KvrEventOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("订单详情");
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle("返回", [weakSelf](ui::BarButtonItem&) {
        if (auto self = weakSelf.lock())
            static_cast<KvrEventOrderDetailViewController&>(*self).backAction();
    }));
}

void KvrEventOrderDetailViewController::backAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (dynamic_cast<GodNavigationController*>(navigation))
        navigation->popToRootViewController(true);
    else
        navigation->popViewController(true);
}

} // namespace kvr

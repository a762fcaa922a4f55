#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"

#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

namespace kvr {

void SelectGodDetailViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle("大神详情");
}

void SelectGodDetailViewController::alipaySuccess()
{
    UnfinishedOrderDetailViewController::pushPaidOrder(*this, playOrderId, "ridiro");
}

} // namespace kvr

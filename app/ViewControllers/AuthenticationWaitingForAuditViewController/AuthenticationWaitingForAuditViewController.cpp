#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"

namespace kvr {

void AuthenticationWaitingForAuditViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("审核状态");
}

} // namespace kvr

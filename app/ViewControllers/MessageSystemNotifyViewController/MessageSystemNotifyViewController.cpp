#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"

namespace kvr {

void MessageSystemNotifyViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("系统通知");
}

} // namespace kvr

#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"

namespace kvr {

void KvrEventDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("活动详情");
}

} // namespace kvr

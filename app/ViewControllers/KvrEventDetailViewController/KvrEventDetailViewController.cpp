#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"

namespace kvr {

void KvrEventDetailViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle("活动详情");
}

} // namespace kvr

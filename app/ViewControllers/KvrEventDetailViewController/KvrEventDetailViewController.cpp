#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"

namespace kvr {

void KvrEventDetailViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    const auto name = homePageKvrEvent_ ? homePageKvrEvent_->compain_name.value_or("") : std::string();
    setTitle(name.empty() ? "活动详情" : name);
}

} // namespace kvr

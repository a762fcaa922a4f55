#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

namespace kvr {

void GroupDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("群组资料");
}

} // namespace kvr

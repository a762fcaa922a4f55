#include "ViewControllers/GroupManagementViewController/GroupManagementViewController.h"

namespace kvr {

void GroupManagementViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("群组成员");
}

} // namespace kvr

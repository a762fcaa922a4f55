#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"

namespace kvr {

void CreateGroupStepOneViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("创建群组");
}

} // namespace kvr

#include "ViewControllers/AddGroupViewController/AddGroupViewController.h"

namespace kvr {

void AddGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("添加群组");
}

} // namespace kvr

#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"

namespace kvr {

void ContactNewViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("通讯录");
}

} // namespace kvr

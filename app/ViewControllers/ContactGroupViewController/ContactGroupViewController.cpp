#include "ViewControllers/ContactGroupViewController/ContactGroupViewController.h"

namespace kvr {

void ContactGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("群组");
}

} // namespace kvr

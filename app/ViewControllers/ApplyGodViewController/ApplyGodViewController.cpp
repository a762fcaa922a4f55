#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"

namespace kvr {

void ApplyGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("申请成为大神");
}

} // namespace kvr

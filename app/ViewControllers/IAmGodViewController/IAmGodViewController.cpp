#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"

namespace kvr {

void IAmGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("我是大神");
}

} // namespace kvr

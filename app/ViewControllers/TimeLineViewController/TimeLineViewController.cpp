#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"

namespace kvr {

void TimeLineViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("动态");
}

} // namespace kvr

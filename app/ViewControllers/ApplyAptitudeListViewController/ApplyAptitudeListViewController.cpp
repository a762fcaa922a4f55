#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"

namespace kvr {

void ApplyAptitudeListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("申请资质");
}

} // namespace kvr

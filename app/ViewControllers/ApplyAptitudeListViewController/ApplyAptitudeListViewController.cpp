#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void ApplyAptitudeListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Apply Project"));
}

} // namespace kvr

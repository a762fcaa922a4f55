#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void MyselfAptitudeListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("God Atitude"));
}

} // namespace kvr

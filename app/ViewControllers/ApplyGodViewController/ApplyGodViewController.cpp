#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void ApplyGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("God agreement"));
}

} // namespace kvr

#include "ViewControllers/BlackContactViewController/BlackContactViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void BlackContactViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Contact BlackList"));
}

} // namespace kvr

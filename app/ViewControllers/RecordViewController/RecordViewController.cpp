#include "ViewControllers/RecordViewController/RecordViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void RecordViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Payment records"));
}

} // namespace kvr

#include "ViewControllers/MessageRemindViewController/MessageRemindViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void MessageRemindViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Message to remind"));
}

} // namespace kvr

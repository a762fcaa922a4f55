#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewController.h"

namespace kvr {

void MessageOfficialNotifyViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("官方公告");
}

} // namespace kvr

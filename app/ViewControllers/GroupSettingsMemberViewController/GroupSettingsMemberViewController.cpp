#include "ViewControllers/GroupSettingsMemberViewController/GroupSettingsMemberViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void GroupSettingsMemberViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("Group Settings"));
}

} // namespace kvr

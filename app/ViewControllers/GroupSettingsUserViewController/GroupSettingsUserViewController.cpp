#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"

#include "Resources/LocalizedString.h"

namespace kvr {

void GroupSettingsUserViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("Group Settings"));
}

} // namespace kvr

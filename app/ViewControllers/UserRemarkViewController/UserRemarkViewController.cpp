#include "ViewControllers/UserRemarkViewController/UserRemarkViewController.h"

namespace kvr {

void UserRemarkViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("备注");
    view()->setBackgroundColor(ui::Color::white(0.973));
}

} // namespace kvr
